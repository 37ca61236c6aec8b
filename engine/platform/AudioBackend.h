#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Internal to the platform layer: the engine uses AudioSystem and its handles.

namespace Platform {

class AudioBackend;

// The records below are owned by the backend; handles hold weak references to them,
// so a record that is gone simply makes its handle inert. `backend` is cleared when
// the backend shuts down.
struct AudioSoundData {
  AudioBackend* backend = nullptr;
  unsigned int buffer = 0;  // 0 when there is no device or nothing to play
  int sampleRate = 0;
  std::uint32_t lengthMs = 0;
};

struct AudioGroupData {
  AudioBackend* backend = nullptr;
  float volume = 1.0f;
  bool paused = false;
};

struct AudioChannelData {
  AudioBackend* backend = nullptr;
  unsigned int source = 0;
  const AudioSoundData* sound = nullptr;  // identity only, for releasing the sound
  int sampleRate = 0;
  std::weak_ptr<AudioGroupData> group;    // none: plays at the channel's own volume
  float volume = 1.0f;
  bool paused = false;
  bool looping = false;
};

// OpenAL device, context and voice pool behind AudioSystem.
class AudioBackend {
public:
  AudioBackend();
  ~AudioBackend();
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  // False when no device opens; the backend then works without sound.
  bool Open(int maxChannels, const std::string& deviceName);
  bool HasDevice() const;
  void Update();

  std::weak_ptr<AudioSoundData> CreateSound(const std::string& path);
  void ReleaseSound(const AudioSoundData& sound);

  std::weak_ptr<AudioGroupData> CreateGroup();
  void ReleaseGroup(const AudioGroupData& group);
  // Re-applies the group's volume and pause to each of its channels.
  void ApplyGroup(const AudioGroupData& group);
  void StopGroup(const AudioGroupData& group);

  std::weak_ptr<AudioChannelData> Play(const AudioSoundData& sound, const AudioGroupData* group, bool paused);
  // False once the channel has ended; it is then retired and its voice reused.
  bool Refresh(AudioChannelData& channel);
  void ApplyChannel(AudioChannelData& channel);
  void StopChannel(AudioChannelData& channel);
  float GetAppliedGain(const AudioChannelData& channel) const;
  std::uint32_t GetPositionMs(const AudioChannelData& channel) const;
  int GetChannelCount() const { return static_cast<int>(channels_.size()); }

  // Volumes as stored: NaN and negatives become silence.
  static float CleanVolume(float volume) { return volume > 0.0f ? volume : 0.0f; }

private:
  struct Device;

  void MakeCurrent() const;
  bool AcquireSource(unsigned int& source);
  void Retire(AudioChannelData& channel);
  void Shutdown();

  std::unique_ptr<Device> device_;
  int maxSources_ = 0;
  int sourcesMade_ = 0;
  std::vector<unsigned int> freeSources_;
  std::vector<std::shared_ptr<AudioSoundData>> sounds_;
  std::vector<std::shared_ptr<AudioGroupData>> groups_;
  std::vector<std::shared_ptr<AudioChannelData>> channels_;
};

}  // namespace Platform
