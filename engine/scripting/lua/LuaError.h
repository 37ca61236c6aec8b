#pragma once
#include <stdexcept>
#include <string>

namespace VorrelEngine::Scripting {

// Thrown when a script fails outside protected code: running a file in the
// globals, an unprotected call, or an error the state could not contain.
class LuaError : public std::runtime_error {
public:
  explicit LuaError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace VorrelEngine::Scripting
