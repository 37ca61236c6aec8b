#pragma once

namespace VorrelEngine {

// Called once, by the first LuaScript constructed in the process: brings up the Lua state and
// registers the script API (LuaBindManager::GetLuaBindManager, which also runs InputKeys.lua).
// Until the Lua state exists this does nothing; an error it raises reaches the caller.
void CreateLuaStateForFirstScript();

}  // namespace VorrelEngine
