/*
 * Owns the backend and wraps the weak references it returns in handles. Whether `backend_` is set
 * is the whole initialised state: before Init and after Release, calls return empty handles, false
 * or 0.
 */
#include "platform/AudioSystem.h"

#include "platform/AudioBackend.h"

namespace Platform {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() { Release(); }

bool AudioSystem::Init(int maxChannels, const std::string& deviceName) {
  // A second Init leaves the running backend as it is; Release has to come first to change the
  // device or channel limit.
  if (backend_) return false;
  backend_ = std::make_unique<AudioBackend>();
  backend_->Open(maxChannels, deviceName);  // no device: carry on silently
  return true;
}

bool AudioSystem::IsInitialised() const { return backend_ != nullptr; }

bool AudioSystem::HasDevice() const { return backend_ && backend_->HasDevice(); }

void AudioSystem::Update() {
  if (backend_) backend_->Update();
}

bool AudioSystem::Release() {
  if (!backend_) return false;
  backend_.reset();
  return true;
}

AudioSound AudioSystem::CreateSound(const std::string& path) {
  if (!backend_) return {};
  return AudioSound(backend_->CreateSound(path));
}

AudioChannelGroup AudioSystem::CreateChannelGroup() {
  if (!backend_) return {};
  return AudioChannelGroup(backend_->CreateGroup());
}

AudioChannel AudioSystem::PlaySound(const AudioSound& sound, const AudioChannelGroup& group, bool paused) {
  if (!backend_) return {};
  auto soundData = sound.Data().lock();
  if (!soundData) return {};
  auto groupData = group.Data().lock();
  // An empty or stale group gives a null pointer here, which plays the sound ungrouped.
  return AudioChannel(backend_->Play(*soundData, groupData.get(), paused));
}

int AudioSystem::GetChannelsPlaying() {
  if (!backend_) return 0;
  backend_->Update();
  return backend_->GetChannelCount();
}

}  // namespace Platform
