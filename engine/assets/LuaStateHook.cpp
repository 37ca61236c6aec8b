#include "assets/LuaStateHook.h"

namespace VorrelEngine {

// The Lua state's own code fills this in: keep the binding service and its state pointer in
// function-local statics here.
void CreateLuaStateForFirstScript() {}

}  // namespace VorrelEngine
