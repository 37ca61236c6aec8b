/*
 * Holds Lua values from C++ by parking each in the registry and remembering its slot number.
 * Making, copying and releasing a reference work on the main thread, so one created inside a
 * coroutine stays usable after that coroutine is collected. A reference also shares the state's
 * open flag, which Valid consults before a slot is read or freed.
 */
#include "scripting/lua/LuaRef.h"

namespace VorrelEngine::Scripting {
namespace {

lua_State* MainThread(lua_State* L) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
  lua_State* main = lua_tothread(L, -1);
  lua_pop(L, 1);
  return main;
}

// The extra space holds the address of the state's shared pointer; copying that pointer keeps the
// flag readable after the state is gone.
std::shared_ptr<const bool> OpenFlagOf(lua_State* main) {
  const auto* flag = *static_cast<const std::shared_ptr<bool>**>(lua_getextraspace(main));
  return flag ? std::shared_ptr<const bool>(*flag) : nullptr;
}

}  // namespace

void Detail::SetOpenFlag(lua_State* L, const std::shared_ptr<bool>* flag) {
  *static_cast<const std::shared_ptr<bool>**>(lua_getextraspace(L)) = flag;
}

LuaRef::LuaRef(lua_State* L, int index) {
  if (!L || lua_isnoneornil(L, index)) return;
  L_ = MainThread(L);
  open_ = OpenFlagOf(L_);
  // The index is relative to L, so the value is copied there before it moves to the main thread.
  lua_pushvalue(L, index);
  if (L != L_) lua_xmove(L, L_, 1);
  ref_ = luaL_ref(L_, LUA_REGISTRYINDEX);
}

LuaRef::LuaRef(const LuaRef& other) {
  if (!other.Valid()) return;
  L_ = other.L_;
  open_ = other.open_;
  // The copy takes a slot of its own, so releasing either reference leaves the other intact.
  lua_rawgeti(L_, LUA_REGISTRYINDEX, other.ref_);
  ref_ = luaL_ref(L_, LUA_REGISTRYINDEX);
}

LuaRef::LuaRef(LuaRef&& other) noexcept : L_(other.L_), ref_(other.ref_), open_(std::move(other.open_)) {
  other.L_ = nullptr;
  other.ref_ = LUA_NOREF;
}

LuaRef& LuaRef::operator=(const LuaRef& other) {
  if (this != &other) {
    LuaRef copy(other);
    *this = std::move(copy);
  }
  return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept {
  if (this != &other) {
    Reset();
    L_ = other.L_;
    ref_ = other.ref_;
    open_ = std::move(other.open_);
    other.L_ = nullptr;
    other.ref_ = LUA_NOREF;
  }
  return *this;
}

LuaRef::~LuaRef() { Reset(); }

void LuaRef::Reset() {
  // Once the state has closed L_ dangles, and Valid is false, so nothing is released through it.
  if (Valid()) luaL_unref(L_, LUA_REGISTRYINDEX, ref_);
  L_ = nullptr;
  ref_ = LUA_NOREF;
  open_.reset();
}

int LuaRef::Type() const {
  if (!Valid()) return LUA_TNIL;
  const int type = lua_rawgeti(L_, LUA_REGISTRYINDEX, ref_);
  lua_pop(L_, 1);
  return type;
}

void LuaRef::Push(lua_State* L) const {
  if (Valid()) lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  else lua_pushnil(L);
}

std::string Stack<LuaRef>::Name() { return "value"; }
void Stack<LuaRef>::Push(lua_State* L, const LuaRef& value) { value.Push(L); }
bool Stack<LuaRef>::Is(lua_State*, int) { return true; }
LuaRef Stack<LuaRef>::Get(lua_State* L, int i) { return LuaRef(L, i); }

}  // namespace VorrelEngine::Scripting
