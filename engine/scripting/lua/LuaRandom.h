#pragma once
#include <lua.hpp>

namespace VorrelEngine::Scripting {

// Replaces math.random and math.randomseed with versions that keep Lua 5.3's
// argument rules but draw from and seed the platform generator, so a seed
// set by a script also repeats the engine's own draws. Needs the math table.
void OpenPlatformRandom(lua_State* L);

}  // namespace VorrelEngine::Scripting
