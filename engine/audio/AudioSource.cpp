/*
 * Keeps at most one mixer channel per source, in the Playback block, where an empty optional means
 * silence. PlayClip fills that slot, Update empties it once the sound has ended, and StopClip,
 * OnDetach and the destructor all go through the same Playback::Stop. Clip and volume are the
 * state that is saved and cloned; the clip is written by name and looked up again in the asset
 * manager on reading.
 */
#include "audio/AudioSource.h"

#include <optional>

#include "assets/AssetManager.h"
#include "audio/AudioClip.h"
#include "audio/AudioManager.h"
#include "component/ComponentInspectors.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

struct AudioSource::Playback {
  std::shared_ptr<AudioManager> audio = AudioManager::GetAudioManager();
  std::optional<Platform::AudioChannel> channel;

  // May be called repeatedly: with no channel it does nothing, and after a stop the slot is empty,
  // so GetChannel gives null.
  void Stop() {
    if (!channel) return;
    channel->Stop();
    channel.reset();
  }
};

AudioSource::AudioSource() : Component(TypeName), playback(std::make_unique<Playback>()) {}

AudioSource::~AudioSource() { playback->Stop(); }

void AudioSource::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  if (clip) {
    Json::WriteKey(writer, "Clip");
    Json::WriteString(writer, clip->name);
  }
  Json::WriteKey(writer, "Volume");
  Json::WriteFloat(writer, volume);
}

bool AudioSource::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Clip")) {
    std::string clipName;
    if (!Json::ReadAsString(reader, stream, handler, clipName)) return false;
    clip = AssetManager::GetAssetManager()->GetAudioClip(clipName);
    return true;
  }
  if (handler.IsKey("Volume")) {
    if (!Json::ReadAsFloat(reader, stream, handler, volume)) return false;
    if (playback->channel) playback->channel->SetVolume(volume);
    return true;
  }
  return Object::Deserialize(reader, stream, handler);
}

void AudioSource::OnDetach(std::shared_ptr<GameObject>) { playback->Stop(); }

std::shared_ptr<Component> AudioSource::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<AudioSource>();
}

std::shared_ptr<Component> AudioSource::Clone() {
  // The new source builds its own Playback, so the copy starts silent even while this one plays;
  // the clip itself is shared.
  auto copy = std::make_shared<AudioSource>();
  copy->enabled = enabled;
  copy->clip = clip;
  copy->volume = volume;
  return copy;
}

void AudioSource::DrawInspector() { ComponentInspectors::Draw(*this); }

void AudioSource::Update() {
  if (playback->channel && !playback->channel->IsPlaying()) playback->Stop();
}

void AudioSource::PlayClip(AudioChannelType type) {
  // Stopping comes before the checks, so a refused play still cuts the previous sound.
  playback->Stop();
  if (!IsAudioChannelType(type) || !playback->audio->IsInitialised() || !clip || !clip->HasSound()) return;
  Platform::AudioChannel channel = playback->audio->PlaySound(clip->GetSound(), type, true);
  // With volume 0.5 and a channel volume of 0.8 the sound plays at 0.4. Volume and looping are set
  // before the channel is unpaused below.
  channel.SetVolume(volume * channel.GetVolume());
  if (type == BGM) channel.SetLooping(true);
  channel.SetPaused(false);
  // A sound that found no voice gives a channel that never plays: nothing to hold.
  if (channel.IsPlaying()) playback->channel = channel;
}

void AudioSource::PauseClip(bool paused) {
  if (playback->channel) playback->channel->SetPaused(paused);
}

void AudioSource::StopClip() { playback->Stop(); }

// Points into the optional, so the pointer is dead once a stop, a new play or the clearing in
// Update resets it.
Platform::AudioChannel* AudioSource::GetChannel() { return playback->channel ? &*playback->channel : nullptr; }

}  // namespace VorrelEngine
