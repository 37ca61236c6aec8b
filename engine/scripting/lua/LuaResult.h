#pragma once
#include <string>

namespace VorrelEngine::Scripting {

// Outcome of a protected run or call. On failure `error` holds the message
// and, for run-time errors, the Lua stack traceback after it.
struct LuaResult {
  bool ok = true;
  std::string error;

  explicit operator bool() const { return ok; }
};

}  // namespace VorrelEngine::Scripting
