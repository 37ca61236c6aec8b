/*
 * Turns C++ callables into Lua functions. Apart from a plain lua_CFunction, PushFunction stores
 * the callable in a userdata, makes that the first upvalue of a closure and picks the thunk: a
 * single function goes straight to Invoke, an overload set through TryOverloads, which first
 * checks count and types with Matches. Invoke takes the parameter list from Signature, converts
 * the arguments through Stack, calls, and hands a non-void result to PushResult. ConstructorThunk
 * selects by Matches too, but builds the object inside a new box with PushNew.
 */
#pragma once
#include <lua.hpp>

#include <cstddef>
#include <functional>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "scripting/lua/LuaBox.h"
#include "scripting/lua/LuaGuard.h"
#include "scripting/lua/LuaStack.h"

namespace VorrelEngine::Scripting {

// An overload set: tried in the order given, the first whose parameters
// accept the arguments (same count, each convertible) is called.
template <class... F>
struct Overloaded {
  std::tuple<F...> functions;
};

template <class... F>
Overloaded<std::decay_t<F>...> Overloads(F&&... functions) {
  return {{std::forward<F>(functions)...}};
}

namespace Detail {

template <class... T>
struct TypeList {};

template <class R, class... A>
struct FreeSignature {
  using Ret = R;
  using Args = TypeList<A...>;
};

// Return and parameter types of anything callable; a member function takes
// its object as the first parameter.
template <class F, class = void>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> : FreeSignature<R, A...> {};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : FreeSignature<R, A...> {};
// For Script::SetEnabledUpdate(bool) the list is Script&, bool, so obj:SetEnabledUpdate(true)
// converts the object like any other argument.
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> : FreeSignature<R, C&, A...> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : FreeSignature<R, const C&, A...> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : FreeSignature<R, C&, A...> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : FreeSignature<R, const C&, A...> {};

// Drops the class from the list, because a lambda's own object is not an argument from Lua.
template <class M>
struct CallOperator;
template <class R, class C, class... A>
struct CallOperator<R (C::*)(A...)> : FreeSignature<R, A...> {};
template <class R, class C, class... A>
struct CallOperator<R (C::*)(A...) const> : FreeSignature<R, A...> {};
template <class R, class C, class... A>
struct CallOperator<R (C::*)(A...) noexcept> : FreeSignature<R, A...> {};
template <class R, class C, class... A>
struct CallOperator<R (C::*)(A...) const noexcept> : FreeSignature<R, A...> {};
// Applies only where &F::operator() names one function; a generic lambda or an overloaded operator
// gets no Signature this way.
template <class F>
struct Signature<F, std::void_t<decltype(&F::operator())>> : CallOperator<decltype(&F::operator())> {};

template <class List>
struct FirstOf {
  using Type = void;
};
template <class A, class... Rest>
struct FirstOf<TypeList<A, Rest...>> {
  using Type = A;
};

// Callables live in a userdata that is the upvalue of their Lua closure.
template <class F>
struct FunctorHolder {
  // Must stay first, so that CollectFunctor can reach it without knowing F.
  void (*destroy)(void*);
  F function;
};

int CollectFunctor(lua_State* L);
void SetFunctorMetatable(lua_State* L);

// Such a callable is stored bare, with no holder and no finalizer.
template <class F>
constexpr bool kPlainFunctor = std::is_trivially_destructible_v<F> && alignof(F) <= alignof(void*);

template <class F>
void PushFunctor(lua_State* L, F&& function) {
  using D = std::decay_t<F>;
  static_assert(alignof(D) <= alignof(void*), "over-aligned callable");
  if constexpr (kPlainFunctor<D>) {
    new (lua_newuserdata(L, sizeof(D))) D(std::forward<F>(function));
  } else {
    auto* holder = static_cast<FunctorHolder<D>*>(lua_newuserdata(L, sizeof(FunctorHolder<D>)));
    // Null until the callable is built: if its constructor throws, CollectFunctor finds nothing to
    // run.
    holder->destroy = nullptr;
    SetFunctorMetatable(L);
    new (&holder->function) D(std::forward<F>(function));
    holder->destroy = [](void* p) { static_cast<FunctorHolder<D>*>(p)->function.~D(); };
  }
}

template <class F>
F& FunctorAt(lua_State* L, int index) {
  // F must be the decayed type PushFunctor stored, since it decides between the bare and the
  // holder layout.
  void* memory = lua_touserdata(L, index);
  if constexpr (kPlainFunctor<F>) return *static_cast<F*>(memory);
  else return static_cast<FunctorHolder<F>*>(memory)->function;
}

template <class... A, std::size_t... I>
bool MatchesAt(lua_State* L, int first, TypeList<A...>, std::index_sequence<I...>) {
  // With first 2 and three values on the stack there are 3 - 2 + 1 = 2 arguments; a wrong count
  // fails before any type is looked at.
  return lua_gettop(L) - first + 1 == static_cast<int>(sizeof...(A)) &&
         (Stack<Plain<A>>::Is(L, first + static_cast<int>(I)) && ...);
}

template <class... A>
bool Matches(lua_State* L, int first, TypeList<A...> list) {
  return MatchesAt(L, first, list, std::index_sequence_for<A...>{});
}

// A returned reference or pointer keeps the object it was called on alive,
// since it most likely points into it.
inline void KeepAlive(lua_State* L, int owner) {
  // The result must be on top of the stack, as its user value is what receives the owner.
  if (ToBox(L, owner)) {
    lua_pushvalue(L, owner);
    lua_setuservalue(L, -2);
  }
}

// InvokeAt names R explicitly as the declared return type, so a returned reference to a class
// object becomes a Reference box, while a returned value goes to Stack.
template <class R, class First>
void PushResult(lua_State* L, R&& result, int first) {
  using D = std::decay_t<R>;
  // Only a class object taken by reference or pointer as the first parameter is kept alive by the
  // result.
  constexpr bool selfFirst = kIsUsertype<First> && (std::is_reference_v<First> || std::is_pointer_v<First>);
  if constexpr (std::is_lvalue_reference_v<R> && kIsUsertype<R>) {
    PushReference(L, TypeOf<Plain<R>>(), const_cast<Plain<R>*>(&result));
    if constexpr (selfFirst) KeepAlive(L, first);
  } else if constexpr (std::is_pointer_v<D> && kIsUsertype<std::remove_pointer_t<D>>) {
    Stack<D>::Push(L, result);
    if constexpr (selfFirst) {
      if (result) KeepAlive(L, first);
    }
  } else {
    Stack<D>::Push(L, std::forward<R>(result));
  }
}

template <class F, class R, class... A, std::size_t... I>
int InvokeAt(lua_State* L, F& function, int first, TypeList<A...>, std::index_sequence<I...>) {
  // Braces convert the arguments left to right.
  std::tuple<Holder<A>...> args{Stack<Plain<A>>::Get(L, first + static_cast<int>(I))...};
  // The tuple keeps the converted arguments until the call and the push of its result are over.
  if constexpr (std::is_void_v<R>) {
    std::apply(function, args);
    return 0;
  } else {
    using First = typename FirstOf<TypeList<A...>>::Type;
    // Without parameters, int stands in for void as First, so no owner is attached.
    PushResult<R, std::conditional_t<std::is_void_v<First>, int, First>>(L, std::apply(function, args), first);
    return 1;
  }
}

template <class F, class R, class... A>
int InvokeList(lua_State* L, F& function, int first, TypeList<A...> list) {
  return InvokeAt<F, R>(L, function, first, list, std::index_sequence_for<A...>{});
}

// Converts the arguments from `first` on, calls, pushes the result.
template <class F>
int Invoke(lua_State* L, F& function, int first) {
  using S = Signature<F>;
  return InvokeList<F, typename S::Ret>(L, function, first, typename S::Args{});
}

// Raises "no matching function call" naming the arguments' types.
[[noreturn]] void NoMatchingCall(lua_State* L, int first, const char* name);

template <std::size_t I = 0, class... F>
int TryOverloads(lua_State* L, std::tuple<F...>& functions, int first) {
  if constexpr (I == sizeof...(F)) {
    // Zero is a valid result count, from void functions, so "no match" has to be -1.
    return -1;
  } else {
    using G = std::tuple_element_t<I, std::tuple<F...>>;
    if (Matches(L, first, typename Signature<G>::Args{})) return Invoke(L, std::get<I>(functions), first);
    return TryOverloads<I + 1>(L, functions, first);
  }
}

template <class F>
int FunctionThunk(lua_State* L) {
  // The running closure holds the userdata as an upvalue, so the reference stays valid for the
  // whole call.
  F& function = FunctorAt<F>(L, lua_upvalueindex(1));
  // Matches is not consulted here, so arguments beyond the parameter list are ignored.
  return Guarded(L, [&] { return Invoke(L, function, 1); });
}

// Upvalues: the overload set, the name for messages.
template <class Set>
int OverloadThunk(lua_State* L) {
  Set& set = FunctorAt<Set>(L, lua_upvalueindex(1));
  return Guarded(L, [&] {
    const int results = TryOverloads(L, set.functions, 1);
    if (results < 0) NoMatchingCall(L, 1, lua_tostring(L, lua_upvalueindex(2)));
    return results;
  });
}

// Equality answers false for operands the function does not take.
template <class Set>
int EqualityThunk(lua_State* L) {
  Set& set = FunctorAt<Set>(L, lua_upvalueindex(1));
  return Guarded(L, [&] {
    const int results = TryOverloads(L, set.functions, 1);
    if (results < 0) lua_pushboolean(L, 0);
    return 1;
  });
}

template <class T, class Signature>
struct Constructor;
// Reads the parameter types from a function type such as LuaScript(), which matches a call without
// arguments; R plays no part.
template <class T, class R, class... A>
struct Constructor<T, R(A...)> {
  static bool TryAt(lua_State* L, int first) {
    if (!Matches(L, first, TypeList<A...>{})) return false;
    Build(L, first, std::index_sequence_for<A...>{});
    return true;
  }
  template <std::size_t... I>
  static void Build(lua_State* L, int first, std::index_sequence<I...>) {
    std::tuple<Holder<A>...> args{Stack<Plain<A>>::Get(L, first + static_cast<int>(I))...};
    // The arguments are passed as lvalues, and the new userdata ends on top as the thunk's one
    // result.
    std::apply([L](auto&... a) { PushNew<T>(L, a...); }, args);
  }
};

// Upvalues: the class table (so `T:new(...)` works like `T.new(...)`), the
// name for messages. Argument counts must match exactly.
template <class T, class... Signatures>
int ConstructorThunk(lua_State* L) {
  return Guarded(L, [L] {
    // T:new(5) passes the class table as argument 1, so the real ones start at 2; T.new(5) starts
    // at 1, and so does T.new(), where the absent value equals nothing.
    const int first = lua_rawequal(L, 1, lua_upvalueindex(1)) ? 2 : 1;
    // The fold stops at the first signature that builds, so at most one object is pushed.
    if (!(Constructor<T, Signatures>::TryAt(L, first) || ...))
      NoMatchingCall(L, first, lua_tostring(L, lua_upvalueindex(2)));
    return 1;
  });
}

template <class T>
struct IsOverloaded : std::false_type {};
template <class... F>
struct IsOverloaded<Overloaded<F...>> : std::true_type {};

template <class F, class = void>
struct IsCallable : std::false_type {};
template <class F>
struct IsCallable<F, std::void_t<typename Signature<F>::Ret>> : std::true_type {};

}  // namespace Detail

// Pushes a C++ callable (function, member function, lambda or overload set)
// as a Lua function; `name` is used in error messages. A plain lua_CFunction
// is pushed as it is.
template <class F>
void PushFunction(lua_State* L, F&& function, const char* name) {
  using D = std::decay_t<F>;
  if constexpr (std::is_same_v<D, lua_CFunction>) {
    // Runs as written, without Guarded around it.
    lua_pushcfunction(L, function);
  } else if constexpr (Detail::IsOverloaded<D>::value) {
    Detail::PushFunctor(L, std::forward<F>(function));
    lua_pushstring(L, name);
    lua_pushcclosure(L, &Detail::OverloadThunk<D>, 2);
  } else {
    static_assert(Detail::IsCallable<D>::value, "not a callable");
    Detail::PushFunctor(L, std::forward<F>(function));
    lua_pushcclosure(L, &Detail::FunctionThunk<D>, 1);
  }
}

}  // namespace VorrelEngine::Scripting
