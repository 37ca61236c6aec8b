#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "scripting/lua/LuaIdentity.h"

namespace VorrelEngine::Scripting {

struct TypeInfo;

// One step up a class hierarchy: how to turn a pointer to the derived object
// into a pointer to its base part. `lookup` links also make the base's script
// members reachable from the derived class; the others only convert.
struct BaseLink {
  TypeInfo* base;
  void* (*cast)(void*);
  bool lookup;
};

// Process-wide facts about one C++ class, shared by every Lua state. Each
// state keeps the class's metatable in its registry under the address of this
// record.
struct TypeInfo {
  std::string name;                               // script name once registered
  void (*destroy)(void*) = nullptr;               // destructor of a held copy, if it has work to do
  bool (*identity)(const void*, std::uint64_t*) = nullptr;
  void (*write)(std::ostream&, const void*) = nullptr;  // text form, if any
  std::vector<BaseLink> bases;

  void AddBase(const BaseLink& link);
};

std::string Demangle(const char* mangled);

// Converts a pointer to an object of `from` into a pointer to its `to` part by
// walking the declared bases; null when `to` is not among them.
void* Upcast(const TypeInfo& from, const TypeInfo& to, void* object);

namespace Detail {
template <class T, class = void>
struct HasTextForm : std::false_type {};
template <class T>
struct HasTextForm<T, std::void_t<decltype(std::declval<std::ostream&>() << std::declval<const T&>())>>
    : std::true_type {};

template <class T>
TypeInfo MakeTypeInfo() {
  TypeInfo info;
  info.name = Demangle(typeid(T).name());
  if constexpr (std::is_destructible_v<T> && !std::is_trivially_destructible_v<T>)
    info.destroy = [](void* p) { static_cast<T*>(p)->~T(); };
  if constexpr (Identity<T>::enabled)
    info.identity = [](const void* p, std::uint64_t* id) {
      *id = Identity<T>::Of(*static_cast<const T*>(p));
      return true;
    };
  if constexpr (HasTextForm<T>::value)
    info.write = [](std::ostream& os, const void* p) { os << *static_cast<const T*>(p); };
  return info;
}
}  // namespace Detail

template <class T>
TypeInfo& TypeOf() {
  using Plain = std::remove_cv_t<T>;
  if constexpr (!std::is_same_v<Plain, T>) {
    return TypeOf<Plain>();
  } else {
    static TypeInfo info = Detail::MakeTypeInfo<T>();
    return info;
  }
}

// Declares `Base` a base of `Derived`; `lookup` as in BaseLink.
template <class Derived, class Base>
void DeclareBase(bool lookup) {
  static_assert(std::is_base_of_v<Base, Derived>, "not a base class");
  TypeOf<Derived>().AddBase(
      {&TypeOf<Base>(), [](void* p) -> void* { return static_cast<Base*>(static_cast<Derived*>(p)); }, lookup});
}

}  // namespace VorrelEngine::Scripting
