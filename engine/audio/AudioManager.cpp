/*
 * Brings the sound output up and down and routes sounds into four volume groups. Initialise
 * creates the system and then its groups, and only then sets the initialised flag, which the
 * playing and loading methods check before they touch the system. Clips load through CreateSound,
 * which records each valid sound, and Uninitialise releases sounds, groups and system in that
 * order. Volumes are kept apart from the groups, so they can be read and stored while the output
 * is down.
 */
#include "audio/AudioManager.h"

#include <array>
#include <new>
#include <vector>

#include "utilities/Debug.h"

namespace VorrelEngine {

std::shared_ptr<AudioManager> audioManagerHolder;

struct AudioManager::Impl {
  std::unique_ptr<Platform::AudioSystem> system;
  std::array<Platform::AudioChannelGroup, AudioChannelTypeCount> groups;
  std::array<float, AudioChannelTypeCount> volumes{DefaultVolume, DefaultVolume, DefaultVolume, DefaultVolume};
  bool initialised = false;
  // In creation order; released together because clips never release their own.
  std::vector<Platform::AudioSound> loadedSounds;

  void ReleaseSounds() {
    for (Platform::AudioSound& sound : loadedSounds) sound.Release();
    loadedSounds.clear();
  }
};

AudioManager::AudioManager() : Manager("Audio Manager", false), impl(std::make_unique<Impl>()) {}

AudioManager::~AudioManager() {
  // No logging here: the logger may already be gone when the singleton dies at process exit.
  if (!impl->initialised) return;
  impl->ReleaseSounds();
  for (Platform::AudioChannelGroup& group : impl->groups) group.Release();
  impl->system->Release();
}

std::shared_ptr<AudioManager> AudioManager::GetAudioManager() {
  static std::shared_ptr<AudioManager> instance = std::make_shared<AudioManager>();
  return instance;
}

bool AudioManager::Initialise() {
  if (impl->initialised) {
    Debug::Log(System_Error, "Audio Error: Audio Manager is already initialised.");
    return false;
  }
  // The nothrow form gives null when memory runs out, which is what the test below relies on;
  // plain new would throw instead.
  impl->system.reset(new (std::nothrow) Platform::AudioSystem());
  if (!impl->system) {
    Debug::Log(System_Error, "Audio Error: Failed to create new FMOD System");
    return false;
  }
  // Without a usable device the output still comes up and plays silently.
  impl->system->Init(VirtualChannels);
  for (int type : {SFX, BGM, GLOBAL, VOICE}) {
    Platform::AudioChannelGroup group = impl->system->CreateChannelGroup();
    if (!group.IsValid()) {
      Debug::Log(System_Error, "Audio Error: Failed to create new Channel Group");
      return false;
    }
    impl->groups[type] = group;
    // Overwrites a volume set before Initialise. With all factors at 0.5, SFX and BGM end up at
    // 0.25, VOICE at 0.1875 and GLOBAL at 0.5.
    impl->volumes[type] = DefaultVolume;
    ApplyGroupVolumes();
  }
  impl->initialised = true;
  return true;
}

void AudioManager::Update() {
  if (impl->initialised) impl->system->Update();
}

bool AudioManager::Uninitialise() {
  if (!impl->initialised) {
    Debug::Log(System_Error, "Audio Error: Audio Manager is not initialised.");
    return false;
  }
  impl->ReleaseSounds();
  for (int type : {SFX, BGM, GLOBAL, VOICE}) {
    if (!impl->groups[type].Release()) {
      Debug::Log(System_Error, "Audio Error: Failed to release Channel Group");
      return false;
    }
    impl->volumes[type] = DefaultVolume;
  }
  if (!impl->system->Release()) {
    Debug::Log(System_Error, "Audio Error: Failed to release FMOD System");
    return false;
  }
  // Dropped only after its Release succeeded; a later Initialise makes a new system.
  impl->system.reset();
  impl->initialised = false;
  Debug::Log(System, "Audio Manager uninitialised successfully.");
  return true;
}

bool AudioManager::IsInitialised() const { return impl->initialised; }

float AudioManager::GetVolume(int type) const { return IsAudioChannelType(type) ? impl->volumes[type] : 0.0f; }

void AudioManager::SetVolume(int type, float volume) {
  if (!IsAudioChannelType(type)) return;
  impl->volumes[type] = volume;
  // One change can affect every group, since the global factor is part of each product.
  ApplyGroupVolumes();
}

void AudioManager::ApplyGroupVolumes() {
  const auto& v = impl->volumes;
  impl->groups[SFX].SetVolume(v[SFX] * v[GLOBAL]);
  impl->groups[BGM].SetVolume(v[BGM] * v[GLOBAL]);
  // With voice 0.8 and global 0.5 the group gets 0.8 x 0.5 x 0.75 = 0.3.
  impl->groups[VOICE].SetVolume(v[VOICE] * v[GLOBAL] * VoiceShare);
  impl->groups[GLOBAL].SetVolume(v[GLOBAL]);
}

Platform::AudioChannelGroup AudioManager::GetChannelGroup(int type) const {
  if (!impl->initialised || !IsAudioChannelType(type)) return {};
  return impl->groups[type];
}

Platform::AudioSound AudioManager::CreateSound(const std::string& path) {
  if (!impl->initialised) return {};
  Platform::AudioSound sound = impl->system->CreateSound(path);
  // Only valid sounds are recorded, so a file that fails to load adds nothing to the count or to
  // the later release.
  if (sound.IsValid()) impl->loadedSounds.push_back(sound);
  return sound;
}

std::size_t AudioManager::GetLoadedSoundCount() const { return impl->loadedSounds.size(); }

Platform::AudioChannel AudioManager::PlaySound(const Platform::AudioSound& sound, int type, bool paused) {
  // Both tests must come first: the system pointer is null until Initialise, and the type is used
  // as an array index.
  if (!impl->initialised || !IsAudioChannelType(type)) return {};
  return impl->system->PlaySound(sound, impl->groups[type], paused);
}

int AudioManager::GetChannelsPlaying() const { return impl->initialised ? impl->system->GetChannelsPlaying() : 0; }

}  // namespace VorrelEngine
