#pragma once
#include <lua.hpp>

#include <string>

#include "scripting/lua/LuaResult.h"

namespace VorrelEngine::Scripting::Detail {

// Puts the stack back to its height at construction, whatever happens.
class StackRestore {
public:
  explicit StackRestore(lua_State* L) : L_(L), top_(L ? lua_gettop(L) : 0) {}
  ~StackRestore() {
    if (L_) lua_settop(L_, top_);
  }
  StackRestore(const StackRestore&) = delete;
  StackRestore& operator=(const StackRestore&) = delete;

private:
  lua_State* L_;
  int top_;
};

// Message handler of protected calls: the message with a stack traceback.
int Traceback(lua_State* L);

// The text of the error value at `index`.
std::string ErrorText(lua_State* L, int index);

// Calls the function below `nargs` arguments on top of the stack, under the
// traceback handler pushed just below the function.
LuaResult FinishProtectedCall(lua_State* L, int nargs);

// Calls the function below `nargs` arguments; an error becomes a LuaError.
void CallOrThrow(lua_State* L, int nargs, int nresults);

// t[k] with metamethods, where the table sits at `table` and the key on top;
// replaces the key with the value. Errors become a LuaError.
void GetField(lua_State* L, int table);
// t[k] = v with metamethods; pops the key and the value from the top.
void SetField(lua_State* L, int table);

}  // namespace VorrelEngine::Scripting::Detail
