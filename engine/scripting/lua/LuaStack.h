#pragma once
#include <lua.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "scripting/lua/LuaBox.h"

namespace VorrelEngine::Scripting {

class LuaRef;
class LuaTable;

// How a C++ type crosses the Lua stack:
//   Push(L, value)  pushes it;
//   Is(L, index)    tells whether the value at index converts (used to pick
//                   an overload), and
//   Get(L, index)   converts it, raising a Lua argument error when it cannot.
// The primary template covers classes: they travel as userdata, pushed as
// copies, and Get yields a reference to the object held by the userdata.
template <class T, class Enable = void>
struct Stack {
  static constexpr bool kUsertype = true;
  static std::string Name() { return TypeOf<T>().name; }
  static void Push(lua_State* L, const T& value) { PushNew<T>(L, value); }
  static void Push(lua_State* L, T&& value) { PushNew<T>(L, std::move(value)); }
  static bool Is(lua_State* L, int i) { return ObjectAt(L, i, TypeOf<T>()) != nullptr; }
  static T& Get(lua_State* L, int i) {
    void* object = ObjectAt(L, i, TypeOf<T>());
    if (!object) ArgTypeError(L, i, TypeOf<T>().name.c_str());
    return *static_cast<T*>(object);
  }
};

template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

// Classes that travel as userdata (not strings, lists, pointers, ...).
template <class T>
constexpr bool kIsUsertype = Stack<Plain<T>>::kUsertype;

// What Get yields for a parameter of type T: a reference for classes, a
// value for everything else.
template <class T>
using Holder = decltype(Stack<Plain<T>>::Get(std::declval<lua_State*>(), 0));

template <class T>
void PushValue(lua_State* L, T&& value) {
  Stack<std::decay_t<T>>::Push(L, std::forward<T>(value));
}

namespace Detail {
inline bool IsInteger(lua_State* L, int i, lua_Integer* out) {
  int ok = 0;
  if (lua_type(L, i) == LUA_TNUMBER) *out = lua_tointegerx(L, i, &ok);
  return ok != 0;
}
inline lua_Integer GetInteger(lua_State* L, int i) {
  lua_Integer value = 0;
  if (!IsInteger(L, i, &value)) {
    if (lua_type(L, i) == LUA_TNUMBER) luaL_argerror(L, i, "number has no integer representation");
    ArgTypeError(L, i, "integer");
  }
  return value;
}
}  // namespace Detail

template <>
struct Stack<bool> {
  static constexpr bool kUsertype = false;
  static std::string Name() { return "boolean"; }
  static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
  // nil counts as false, so a left-out flag reads as false.
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN || lua_isnoneornil(L, i); }
  static bool Get(lua_State* L, int i) {
    if (!Is(L, i)) ArgTypeError(L, i, "boolean");
    return lua_toboolean(L, i) != 0;
  }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool kUsertype = false;
  static std::string Name() { return "integer"; }
  static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
  // Whole numbers only: 3 and 3.0 are accepted, 2.5 and "3" are not.
  static bool Is(lua_State* L, int i) {
    lua_Integer unused;
    return Detail::IsInteger(L, i, &unused);
  }
  static T Get(lua_State* L, int i) { return static_cast<T>(Detail::GetInteger(L, i)); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr bool kUsertype = false;
  static std::string Name() { return "number"; }
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
  static T Get(lua_State* L, int i) {
    if (!Is(L, i)) ArgTypeError(L, i, "number");
    return static_cast<T>(lua_tonumber(L, i));
  }
};

// Enumerations travel as their integer values.
template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool kUsertype = false;
  static std::string Name() { return "integer"; }
  static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
  static bool Is(lua_State* L, int i) { return Stack<std::underlying_type_t<T>>::Is(L, i); }
  static T Get(lua_State* L, int i) { return static_cast<T>(Detail::GetInteger(L, i)); }
};

template <>
struct Stack<std::string> {
  static constexpr bool kUsertype = false;
  static std::string Name() { return "string"; }
  static void Push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
  static std::string Get(lua_State* L, int i) {
    if (!Is(L, i)) ArgTypeError(L, i, "string");
    std::size_t length = 0;
    const char* text = lua_tolstring(L, i, &length);
    return std::string(text, length);
  }
};

template <>
struct Stack<const char*> {
  static constexpr bool kUsertype = false;
  static std::string Name() { return "string"; }
  static void Push(lua_State* L, const char* value) {
    if (value) lua_pushstring(L, value);
    else lua_pushnil(L);
  }
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
  static const char* Get(lua_State* L, int i) {
    if (!Is(L, i)) ArgTypeError(L, i, "string");
    return lua_tostring(L, i);
  }
};

// Shared pointers: an empty pointer is nil and nil is an empty pointer. Only
// values that share ownership convert back (never a script-made copy, which
// Lua alone owns).
template <class U>
struct Stack<std::shared_ptr<U>> {
  using Class = std::remove_cv_t<U>;
  static constexpr bool kUsertype = false;
  static std::string Name() { return TypeOf<Class>().name; }
  static void Push(lua_State* L, const std::shared_ptr<U>& value) {
    if (!value) {
      lua_pushnil(L);
      return;
    }
    std::shared_ptr<Class> plain = std::const_pointer_cast<Class>(value);
    Class* object = plain.get();
    PushShared(L, TypeOf<Class>(), std::move(plain), object);
  }
  static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || Shared(L, i, nullptr); }
  static std::shared_ptr<U> Get(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return {};
    SharedBox* box = nullptr;
    void* object = Shared(L, i, &box);
    if (!object) ArgTypeError(L, i, TypeOf<Class>().name.c_str());
    return std::shared_ptr<U>(box->owner, static_cast<Class*>(object));
  }

private:
  static void* Shared(lua_State* L, int i, SharedBox** out) {
    Box* box = ToBox(L, i);
    if (!box || box->kind != BoxKind::Shared) return nullptr;
    if (out) *out = static_cast<SharedBox*>(box);
    return ObjectAt(L, i, TypeOf<Class>());
  }
};

// Raw pointers: references to objects that live elsewhere; null is nil.
template <class U>
struct Stack<U*> {
  using Class = std::remove_cv_t<U>;
  static constexpr bool kUsertype = false;
  static std::string Name() { return TypeOf<Class>().name; }
  static void Push(lua_State* L, U* value) {
    if (value) PushReference(L, TypeOf<Class>(), const_cast<Class*>(value));
    else lua_pushnil(L);
  }
  static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || ObjectAt(L, i, TypeOf<Class>()); }
  static U* Get(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return nullptr;
    void* object = ObjectAt(L, i, TypeOf<Class>());
    if (!object) ArgTypeError(L, i, TypeOf<Class>().name.c_str());
    return static_cast<U*>(object);
  }
};

// std::ref(object) pushes a reference instead of a copy.
template <class U>
struct Stack<std::reference_wrapper<U>> {
  using Class = std::remove_cv_t<U>;
  static constexpr bool kUsertype = false;
  static std::string Name() { return TypeOf<Class>().name; }
  static void Push(lua_State* L, std::reference_wrapper<U> value) {
    PushReference(L, TypeOf<Class>(), const_cast<Class*>(&value.get()));
  }
  static bool Is(lua_State* L, int i) { return Stack<Class>::Is(L, i); }
  static std::reference_wrapper<U> Get(lua_State* L, int i) { return Stack<Class>::Get(L, i); }
};

// Lists become tables indexed from 1 and back.
template <class E, class A>
struct Stack<std::vector<E, A>> {
  static constexpr bool kUsertype = false;
  static std::string Name() { return "table of " + Stack<E>::Name(); }
  static void Push(lua_State* L, const std::vector<E, A>& list) {
    lua_createtable(L, static_cast<int>(list.size()), 0);
    lua_Integer n = 0;
    for (const auto& element : list) {
      Stack<E>::Push(L, element);
      lua_rawseti(L, -2, ++n);
    }
  }
  static bool Is(lua_State* L, int i) {
    if (!lua_istable(L, i)) return false;
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, i));
    for (lua_Integer k = 1; k <= n; ++k) {
      lua_rawgeti(L, i, k);
      const bool ok = Stack<E>::Is(L, -1);
      lua_pop(L, 1);
      if (!ok) return false;
    }
    return true;
  }
  static std::vector<E, A> Get(lua_State* L, int i) {
    if (!Is(L, i)) ArgTypeError(L, i, Name().c_str());
    i = lua_absindex(L, i);
    std::vector<E, A> list;
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, i));
    list.reserve(static_cast<std::size_t>(n));
    for (lua_Integer k = 1; k <= n; ++k) {
      lua_rawgeti(L, i, k);
      list.push_back(Stack<E>::Get(L, -1));
      lua_pop(L, 1);
    }
    return list;
  }
};

// Any Lua value, held in the registry.
template <>
struct Stack<LuaRef> {
  static constexpr bool kUsertype = false;
  static std::string Name();
  static void Push(lua_State* L, const LuaRef& value);
  static bool Is(lua_State* L, int i);
  static LuaRef Get(lua_State* L, int i);
};

// A table, or nil for an empty one.
template <>
struct Stack<LuaTable> {
  static constexpr bool kUsertype = false;
  static std::string Name();
  static void Push(lua_State* L, const LuaTable& value);
  static bool Is(lua_State* L, int i);
  static LuaTable Get(lua_State* L, int i);
};

}  // namespace VorrelEngine::Scripting
