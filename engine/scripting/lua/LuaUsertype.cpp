/*
 * Builds the Lua side of a registered class: a metatable holding a members table and a variables
 * table, plus closures that answer field reads and writes. A read tries the class's own members,
 * then its variables, then the bases linked for lookup; a write searches variables only, own class
 * first. BeginUsertype must run before PushUsertypeTable can hand out the two tables. The closures
 * hold those same tables, so entries added later are seen at once.
 */
#include "scripting/lua/LuaUsertype.h"

#include "scripting/lua/LuaBox.h"
#include "scripting/lua/LuaGuard.h"

namespace VorrelEngine::Scripting::Detail {
namespace {

// Looks the key at index 2 up in the class and its bases, depth first.
// Leaves the member (or a variable's value) on top and returns true, or
// leaves the stack as it was.
bool FindMember(lua_State* L, TypeInfo& type) {
  const int top = lua_gettop(L);
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &type) == LUA_TTABLE) {
    lua_rawgeti(L, -1, kMembers);
    lua_pushvalue(L, 2);
    // The metatable and members table stay below the result; IndexThunk returns 1, so Lua takes
    // only the top value.
    if (lua_rawget(L, -2) != LUA_TNIL) return true;
    lua_settop(L, top + 1);
    lua_rawgeti(L, -1, kVariables);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) == LUA_TUSERDATA) {
      auto* variable = static_cast<Variable*>(lua_touserdata(L, -1));
      lua_settop(L, top);  // the variables table still holds it
      variable->get(L, *variable);
      return true;
    }
  }
  // A base with no metatable in this state also lands here, and its own bases are still searched.
  lua_settop(L, top);
  for (const BaseLink& link : type.bases)
    if (link.lookup && FindMember(L, *link.base)) return true;
  return false;
}

Variable* FindVariable(lua_State* L, TypeInfo& type) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &type) == LUA_TTABLE) {
    lua_rawgeti(L, -1, kVariables);
    lua_pushvalue(L, 2);
    const bool found = lua_rawget(L, -2) == LUA_TUSERDATA;
    auto* variable = found ? static_cast<Variable*>(lua_touserdata(L, -1)) : nullptr;
    // The pointer outlives the pop because the variables table still references the userdata.
    lua_pop(L, 3);
    if (variable) return variable;
  } else {
    lua_pop(L, 1);
  }
  for (const BaseLink& link : type.bases)
    if (link.lookup)
      if (Variable* variable = FindVariable(L, *link.base)) return variable;
  return nullptr;
}

// Upvalues: members, variables, type. Arguments: object, key.
int IndexThunk(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(kMembers)) != LUA_TNIL) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(kVariables)) == LUA_TUSERDATA) {
    auto* variable = static_cast<Variable*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return Guarded(L, [&] { return variable->get(L, *variable); });
  }
  lua_pop(L, 1);
  auto* type = static_cast<TypeInfo*>(lua_touserdata(L, lua_upvalueindex(3)));
  // Bases are read at each access, so those declared after BeginUsertype are found as well.
  return Guarded(L, [&] {
    for (const BaseLink& link : type->bases)
      if (link.lookup && FindMember(L, *link.base)) return 1;
    lua_pushnil(L);
    return 1;
  });
}

// Upvalues: variables, type. Arguments: object, key, value.
int NewIndexThunk(lua_State* L) {
  lua_pushvalue(L, 2);
  Variable* variable = nullptr;
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TUSERDATA) variable = static_cast<Variable*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  auto* type = static_cast<TypeInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
  return Guarded(L, [&] {
    for (const BaseLink& link : type->bases) {
      // A variable of the class itself wins over one of the same name in a base.
      if (variable) break;
      if (link.lookup) variable = FindVariable(L, *link.base);
    }
    if (!variable)
      return luaL_error(L, "cannot set '%s': %s has no such member variable", luaL_tolstring(L, 2, nullptr),
                        type->name.c_str());
    return variable->set(L, *variable);
  });
}

}  // namespace

void PushMemberReference(lua_State* L, TypeInfo& type, void* member) {
  PushReference(L, type, member);
  lua_pushvalue(L, 1);
  lua_setuservalue(L, -2);
}

void BeginUsertype(lua_State* L, TypeInfo& type, const char* name) {
  type.name = name;
  // Values pushed before (or under an earlier registration) share these
  // metatables, so they are emptied and refilled rather than replaced.
  ResetMetatables(L, type);
  const int base = lua_gettop(L);
  lua_newtable(L);
  const int members = lua_gettop(L);
  lua_newtable(L);
  const int variables = lua_gettop(L);
  PushMetatable(L, type, true);
  lua_pushvalue(L, members);
  lua_rawseti(L, -2, kMembers);
  lua_pushvalue(L, variables);
  lua_rawseti(L, -2, kVariables);

  // The upvalue order matters: IndexThunk uses kMembers (1) and kVariables (2) as upvalue numbers
  // as well as metatable slots, and expects the type third.
  lua_pushvalue(L, members);
  lua_pushvalue(L, variables);
  lua_pushlightuserdata(L, &type);
  lua_pushcclosure(L, IndexThunk, 3);
  SetMetaField(L, type, "__index");
  lua_pushvalue(L, variables);
  lua_pushlightuserdata(L, &type);
  lua_pushcclosure(L, NewIndexThunk, 2);
  SetMetaField(L, type, "__newindex");

  // The global is the members table itself, so a function that a script adds to it becomes
  // readable through objects of the class.
  lua_pushvalue(L, members);
  lua_setglobal(L, name);
  lua_settop(L, base);
}

void PushUsertypeTable(lua_State* L, TypeInfo& type, UsertypeSlot slot) {
  PushMetatable(L, type);
  lua_rawgeti(L, -1, slot);
  lua_remove(L, -2);
}

bool IsReservedName(const char* name) {
  // Replacing the first two would cut objects off from IndexThunk and NewIndexThunk, so
  // Usertype::Set throws for these names.
  return std::strcmp(name, "__index") == 0 || std::strcmp(name, "__newindex") == 0 || std::strcmp(name, "__gc") == 0;
}

}  // namespace VorrelEngine::Scripting::Detail
