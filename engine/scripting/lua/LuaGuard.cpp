#include "scripting/lua/LuaGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

// Lua's C++ build throws a pointer to this (internal) record to unwind.
struct lua_longjmp;

namespace VorrelEngine::Scripting::Detail {

bool IsLuaUnwind() {
  const std::type_info* current = abi::__cxa_current_exception_type();
  return current && *current == typeid(lua_longjmp*);
}

void RaiseError(lua_State* L, const char* message) {
  luaL_error(L, "%s", message);
  std::abort();  // luaL_error never returns
}

}  // namespace VorrelEngine::Scripting::Detail
