/*
 * Publishes a table of script functions by calling each row's own publish step.
 */
#include "vorrelengine/ScriptFunctionTable.h"

namespace VorrelEngine {

void RegisterScriptFunctions(Scripting::LuaState& lua, const ScriptFunctionTable& table) {
  for (const ScriptFunction& function : table) function.publish(lua, function.name);
}

}  // namespace VorrelEngine
