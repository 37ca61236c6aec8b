#pragma once
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "scripting/lua/LuaTypeInfo.h"

namespace VorrelEngine::Scripting {

// Every C++ object the layer hands to Lua lives in a userdata that starts
// with this header. A box holds either its own copy of the object (Value), a
// shared pointer to it (Shared, which may alias a member of its owner), or a
// plain reference (Reference, kept alive through the userdata's user value).
enum class BoxKind : std::uint32_t { Dead = 0, Value = 1, Shared = 2, Reference = 3 };

constexpr std::uint32_t kBoxMagic = 0x56424f58;  // "VBOX"

struct Box {
  std::uint32_t magic;
  BoxKind kind;
  TypeInfo* type;  // the class the object was pushed as
  void* object;    // null once collected
};

struct SharedBox : Box {
  std::shared_ptr<void> owner;
};

inline Box* ToBox(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) < sizeof(Box)) return nullptr;
  auto* box = static_cast<Box*>(lua_touserdata(L, index));
  return box->magic == kBoxMagic ? box : nullptr;
}

// The object at `index` as a `want`, converted through declared bases; null
// when the value is not such an object.
inline void* ObjectAt(lua_State* L, int index, const TypeInfo& want) {
  Box* box = ToBox(L, index);
  if (!box || !box->object) return nullptr;
  if (box->type == &want) return box->object;
  return Upcast(*box->type, want, box->object);
}

// Each class has two metatables in a state, alike but for "__gc": boxes with
// nothing to release get the one without, so collecting them runs no
// finalizer. A class with no usertype gets plain ones (collector, equality,
// text form).
void PushMetatable(lua_State* L, TypeInfo& type, bool collected = true);
// Pops the value on top into field `name` of both metatables.
void SetMetaField(lua_State* L, TypeInfo& type, const char* name);
// Empties both metatables and gives them the plain fields again.
void ResetMetatables(lua_State* L, TypeInfo& type);

// Pushes a userdata with room for a copy of a `type` object and returns the
// address to construct it at; the caller sets `box->object` once built.
void* PushValueStorage(lua_State* L, TypeInfo& type, std::size_t size, std::size_t align, Box** box);
void PushShared(lua_State* L, TypeInfo& type, std::shared_ptr<void> owner, void* object);
void PushReference(lua_State* L, TypeInfo& type, void* object);

// Script-facing name of the value at `index`.
const char* TypeNameAt(lua_State* L, int index);
[[noreturn]] void ArgTypeError(lua_State* L, int index, const char* expected);

template <class T, class... Args>
T* PushNew(lua_State* L, Args&&... args) {
  Box* box = nullptr;
  void* at = PushValueStorage(L, TypeOf<T>(), sizeof(T), alignof(T), &box);
  T* object = new (at) T(std::forward<Args>(args)...);
  box->object = object;
  return object;
}

}  // namespace VorrelEngine::Scripting
