#pragma once
#include <cstdint>
#include <memory>

namespace Platform {

struct AudioChannelData;

// One playing instance of a sound, handed out by AudioSystem::PlaySound. The handle
// goes stale when the sound ends, is stopped or released, or the system goes; a stale
// or empty handle is safe to use: it reports not playing and ignores every change.
class AudioChannel {
public:
  AudioChannel() = default;
  explicit AudioChannel(std::weak_ptr<AudioChannelData> data) : data_(std::move(data)) {}

  // True while playing or paused; false once ended or stopped.
  bool IsPlaying() const;
  void Stop();
  // The channel's own pause; its group's pause holds it as well.
  void SetPaused(bool paused);
  bool GetPaused() const;
  // The channel's own volume, 1 when started; heard as this times its group's volume.
  void SetVolume(float volume);
  float GetVolume() const;
  // The gain the output actually applies: own volume times group volume.
  float GetAudibleVolume() const;
  // Loops forever when true; plays to the end once when false (the default).
  void SetLooping(bool loopForever);
  bool GetLooping() const;
  // Playback position within the sound.
  std::uint32_t GetPositionMs() const;

private:
  std::shared_ptr<AudioChannelData> Live() const;

  std::weak_ptr<AudioChannelData> data_;
};

}  // namespace Platform
