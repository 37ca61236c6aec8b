#pragma once
#include <memory>

#include "platform/AudioChannel.h"

namespace VorrelEngine {

class AudioClip;
class LuaBindManager;
struct ScriptGlobalTable;

// Game-wide sound control on the audio manager's groups. Each function does nothing, or
// answers false, while the audio manager's holder is empty.

// Plays the clip once in the SFX group at volume x sfx factor x global factor, on top of the
// group's own sfx x global. Nothing plays while audio is not initialised, for a null clip or
// for one whose file did not load. Scripts get nothing back; the channel is not kept.
Platform::AudioChannel PlayAudioOnce(const std::shared_ptr<AudioClip>& clip, float volume);

// A factor of 0 becomes 1, any other becomes 0; the group volumes follow. There is no voice
// toggle.
void ToggleGlobal();
void ToggleSFX();
void ToggleBGM();
// Whether the factor is 0.
bool GetGlobalMuteState();
bool GetSFXMuteState();
bool GetBGMMuteState();

// These never touch the GLOBAL group.
void StopAllSounds();  // SFX, BGM and VOICE
void StopBGM();
void StopSFX();
void StopVoice();
void PauseAllSounds();  // SFX, BGM and VOICE
void PauseAllButBGM();  // SFX and VOICE
void ResumeAllSounds();
void ResumeAllButBGM();

// "PlayAudioOnce" to "ResumeAllButBGM", in their order.
ScriptGlobalTable AudioApiGlobals();
void RegisterAudioApi(const std::shared_ptr<LuaBindManager>& bind);

}  // namespace VorrelEngine
