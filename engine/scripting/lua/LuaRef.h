#pragma once
#include <lua.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "scripting/lua/LuaCall.h"
#include "scripting/lua/LuaError.h"
#include "scripting/lua/LuaResult.h"
#include "scripting/lua/LuaStack.h"

namespace VorrelEngine::Scripting {

// A Lua value held from C++ (a slot in the state's registry). Empty when made
// from nil. A reference may outlive its state (a component kept past the
// state's close): it then reads as empty and releases nothing.
class LuaRef {
public:
  LuaRef() = default;
  LuaRef(lua_State* L, int index);  // refers to the value at `index`
  LuaRef(const LuaRef& other);
  LuaRef(LuaRef&& other) noexcept;
  LuaRef& operator=(const LuaRef& other);
  LuaRef& operator=(LuaRef&& other) noexcept;
  ~LuaRef();

  bool Valid() const { return L_ && ref_ != LUA_NOREF && ref_ != LUA_REFNIL && (!open_ || *open_); }
  explicit operator bool() const { return Valid(); }
  int Type() const;  // LUA_TNIL when empty
  lua_State* State() const { return L_; }
  void Push(lua_State* L) const;  // onto `L`, any thread of the same state
  void Reset();

  // Calls the value with the arguments; results are dropped. The error of a
  // failed call carries the message and a stack traceback.
  template <class... Args>
  LuaResult ProtectedCall(Args&&... args) const;

  // Calls the value and converts its first result; any error is thrown as
  // a LuaError.
  template <class R = void, class... Args>
  R Call(Args&&... args) const;

protected:
  lua_State* L_ = nullptr;  // the state's main thread
  int ref_ = LUA_NOREF;
  std::shared_ptr<const bool> open_;  // the state's open flag (every state is a LuaState)
};

namespace Detail {
// The flag a state clears as it closes, kept where every reference made in it can find it.
// `flag` must live as long as the state.
void SetOpenFlag(lua_State* L, const std::shared_ptr<bool>* flag);

// Converts the value at `index` for C++ use, throwing when it cannot.
template <class R>
R Read(lua_State* L, int index, const char* what) {
  using S = Stack<Plain<R>>;
  if (!S::Is(L, index))
    throw LuaError(std::string(what) + ": " + S::Name() + " expected, got " + TypeNameAt(L, index));
  return S::Get(L, index);
}
}  // namespace Detail

template <class... Args>
LuaResult LuaRef::ProtectedCall(Args&&... args) const {
  if (!Valid()) return {false, "attempt to call an empty reference"};
  Detail::StackRestore restore(L_);
  luaL_checkstack(L_, static_cast<int>(sizeof...(Args)) + 2, "too many arguments");
  lua_pushcfunction(L_, &Detail::Traceback);
  Push(L_);
  (PushValue(L_, std::forward<Args>(args)), ...);
  return Detail::FinishProtectedCall(L_, static_cast<int>(sizeof...(Args)));
}

template <class R, class... Args>
R LuaRef::Call(Args&&... args) const {
  if (!Valid()) throw LuaError("attempt to call an empty reference");
  Detail::StackRestore restore(L_);
  luaL_checkstack(L_, static_cast<int>(sizeof...(Args)) + 1, "too many arguments");
  Push(L_);
  (PushValue(L_, std::forward<Args>(args)), ...);
  Detail::CallOrThrow(L_, static_cast<int>(sizeof...(Args)), std::is_void_v<R> ? 0 : 1);
  if constexpr (!std::is_void_v<R>) return Detail::Read<R>(L_, -1, "call result");
}

}  // namespace VorrelEngine::Scripting
