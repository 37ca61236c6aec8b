#pragma once
#include "platform/AudioChannel.h"
#include "platform/AudioChannelGroup.h"
#include "platform/AudioSound.h"

#include <memory>
#include <string>

namespace Platform {

class AudioBackend;

// The sound output: loads sounds, makes channel groups and plays sounds on channels.
// Everything it hands out is a handle that stays safe to call after what it names is
// gone, including after Release or destruction of the system.
class AudioSystem {
public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Opens the output device (the default one when the name is empty) with room for up
  // to maxChannels channels at once. Without a usable device the system still comes
  // up, silently: sounds load with their lengths and channels never play.
  // False only when already initialised.
  bool Init(int maxChannels, const std::string& deviceName = {});
  bool IsInitialised() const;
  bool HasDevice() const;
  // Once per frame: retires channels whose sound has ended so their voices are reused.
  void Update();
  // Stops and frees every channel, sound and group. False when not initialised.
  bool Release();

  // Decodes a WAV, OGG or MP3 file; an empty handle when it cannot be read.
  AudioSound CreateSound(const std::string& path);
  AudioChannelGroup CreateChannelGroup();
  // Starts the sound on a new channel in the group (none: ungrouped). The channel is
  // empty, never playing, when the sound cannot play or every voice is in use.
  AudioChannel PlaySound(const AudioSound& sound, const AudioChannelGroup& group, bool paused);
  // Channels currently playing or paused (ended ones are retired first).
  int GetChannelsPlaying();

private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace Platform
