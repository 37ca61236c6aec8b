#pragma once
#include <lua.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scripting/lua/LuaError.h"
#include "scripting/lua/LuaFunction.h"
#include "scripting/lua/LuaRef.h"
#include "scripting/lua/LuaResult.h"
#include "scripting/lua/LuaTable.h"
#include "scripting/lua/LuaUsertype.h"

namespace VorrelEngine::Scripting {

// One Lua 5.3 state with the libraries scripts may use (base, package,
// coroutine, string, os, math, table, debug; no io, no utf8) and the
// platform's random generator behind math.random.
//
//   LuaState lua;
//   lua.SetFunction("GetDeltaTime", &GetDeltaTime);
//   lua.NewEnum<BlendMode>("BlendModes", {{"Blend_Multiply", BlendMode::Multiply}});
//   lua.NewUsertype<Vector2>("Vector2").Constructors<Vector2(), Vector2(float, float)>();
//
//   LuaTable env = lua.NewEnvironment();          // reads fall back to globals
//   LuaResult run = lua.ProtectedRunFile("Player.lua", env);
//   if (!run) Log(run.error);                     // message and traceback
//   LuaRef awake = env.Get<LuaRef>("Awake");
//   if (awake) LuaResult r = awake.ProtectedCall(gameObject);
//
// Errors outside protected code (RunFile, RunString, Call, table access) are
// thrown as LuaError.
class LuaState {
public:
  LuaState();
  ~LuaState();  // collects garbage, then closes the state
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* Handle() const { return L_; }
  LuaTable Globals() const;
  LuaTable NewTable() const;
  // A table whose missing fields are read from the globals; writes stay in it.
  LuaTable NewEnvironment() const;

  // Load mode "bt": text or precompiled chunks.
  void RunFile(const std::string& path);  // in the globals
  void RunString(const std::string& code, const std::string& chunkName = "=chunk");
  LuaResult ProtectedRunFile(const std::string& path, const LuaTable& environment);
  LuaResult ProtectedRunString(const std::string& code, const LuaTable& environment,
                               const std::string& chunkName = "=chunk");

  template <class T>
  Usertype<T> NewUsertype(const char* name) {
    return Usertype<T>(L_, name);
  }

  template <class F>
  void SetFunction(const char* name, F&& function) {
    PushFunction(L_, std::forward<F>(function), name);
    lua_setglobal(L_, name);
  }

  // A global table of named integers that scripts cannot change.
  template <class E>
  void NewEnum(const char* name, std::initializer_list<std::pair<const char*, E>> entries) {
    std::vector<std::pair<std::string, lua_Integer>> values;
    for (const auto& entry : entries) values.emplace_back(entry.first, static_cast<lua_Integer>(entry.second));
    NewReadOnlyTable(name, values);
  }

  template <class V>
  void Set(const char* name, V&& value) {
    Globals().Set(name, std::forward<V>(value));
  }
  template <class V>
  V Get(const char* name) const {
    return Globals().Get<V>(name);
  }

  void CollectGarbage();

private:
  void NewReadOnlyTable(const char* name, const std::vector<std::pair<std::string, lua_Integer>>& values);

  lua_State* L_ = nullptr;
  // Cleared as the state closes: references that outlive it then release nothing.
  std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
};

}  // namespace VorrelEngine::Scripting
