#pragma once
#include <memory>

#include "assets/Asset.h"

namespace Platform {
class AudioSound;
}

namespace VorrelEngine {

class AssetKindRegistry;
class LuaBindManager;

// A sound loaded from an MP3, WAV or OGG file. The audio manager owns the sound's release: a
// clip that goes away only forgets it, and after the manager's Uninitialise every clip's sound
// is gone and plays nothing.
class AudioClip : public Asset {
public:
  // Loads the file when the audio manager is initialised; a file that cannot be read, or a
  // clip made while audio is down, has no sound and a length of 0.
  explicit AudioClip(const char* path);
  ~AudioClip() override;

  // Seconds, taken once at load.
  float GetLength() const;
  bool HasSound() const;
  const Platform::AudioSound& GetSound() const;

  // The asset walk turns MP3, WAV and OGG files into clips stored under their file names, with
  // the audio-file icon.
  static void RegisterAssetKinds(AssetKindRegistry& registry);
  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
