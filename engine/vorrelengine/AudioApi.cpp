/*
 * Mutes, stops and pauses sound by group, plays single clips, and publishes these functions to
 * scripts. Toggle, Muted, Stop and Pause hold the shared logic and the test for an empty
 * audioManagerHolder; the public functions mostly just choose the groups. One table, kAudioApi,
 * feeds both AudioApiGlobals and RegisterAudioApi.
 */
#include "vorrelengine/AudioApi.h"

#include <initializer_list>

#include "audio/AudioClip.h"
#include "audio/AudioManager.h"
#include "scripting/LuaBindManager.h"
#include "vorrelengine/ScriptGlobal.h"

namespace VorrelEngine {
namespace {

// The earlier factor is not remembered: 0.5 becomes 0 and the next toggle makes it 1.
void Toggle(int type) {
  if (!audioManagerHolder) return;
  audioManagerHolder->SetVolume(type, audioManagerHolder->GetVolume(type) == 0.0f ? 1.0f : 0.0f);
}

// Exact comparison suits the exact 0.0f that Toggle writes; a factor of 0.01 does not count as
// muted.
bool Muted(int type) { return audioManagerHolder && audioManagerHolder->GetVolume(type) == 0.0f; }

void Stop(std::initializer_list<int> types) {
  if (!audioManagerHolder) return;
  for (int type : types) audioManagerHolder->GetChannelGroup(type).Stop();
}

void Pause(std::initializer_list<int> types, bool paused) {
  if (!audioManagerHolder) return;
  for (int type : types) audioManagerHolder->GetChannelGroup(type).SetPaused(paused);
}

// Scripts call it for the sound alone.
void PlayAudioOnceForScripts(const std::shared_ptr<AudioClip>& clip, float volume) { PlayAudioOnce(clip, volume); }

}  // namespace

Platform::AudioChannel PlayAudioOnce(const std::shared_ptr<AudioClip>& clip, float volume) {
  // The order matters: the holder and the clip are each tested before they are dereferenced. A
  // failed test gives a default channel.
  if (!audioManagerHolder || !audioManagerHolder->IsInitialised() || !clip || !clip->HasSound()) return {};
  AudioManager& audio = *audioManagerHolder;
  // Started paused, so nothing is heard before its volume is set.
  Platform::AudioChannel channel = audio.PlaySound(clip->GetSound(), SFX, true);
  // With volume 0.8 and both factors at 0.5 the channel gets 0.2. The factors are read once, at
  // the start of the sound.
  channel.SetVolume(volume * audio.GetVolume(SFX) * audio.GetVolume(GLOBAL));
  channel.SetLooping(false);
  channel.SetPaused(false);
  return channel;
}

void ToggleGlobal() { Toggle(GLOBAL); }
void ToggleSFX() { Toggle(SFX); }
void ToggleBGM() { Toggle(BGM); }
bool GetGlobalMuteState() { return Muted(GLOBAL); }
bool GetSFXMuteState() { return Muted(SFX); }
bool GetBGMMuteState() { return Muted(BGM); }

void StopAllSounds() { Stop({SFX, BGM, VOICE}); }
void StopBGM() { Stop({BGM}); }
void StopSFX() { Stop({SFX}); }
void StopVoice() { Stop({VOICE}); }
void PauseAllSounds() { Pause({SFX, BGM, VOICE}, true); }
void PauseAllButBGM() { Pause({SFX, VOICE}, true); }
// Resuming does not depend on which call paused: it clears the pause on all three groups, even one
// that was paused separately.
void ResumeAllSounds() { Pause({SFX, BGM, VOICE}, false); }
void ResumeAllButBGM() { Pause({SFX, VOICE}, false); }

namespace {

// PlayAudioOnce is published through its wrapper, so scripts keep the plain name while the
// returned channel is dropped.
const ScriptGlobal kAudioApi[] = {
    {"PlayAudioOnce", PublishFunction<&PlayAudioOnceForScripts>},
    {"ToggleGlobal", PublishFunction<&ToggleGlobal>},
    {"ToggleSFX", PublishFunction<&ToggleSFX>},
    {"ToggleBGM", PublishFunction<&ToggleBGM>},
    {"GetGlobalMuteState", PublishFunction<&GetGlobalMuteState>},
    {"GetSFXMuteState", PublishFunction<&GetSFXMuteState>},
    {"GetBGMMuteState", PublishFunction<&GetBGMMuteState>},
    {"StopAllSounds", PublishFunction<&StopAllSounds>},
    {"StopBGM", PublishFunction<&StopBGM>},
    {"StopSFX", PublishFunction<&StopSFX>},
    {"StopVoice", PublishFunction<&StopVoice>},
    {"PauseAllSounds", PublishFunction<&PauseAllSounds>},
    {"PauseAllButBGM", PublishFunction<&PauseAllButBGM>},
    {"ResumeAllSounds", PublishFunction<&ResumeAllSounds>},
    {"ResumeAllButBGM", PublishFunction<&ResumeAllButBGM>},
};

}  // namespace

ScriptGlobalTable AudioApiGlobals() { return kAudioApi; }

// Both bind and the state it returns must exist, since they are dereferenced untested.
void RegisterAudioApi(const std::shared_ptr<LuaBindManager>& bind) { PublishScriptGlobals(*bind->GetState(), kAudioApi); }

}  // namespace VorrelEngine
