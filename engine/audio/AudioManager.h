#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "audio/AudioChannelType.h"
#include "platform/AudioSystem.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

// Owns the sound output and one channel group per AudioChannelType, each with a stored volume
// factor. The groups stand side by side, so the global factor is multiplied into the others
// here rather than by nesting them:
//   SFX = sfx x global, BGM = bgm x global, VOICE = voice x global x 0.75, GLOBAL = global.
// Every sound a clip creates is recorded and released together at Uninitialise.
class AudioManager : public Manager {
public:
  static constexpr int VirtualChannels = 2048;
  static constexpr float DefaultVolume = 0.5f;
  static constexpr float VoiceShare = 0.75f;

  AudioManager();
  // Releases what Uninitialise would when still initialised, without logging.
  ~AudioManager() override;

  // Created on first use, not initialised; start-up initialises it.
  static std::shared_ptr<AudioManager> GetAudioManager();

  bool Initialise() override;
  // Once per frame while initialised: lets the output retire ended channels.
  void Update() override;
  bool Uninitialise() override;

  bool IsInitialised() const;

  // Stored volume factors; 0 for a type outside 0..3.
  float GetVolume(int type) const;
  // Stores the factor and re-applies every group's volume; a type outside 0..3 is ignored.
  void SetVolume(int type, float volume);
  // Sets each group's volume from the stored factors (groups not yet made are skipped).
  void ApplyGroupVolumes();
  // The group of a type; an inert handle for a type outside 0..3 or when not initialised.
  Platform::AudioChannelGroup GetChannelGroup(int type) const;

  // Loads a sound and records it for release at Uninitialise. An empty handle when not
  // initialised or the file cannot be read (nothing is recorded then).
  Platform::AudioSound CreateSound(const std::string& path);
  std::size_t GetLoadedSoundCount() const;
  // Starts a sound in the group of a type. An empty channel when not initialised, for a type
  // outside 0..3, or when the sound cannot play.
  Platform::AudioChannel PlaySound(const Platform::AudioSound& sound, int type, bool paused);
  // Channels playing or paused in any group; 0 when not initialised.
  int GetChannelsPlaying() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// Start-up fills the holder and shut-down clears it; the script-facing functions reach the
// service through it, so they answer false, zero or nothing while it is empty. The accessor
// holds the service too, so clearing the holder does not end it.
extern std::shared_ptr<AudioManager> audioManagerHolder;

}  // namespace VorrelEngine
