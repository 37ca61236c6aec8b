#pragma once
#include <lua.hpp>

#include <exception>
#include <string>

namespace VorrelEngine::Scripting {

namespace Detail {
// True while the exception being handled is Lua's own error unwinding (this
// Lua build raises its errors as C++ exceptions).
bool IsLuaUnwind();
[[noreturn]] void RaiseError(lua_State* L, const char* message);
}  // namespace Detail

// Runs the body of a C function bound into Lua. A C++ exception that leaves
// the body becomes a Lua error carrying its message; Lua's own errors pass
// through untouched. Either way C++ unwinding runs every destructor.
template <class Body>
int Guarded(lua_State* L, Body&& body) {
  std::string message;
  try {
    return body();
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    if (Detail::IsLuaUnwind()) throw;
    message = "unknown C++ exception";
  }
  Detail::RaiseError(L, message.c_str());
}

}  // namespace VorrelEngine::Scripting
