#pragma once
#include <vector>

#include "scripting/LuaState.h"

namespace VorrelEngine {

// One script global of an engine function: the name scripts call it by, and how it is put into
// a state. Each <Area>Api.cpp ends with a table of these in registration order.
struct ScriptFunction {
  const char* name;
  void (*publish)(Scripting::LuaState& lua, const char* name);
};

using ScriptFunctionTable = std::vector<ScriptFunction>;

// The publish step of an engine function: the binding converts its arguments and its result.
//   {"LoadScene", &PublishFunction<&LoadScene>}
template <auto Function>
void PublishFunction(Scripting::LuaState& lua, const char* name) {
  lua.SetFunction(name, Function);
}

// Sets each function of the table as a global, in table order; a later name replaces an earlier.
void RegisterScriptFunctions(Scripting::LuaState& lua, const ScriptFunctionTable& table);

}  // namespace VorrelEngine
