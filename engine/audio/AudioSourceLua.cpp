#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "platform/AudioChannel.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// A source made by "new" lives in its script value alone: it plays and stops like any other,
// but cannot be attached to a game object. The channel reaches scripts as an opaque value.
void AudioSource::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewEnum<AudioChannelType>("AudioChannelType", {{"SFX", SFX}, {"BGM", BGM}, {"GLOBAL", GLOBAL}, {"VOICE", VOICE}});
  lua.NewUsertype<AudioSource>("AudioSource")
      .Bases<Component>()
      .Set("volume", &AudioSource::volume)
      .Set("SetClip", &AudioSource::SetClip)
      .Set("GetClip", &AudioSource::GetClip)
      .Set("PlayClip", &AudioSource::PlayClip)
      .Set("PauseClip", &AudioSource::PauseClip)
      .Set("StopClip", &AudioSource::StopClip)
      .Set("GetChannel", &AudioSource::GetChannel)
      .Constructors<AudioSource()>();
}

}  // namespace VorrelEngine
