#include <memory>

#include "object/GameObject.h"
#include "scene/Prefab.h"
#include "scripting/LuaBindManager.h"
#include "scripting/lua/LuaGuard.h"

namespace VorrelEngine {

namespace {

// "new", as Prefab.new() or Prefab:new(): a prefab with no source, held by a shared pointer
// that the script value releases on collection, so its instances can link to it.
int NewPrefab(lua_State* L) {
  return Scripting::Guarded(L, [L]() -> int {
    Scripting::Stack<std::shared_ptr<Prefab>>::Push(L, std::make_shared<Prefab>(nullptr));
    return 1;
  });
}

}  // namespace

void Prefab::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Prefab>("Prefab").Set("CreateGameObject", &Prefab::CreateGameObject);
  lua_State* L = lua.Handle();
  lua_getglobal(L, "Prefab");
  lua_pushcfunction(L, &NewPrefab);
  lua_setfield(L, -2, "new");
  lua_pop(L, 1);
}

}  // namespace VorrelEngine
