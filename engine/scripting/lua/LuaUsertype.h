#pragma once
#include <lua.hpp>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "scripting/lua/LuaFunction.h"
#include "scripting/lua/LuaStack.h"
#include "scripting/lua/LuaTypeInfo.h"

namespace VorrelEngine::Scripting {

namespace Detail {

// A member variable as the metatable's index and newindex functions see it.
struct Variable {
  int (*get)(lua_State* L, const Variable& self);  // object at 1; pushes the value
  int (*set)(lua_State* L, const Variable& self);  // object at 1, value at 3
};

template <class C, class M>
struct MemberVariable : Variable {
  M C::*member;
};

// Pushes a reference to a member of the object at index 1; its user value
// keeps that object (and so whatever owns it) alive.
void PushMemberReference(lua_State* L, TypeInfo& type, void* member);

template <class C, class M>
int GetVariable(lua_State* L, const Variable& variable) {
  C& object = Stack<C>::Get(L, 1);
  M& field = object.*static_cast<const MemberVariable<C, M>&>(variable).member;
  if constexpr (kIsUsertype<M>) PushMemberReference(L, TypeOf<M>(), const_cast<Plain<M>*>(&field));
  else Stack<Plain<M>>::Push(L, field);
  return 1;
}

template <class C, class M>
int SetVariable(lua_State* L, const Variable& variable) {
  if constexpr (std::is_const_v<M>) {
    return luaL_error(L, "member variable of %s is read-only", TypeOf<C>().name.c_str());
  } else {
    C& object = Stack<C>::Get(L, 1);
    object.*static_cast<const MemberVariable<C, M>&>(variable).member = Stack<Plain<M>>::Get(L, 3);
    return 0;
  }
}

enum UsertypeSlot { kMembers = 1, kVariables = 2 };

void BeginUsertype(lua_State* L, TypeInfo& type, const char* name);
void PushUsertypeTable(lua_State* L, TypeInfo& type, UsertypeSlot slot);
bool IsReservedName(const char* name);

}  // namespace Detail

// Publishes the class T to Lua as a global table of its name. Typical use,
// from a class's registration function:
//
//   state.NewUsertype<Vector2>("Vector2")
//       .Constructors<Vector2(), Vector2(float, float), Vector2(const Vector2&)>()
//       .Set("x", &Vector2::x)                        // member variable
//       .Set("Dot", &Vector2::Dot)                    // static function
//       .Set("GetNormalized", &Vector2::GetNormalized)  // member function
//       .Set("Cross", Overloads(crossScalar, crossVector))  // tried in order
//       .Set("__add", &operator+);                    // meta function
//
//   state.NewUsertype<Transform>("Transform").Bases<Component>() ...
//
// - "new" takes the constructor list in order; argument counts must match
//   exactly. Scripts call `T.new(...)` or `T:new(...)`. A script-made object
//   lives inside its userdata: it is not owned by a shared pointer.
// - Bases<B...>() declares direct bases; indirect ones come through each
//   base's own declaration (or list them too). Members are looked up in the
//   class, then in each declared base, depth first. Bases are C++ classes: a
//   base may be registered later or never. A value converts to any declared
//   base for parameters, shared pointers included.
// - Member variables of class type read as references into the object that
//   keep it alive (`t.position.x = 1` writes the transform's position);
//   assigning copies into the member. Other members read as values.
// - Names starting with "__" go to the metatable ("__add", "__sub", "__unm",
//   "__mul", "__div", "__eq", "__tostring", ...). Without "__tostring" a
//   class with an `operator<<` prints through it. The collector ("__gc") is
//   always there; "__index" and "__newindex" belong to the layer.
// - Equality defaults to the Identity hook, else to the same object.
// - Registering the same class again replaces its members.
template <class T>
class Usertype {
public:
  Usertype(lua_State* L, const char* name) : L_(L), name_(name) { Detail::BeginUsertype(L, TypeOf<T>(), name); }

  template <class... Signatures>
  Usertype& Constructors() {
    Detail::PushUsertypeTable(L_, TypeOf<T>(), Detail::kMembers);
    lua_pushvalue(L_, -1);
    lua_pushfstring(L_, "%s.new", name_.c_str());
    lua_pushcclosure(L_, &Detail::ConstructorThunk<T, Signatures...>, 2);
    lua_setfield(L_, -2, "new");
    lua_pop(L_, 1);
    return *this;
  }

  template <class... B>
  Usertype& Bases() {
    (DeclareBase<T, B>(true), ...);
    return *this;
  }

  template <class V>
  Usertype& Set(const char* name, V&& value) {
    using D = std::decay_t<V>;
    if (Detail::IsReservedName(name)) throw std::invalid_argument(std::string("reserved usertype name ") + name);
    if constexpr (std::is_member_object_pointer_v<D>) {
      AddVariable(name, value);
    } else {
      if constexpr (Detail::IsOverloaded<D>::value || Detail::IsCallable<D>::value) {
        AllowSelfOf(value);
        const std::string qualified = name_ + "." + name;
        if (std::strcmp(name, "__eq") == 0) PushEquality(std::forward<V>(value));
        else PushFunction(L_, std::forward<V>(value), qualified.c_str());
      } else {
        PushValue(L_, std::forward<V>(value));
      }
      if (std::strncmp(name, "__", 2) == 0) {
        SetMetaField(L_, TypeOf<T>(), name);
      } else {
        Detail::PushUsertypeTable(L_, TypeOf<T>(), Detail::kMembers);
        lua_insert(L_, -2);
        lua_setfield(L_, -2, name);
        lua_pop(L_, 1);
      }
    }
    return *this;
  }

private:
  template <class C, class M>
  void AddVariable(const char* name, M C::*member) {
    AllowSelf<C>();
    Detail::PushUsertypeTable(L_, TypeOf<T>(), Detail::kVariables);
    auto* variable = static_cast<Detail::MemberVariable<C, M>*>(lua_newuserdata(L_, sizeof(Detail::MemberVariable<C, M>)));
    new (variable) Detail::MemberVariable<C, M>();
    variable->get = &Detail::GetVariable<C, M>;
    variable->set = &Detail::SetVariable<C, M>;
    variable->member = member;
    lua_setfield(L_, -2, name);
    lua_pop(L_, 1);
  }

  // Functions and variables declared in a base class act on a T too, without
  // making the base's members visible.
  template <class C>
  void AllowSelf() {
    if constexpr (!std::is_same_v<C, T> && std::is_base_of_v<C, T>) DeclareBase<T, C>(false);
  }
  template <class F>
  void AllowSelfOf(const F&) {
    if constexpr (std::is_member_function_pointer_v<F>)
      AllowSelf<Plain<typename Detail::FirstOf<typename Detail::Signature<F>::Args>::Type>>();
  }
  template <class... F>
  void AllowSelfOf(const Overloaded<F...>& set) {
    std::apply([this](const auto&... f) { (AllowSelfOf(f), ...); }, set.functions);
  }

  template <class F>
  void PushEquality(F&& function) {
    if constexpr (Detail::IsOverloaded<std::decay_t<F>>::value) {
      Detail::PushFunctor(L_, std::forward<F>(function));
      lua_pushcclosure(L_, &Detail::EqualityThunk<std::decay_t<F>>, 1);
    } else {
      PushEquality(Overloads(std::forward<F>(function)));
    }
  }

  lua_State* L_;
  std::string name_;
};

}  // namespace VorrelEngine::Scripting
