#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"
#include "scripting/Script.h"

namespace VorrelEngine {

// "Script" takes only a Script component held by a shared pointer (or nil). A script made by
// "new" is named "luaScript" and has no file to run.
void LuaScript::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<LuaScript>("LuaScript").Set("Script", &LuaScript::Script).Constructors<LuaScript()>();
}

}  // namespace VorrelEngine
