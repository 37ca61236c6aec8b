#pragma once
#include <memory>

namespace Platform {

struct AudioGroupData;

// A set of channels sharing a volume factor and a pause switch, handed out by
// AudioSystem::CreateChannelGroup. Groups stand side by side (no nesting). An empty
// or released handle is safe to use and does nothing.
class AudioChannelGroup {
public:
  AudioChannelGroup() = default;
  explicit AudioChannelGroup(std::weak_ptr<AudioGroupData> data) : data_(std::move(data)) {}

  bool IsValid() const;
  // Multiplies the volume of every channel in the group; 1 when new.
  void SetVolume(float volume);
  float GetVolume() const;
  // Holds every channel of the group, whatever the channel's own pause says.
  void SetPaused(bool paused);
  bool GetPaused() const;
  // Ends every channel of the group.
  void Stop();
  // Frees the group; its channels play on ungrouped. False when already gone.
  bool Release();

  const std::weak_ptr<AudioGroupData>& Data() const { return data_; }

private:
  std::weak_ptr<AudioGroupData> data_;
};

}  // namespace Platform
