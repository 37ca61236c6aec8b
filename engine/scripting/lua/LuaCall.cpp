/*
 * Runs Lua calls and table accesses in protected mode, so a script error comes back as a LuaResult
 * or a LuaError. GetField and SetField place a small C function and the table under the operands,
 * and CallOrThrow then runs any metamethods inside lua_pcall.
 */
#include "scripting/lua/LuaCall.h"

#include "scripting/lua/LuaError.h"
#include "scripting/lua/LuaGuard.h"

namespace VorrelEngine::Scripting::Detail {
namespace {

int GetFieldThunk(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

int SetFieldThunk(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

}  // namespace

int Traceback(lua_State* L) {
  return Guarded(L, [L] {
    const std::string message = ErrorText(L, 1);
    luaL_traceback(L, L, message.c_str(), 1);
    return 1;
  });
}

std::string ErrorText(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
    std::size_t length = 0;
    lua_pushvalue(L, index);  // keep a number in place: tolstring converts
    const char* text = lua_tolstring(L, -1, &length);
    std::string message(text, length);
    lua_pop(L, 1);
    return message;
  }
  return std::string("(error object is a ") + luaL_typename(L, index) + " value)";
}

LuaResult FinishProtectedCall(lua_State* L, int nargs) {
  // Handler at 3, function at 4, one argument at 5: 5 - 1 - 1 = 3.
  const int handler = lua_gettop(L) - nargs - 1;
  // On failure the error value stays on the stack for the caller to drop.
  if (lua_pcall(L, nargs, 0, handler) != LUA_OK) return {false, ErrorText(L, -1)};
  return {};
}

void CallOrThrow(lua_State* L, int nargs, int nresults) {
  if (lua_pcall(L, nargs, nresults, 0) != LUA_OK) {
    std::string message = ErrorText(L, -1);
    lua_pop(L, 1);
    throw LuaError(message);
  }
}

void GetField(lua_State* L, int table) {
  // A relative index would point elsewhere once the thunk is pushed.
  table = lua_absindex(L, table);
  lua_pushcfunction(L, GetFieldThunk);
  lua_pushvalue(L, table);
  lua_rotate(L, -3, 2);  // thunk, table, key
  CallOrThrow(L, 2, 1);
}

void SetField(lua_State* L, int table) {
  table = lua_absindex(L, table);
  lua_pushcfunction(L, SetFieldThunk);
  lua_pushvalue(L, table);
  lua_rotate(L, -4, 2);  // thunk, table, key, value
  CallOrThrow(L, 3, 0);
}

}  // namespace VorrelEngine::Scripting::Detail
