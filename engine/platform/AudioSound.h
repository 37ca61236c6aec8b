#pragma once
#include <cstdint>
#include <memory>

namespace Platform {

struct AudioSoundData;

// A loaded sound, handed out by AudioSystem::CreateSound. An empty or released
// handle is safe to use: it has no length and plays nothing.
class AudioSound {
public:
  AudioSound() = default;
  explicit AudioSound(std::weak_ptr<AudioSoundData> data) : data_(std::move(data)) {}

  bool IsValid() const;
  // Decoded length; known even when there is no audio device.
  std::uint32_t GetLengthMs() const;
  // Stops the channels playing it and frees it. False when there was nothing to free.
  bool Release();

  const std::weak_ptr<AudioSoundData>& Data() const { return data_; }

private:
  std::weak_ptr<AudioSoundData> data_;
};

}  // namespace Platform
