#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "scripting/LuaBindManager.h"

namespace LuaBindTest {

// The process's bind manager, made once in a temporary working directory whose InputKeys.lua
// defines no global and counts its runs in the registry field "inputKeysRuns".
std::shared_ptr<VorrelEngine::LuaBindManager> BoundManager();
VorrelEngine::Scripting::LuaState& BoundState();
// The same state reached as scripts reach it, through GetLuaState.
VorrelEngine::Scripting::LuaState& ProcessState();

// A manager of its own, bound in a temporary working directory holding `inputKeys` as
// InputKeys.lua, or no such file when `inputKeys` is null.
std::shared_ptr<VorrelEngine::LuaBindManager> BindInFolder(const char* inputKeys);

// The value of a Lua expression, evaluated in the globals.
template <class T>
T Eval(VorrelEngine::Scripting::LuaState& lua, const std::string& expression) {
  lua.RunString("__result = " + expression);
  T value = lua.Get<T>("__result");
  lua.RunString("__result = nil");
  return value;
}

// Runs a chunk under pcall; the error message, or "" when it ran.
std::string ErrorOf(VorrelEngine::Scripting::LuaState& lua, const std::string& chunk);

// The engine's own InputKeys.lua in the asset tree.
std::filesystem::path AssetInputKeysFile();

}  // namespace LuaBindTest
