#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"
#include "scripting/Script.h"

namespace VorrelEngine {

// Takes the name "Script" over from the event interface registered before it. A component made
// by "new" belongs to no game object and has no scripts.
void Script::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Script>("Script")
      .Bases<Component>()
      .Set("GetEnabledUpdate", &Script::GetEnabledUpdate)
      .Set("SetEnabledUpdate", &Script::SetEnabledUpdate)
      .Set("GetIsActiveAndEnabled", &Script::GetIsActiveAndEnabled)
      .Set("GetLuaEnvironment", &Script::GetLuaEnvironment)
      .Set("GetLuaScript", &Script::GetLuaScript)
      .Constructors<Script()>();
}

}  // namespace VorrelEngine
