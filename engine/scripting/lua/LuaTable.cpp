/*
 * Makes table references that stay empty for non-table values, measures them, and moves tables
 * between C++ and the Lua stack.
 */
#include "scripting/lua/LuaTable.h"

namespace VorrelEngine::Scripting {

LuaTable::LuaTable(lua_State* L, int index) : LuaRef(L && lua_istable(L, index) ? L : nullptr, index) {}

std::size_t LuaTable::Length() const {
  if (!Valid()) return 0;
  Push(L_);
  const std::size_t length = lua_rawlen(L_, -1);
  lua_pop(L_, 1);
  return length;
}

std::string Stack<LuaTable>::Name() { return "table"; }
void Stack<LuaTable>::Push(lua_State* L, const LuaTable& value) { value.Push(L); }
// None and nil pass too, so an omitted argument reaches C++ as an empty reference.
bool Stack<LuaTable>::Is(lua_State* L, int i) { return lua_istable(L, i) || lua_isnoneornil(L, i); }
LuaTable Stack<LuaTable>::Get(lua_State* L, int i) {
  if (!Is(L, i)) ArgTypeError(L, i, "table");
  return LuaTable(L, i);
}

}  // namespace VorrelEngine::Scripting
