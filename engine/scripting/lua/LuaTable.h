#pragma once
#include <cstddef>

#include "scripting/lua/LuaRef.h"

namespace VorrelEngine::Scripting {

// A Lua table held from C++. Reads and writes go through the table's
// metamethods (an environment's reads fall back to the globals); an error
// they raise is thrown as a LuaError.
class LuaTable : public LuaRef {
public:
  LuaTable() = default;
  LuaTable(lua_State* L, int index);  // empty unless the value is a table

  // The field converted to V; throws a LuaError when it does not convert.
  template <class V, class K>
  V Get(const K& key) const;
  template <class V, class K>
  void Set(const K& key, V&& value) const;
  std::size_t Length() const;  // raw length of the sequence part
};

template <class V, class K>
V LuaTable::Get(const K& key) const {
  if (!Valid()) throw LuaError("attempt to index an empty table reference");
  Detail::StackRestore restore(L_);
  Push(L_);
  PushValue(L_, key);
  Detail::GetField(L_, -2);
  return Detail::Read<V>(L_, -1, "table field");
}

template <class V, class K>
void LuaTable::Set(const K& key, V&& value) const {
  if (!Valid()) throw LuaError("attempt to index an empty table reference");
  Detail::StackRestore restore(L_);
  Push(L_);
  PushValue(L_, key);
  PushValue(L_, std::forward<V>(value));
  Detail::SetField(L_, -3);
}

}  // namespace VorrelEngine::Scripting
