#pragma once
#include <cstddef>

#include "scripting/lua/LuaState.h"

namespace VorrelEngine {

// One global function of the script API: the name scripts call it by and the step that
// publishes it under that name.
struct ScriptGlobal {
  const char* name;
  void (*publish)(Scripting::LuaState& lua, const char* name);
};

// An area's globals in registration order. Publishing walks the rows in order, so a later row
// of a name replaces an earlier one, as every later registration does.
struct ScriptGlobalTable {
  const ScriptGlobal* rows;
  std::size_t count;

  template <std::size_t N>
  constexpr ScriptGlobalTable(const ScriptGlobal (&table)[N]) : rows(table), count(N) {}
  const ScriptGlobal* begin() const { return rows; }
  const ScriptGlobal* end() const { return rows + count; }
};

template <auto Function>
void PublishFunction(Scripting::LuaState& lua, const char* name) {
  lua.SetFunction(name, Function);
}

// One global with several forms, tried in the order given; arguments that no form takes raise
// the binding's no-matching-call error.
template <auto... Functions>
void PublishOverloads(Scripting::LuaState& lua, const char* name) {
  lua.SetFunction(name, Scripting::Overloads(Functions...));
}

inline void PublishScriptGlobals(Scripting::LuaState& lua, ScriptGlobalTable table) {
  for (const ScriptGlobal& global : table) global.publish(lua, global.name);
}

}  // namespace VorrelEngine
