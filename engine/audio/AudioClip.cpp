/*
 * Wraps one sound made by the audio manager and registers how sound files become clips.
 */
#include "audio/AudioClip.h"

#include "assets/AssetKindHelpers.h"
#include "audio/AudioManager.h"

namespace VorrelEngine {

struct AudioClip::Impl {
  Platform::AudioSound sound;
  float length = 0.0f;
};

AudioClip::AudioClip(const char* path) : impl(std::make_unique<Impl>()) {
  std::shared_ptr<AudioManager> audio = AudioManager::GetAudioManager();
  if (!path || !audio->IsInitialised()) return;
  impl->sound = audio->CreateSound(path);
  // The length comes in milliseconds, so 2500 is stored as 2.5; without a valid sound it stays 0.
  if (impl->sound.IsValid()) impl->length = static_cast<float>(impl->sound.GetLengthMs()) / 1000.0f;
}

// Defaulted here, where Impl is complete, as the unique_ptr needs. The sound is not released.
AudioClip::~AudioClip() = default;

float AudioClip::GetLength() const { return impl->length; }

bool AudioClip::HasSound() const { return impl->sound.IsValid(); }

const Platform::AudioSound& AudioClip::GetSound() const { return impl->sound; }

void AudioClip::RegisterAssetKinds(AssetKindRegistry& registry) {
  registry.RegisterFileKind(
      AssetFileType::AudioClip,
      AssetKinds::FileKind<AudioClip>(
          &AssetManager::GetAudioClips,
          [](const AssetFile& file) { return std::make_shared<AudioClip>(file.fullPath.c_str()); },
          [](AssetManager& manager, std::shared_ptr<AudioClip>&) { return &manager.GetAudioFileIcon(); }));
}

}  // namespace VorrelEngine
