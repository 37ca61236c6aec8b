#include "audio/AudioClip.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// No "new": clips come from the asset manager, which loads them from sound files.
void AudioClip::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<AudioClip>("AudioClip").Set("GetLength", &AudioClip::GetLength);
}

}  // namespace VorrelEngine
