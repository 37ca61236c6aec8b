/*
 * Creates a Lua state with a chosen set of libraries, runs chunks in it and closes it. Chunks run
 * either against the globals, with failures thrown as LuaError, or against an environment table,
 * with failures handed back as a LuaResult. Library setup and full collections are C functions, so
 * errors raised in them land in a protected call.
 */
#include "scripting/lua/LuaState.h"

#include "scripting/lua/LuaCall.h"
#include "scripting/lua/LuaRandom.h"

namespace VorrelEngine::Scripting {
namespace {

// Only the address matters: it is the registry key of the metatable that environments share.
const char kEnvironmentMetatable = 0;

// Reached only when an error escapes every protected call.
int Panic(lua_State* L) {
  const char* message = lua_tostring(L, -1);
  // Leaves by throwing, because Lua aborts the process once a panic function returns.
  throw LuaError(message ? message : "unprotected error in Lua");
}

int OpenLibraries(lua_State* L) {
  static const luaL_Reg libraries[] = {
      {"_G", luaopen_base},       {LUA_LOADLIBNAME, luaopen_package}, {LUA_COLIBNAME, luaopen_coroutine},
      {LUA_STRLIBNAME, luaopen_string}, {LUA_OSLIBNAME, luaopen_os},  {LUA_MATHLIBNAME, luaopen_math},
      {LUA_TABLIBNAME, luaopen_table},  {LUA_DBLIBNAME, luaopen_debug},
  };
  for (const luaL_Reg& library : libraries) {
    luaL_requiref(L, library.name, library.func, 1);
    lua_pop(L, 1);
  }
  // Has to follow the loop, since it changes the math table that luaopen_math creates.
  OpenPlatformRandom(L);

  lua_createtable(L, 0, 1);
  lua_pushglobaltable(L);
  lua_setfield(L, -2, "__index");
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kEnvironmentMetatable);
  return 0;
}

int CollectAll(lua_State* L) {
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}

int ReadOnlyWrite(lua_State* L) {
  return luaL_error(L, "attempt to modify read-only table '%s' (field '%s')", lua_tostring(L, lua_upvalueindex(1)),
                    luaL_tolstring(L, 2, nullptr));
}

int ReadOnlyPairs(lua_State* L) {
  lua_pushcfunction(L, [](lua_State* S) {
    // Pads a missing key with nil and drops extras, so lua_next finds the key on top.
    lua_settop(S, 2);
    return lua_next(S, 1) ? 2 : 0;
  });
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushnil(L);
  return 3;
}

// On success the compiled chunk stays on the stack for the caller; on failure the message is
// popped.
LuaResult Load(lua_State* L, int status) {
  if (status == LUA_OK) return {};
  LuaResult result{false, Detail::ErrorText(L, -1)};
  lua_pop(L, 1);
  return result;
}

LuaResult RunLoaded(lua_State* L, const LuaResult& loaded, const LuaTable* environment) {
  if (!loaded) return loaded;
  if (environment) {
    environment->Push(L);
    // Upvalue 1 of a loaded source chunk is its _ENV. If the function has no upvalues the table is
    // not popped, and would sit above the function to be called.
    if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
  }
  // The handler goes below the chunk.
  lua_pushcfunction(L, &Detail::Traceback);
  lua_insert(L, -2);
  return Detail::FinishProtectedCall(L, 0);
}

}  // namespace

LuaState::LuaState() : L_(luaL_newstate()) {
  if (!L_) throw LuaError("cannot create a Lua state");
  Detail::SetOpenFlag(L_, &open_);
  lua_atpanic(L_, Panic);
  lua_pushcfunction(L_, OpenLibraries);
  if (lua_pcall(L_, 0, 0, 0) != LUA_OK) {
    const std::string message = Detail::ErrorText(L_, -1);
    // The destructor does not run when the constructor throws, so the state is closed here, after
    // its message is copied.
    lua_close(L_);
    throw LuaError(message);
  }
}

LuaState::~LuaState() {
  // Protected: a script's own collector may raise an error here.
  lua_pushcfunction(L_, CollectAll);
  // Runs while the flag is still true, so references owned by collected values free their slots as
  // usual.
  lua_pcall(L_, 0, 0, 0);
  // Values finalized by the close may hold references into the state.
  *open_ = false;
  lua_close(L_);
}

LuaTable LuaState::Globals() const {
  Detail::StackRestore restore(L_);
  lua_pushglobaltable(L_);
  return LuaTable(L_, -1);
}

LuaTable LuaState::NewTable() const {
  Detail::StackRestore restore(L_);
  lua_newtable(L_);
  return LuaTable(L_, -1);
}

// A name the new table lacks is looked up in the globals, while assignments stay in the table: a
// script can call print, yet x = 1 leaves the global x alone.
LuaTable LuaState::NewEnvironment() const {
  Detail::StackRestore restore(L_);
  lua_newtable(L_);
  lua_rawgetp(L_, LUA_REGISTRYINDEX, &kEnvironmentMetatable);
  lua_setmetatable(L_, -2);
  return LuaTable(L_, -1);
}

void LuaState::RunFile(const std::string& path) {
  Detail::StackRestore restore(L_);
  LuaResult loaded = Load(L_, luaL_loadfilex(L_, path.c_str(), "bt"));
  if (!loaded) throw LuaError(loaded.error);
  Detail::CallOrThrow(L_, 0, 0);
}

void LuaState::RunString(const std::string& code, const std::string& chunkName) {
  Detail::StackRestore restore(L_);
  LuaResult loaded = Load(L_, luaL_loadbufferx(L_, code.data(), code.size(), chunkName.c_str(), "bt"));
  if (!loaded) throw LuaError(loaded.error);
  Detail::CallOrThrow(L_, 0, 0);
}

LuaResult LuaState::ProtectedRunFile(const std::string& path, const LuaTable& environment) {
  Detail::StackRestore restore(L_);
  return RunLoaded(L_, Load(L_, luaL_loadfilex(L_, path.c_str(), "bt")), &environment);
}

LuaResult LuaState::ProtectedRunString(const std::string& code, const LuaTable& environment,
                                       const std::string& chunkName) {
  Detail::StackRestore restore(L_);
  return RunLoaded(L_, Load(L_, luaL_loadbufferx(L_, code.data(), code.size(), chunkName.c_str(), "bt")),
                   &environment);
}

void LuaState::CollectGarbage() {
  Detail::StackRestore restore(L_);
  lua_pushcfunction(L_, CollectAll);
  Detail::CallOrThrow(L_, 0, 0);
}

void LuaState::NewReadOnlyTable(const char* name, const std::vector<std::pair<std::string, lua_Integer>>& values) {
  Detail::StackRestore restore(L_);
  lua_newtable(L_);  // the proxy scripts see: always empty
  lua_createtable(L_, 0, static_cast<int>(values.size()));
  for (const auto& value : values) {
    lua_pushinteger(L_, value.second);
    lua_setfield(L_, -2, value.first.c_str());
  }
  // From here the values are at table and the proxy just below, at table - 1.
  const int table = lua_gettop(L_);
  lua_createtable(L_, 0, 5);
  lua_pushvalue(L_, table);
  lua_setfield(L_, -2, "__index");
  lua_pushstring(L_, name);
  lua_pushcclosure(L_, ReadOnlyWrite, 1);
  // An empty proxy sends even existing names here: with Left = 1 in values, reading Left gives 1,
  // but assigning Left = 2 raises the error.
  lua_setfield(L_, -2, "__newindex");
  lua_pushvalue(L_, table);
  lua_pushcclosure(L_, ReadOnlyPairs, 1);
  lua_setfield(L_, -2, "__pairs");
  lua_pushboolean(L_, 0);
  lua_setfield(L_, -2, "__metatable");  // nor can its metatable be changed
  lua_setmetatable(L_, table - 1);
  lua_pushvalue(L_, table - 1);
  lua_setglobal(L_, name);
}

}  // namespace VorrelEngine::Scripting
