#include "assets/LuaStateHook.h"

#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// The accessor creates the state on its first call; nothing keeps the state pointer here, so
// shut-down's close is the last word on it.
void CreateLuaStateForFirstScript() { LuaBindManager::GetLuaBindManager(); }

}  // namespace VorrelEngine
