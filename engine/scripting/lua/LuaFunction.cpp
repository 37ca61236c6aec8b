/*
 * Holds the parts of the function binding that need no template: the finalizer for stored
 * callables, the metatable they share, and the overload error.
 */
#include "scripting/lua/LuaFunction.h"

#include <cstdlib>
#include <string>

namespace VorrelEngine::Scripting::Detail {
namespace {
// Only its address counts, as a registry key.
const char kFunctorMetatable = 0;
}

int CollectFunctor(lua_State* L) {
  // Fits every FunctorHolder, because destroy is its first field.
  auto* destroy = static_cast<void (**)(void*)>(lua_touserdata(L, 1));
  if (destroy && *destroy) {
    // Cleared before the call, so a second collection does nothing.
    void (*run)(void*) = *destroy;
    *destroy = nullptr;
    run(destroy);
  }
  return 0;
}

void SetFunctorMetatable(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kFunctorMetatable) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, CollectFunctor);
    lua_setfield(L, -2, "__gc");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kFunctorMetatable);
  }
  lua_setmetatable(L, -2);
}

void NoMatchingCall(lua_State* L, int first, const char* name) {
  std::string types;
  for (int i = first; i <= lua_gettop(L); ++i) {
    if (!types.empty()) types += ", ";
    types += TypeNameAt(L, i);
  }
  luaL_error(L, "no matching function call to '%s' with arguments (%s)", name ? name : "?", types.c_str());
  std::abort();  // luaL_error never returns
}

}  // namespace VorrelEngine::Scripting::Detail
