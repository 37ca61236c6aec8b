/*
 * Puts C++ objects into Lua userdata and releases what they hold when Lua collects them. Each push
 * goes through NewBox, which writes the header and sets the metatable; the object pointer is
 * filled in last, so a null object means unfinished or collected. PushMetatable finds or creates a
 * class's pair of metatables in the registry, and FillBasicMetatables gives them the metamethods
 * defined here.
 */
#include "scripting/lua/LuaBox.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "scripting/lua/LuaGuard.h"

namespace VorrelEngine::Scripting {
namespace {

int CollectBox(lua_State* L) {
  Box* box = ToBox(L, 1);
  if (!box || box->kind == BoxKind::Dead) return 0;
  void* object = box->object;
  BoxKind kind = box->kind;
  // The box is marked dead before any destructor runs, so a second call, or one made from that
  // destructor, returns at once.
  box->object = nullptr;
  box->kind = BoxKind::Dead;
  if (kind == BoxKind::Value) {
    // A null object means construction never finished, so there is nothing to destroy.
    if (object && box->type->destroy) box->type->destroy(object);
  } else if (kind == BoxKind::Shared) {
    // NewBox constructs the owner before any object is set, so it is destroyed whether or not
    // there was one.
    static_cast<SharedBox*>(box)->owner.~shared_ptr();
  }
  return 0;
}

// Equal by identity where the classes define one, else by address.
int BoxEquals(lua_State* L) {
  Box* a = ToBox(L, 1);
  Box* b = ToBox(L, 2);
  bool equal = false;
  if (a && b && a->object && b->object) {
    std::uint64_t x = 0, y = 0;
    // With identities, both lookups must succeed; if either fails, the boxes are unequal.
    if (a->type->identity && b->type->identity)
      equal = a->type->identity(a->object, &x) && b->type->identity(b->object, &y) && x == y;
    else
      equal = a->object == b->object;
  }
  lua_pushboolean(L, equal);
  return 1;
}

int BoxToString(lua_State* L) {
  return Guarded(L, [L] {
    Box* box = ToBox(L, 1);
    if (!box || !box->object || !box->type->write) {
      lua_pushfstring(L, "%s: %p", TypeNameAt(L, 1), lua_topointer(L, 1));
      return 1;
    }
    std::ostringstream text;
    box->type->write(text, box->object);
    const std::string s = text.str();
    lua_pushlstring(L, s.data(), s.size());
    return 1;
  });
}

// One byte past the start of the TypeInfo gives a second unique registry key without extra
// storage: &type finds the table with "__gc", this address the one without.
const void* LightKey(TypeInfo& type) { return reinterpret_cast<const char*>(&type) + 1; }

void FillBasicMetatables(lua_State* L, TypeInfo& type) {
  lua_pushcfunction(L, CollectBox);
  SetMetaField(L, type, "__gc");
  lua_pushcfunction(L, BoxEquals);
  SetMetaField(L, type, "__eq");
  if (type.write) {
    lua_pushcfunction(L, BoxToString);
    SetMetaField(L, type, "__tostring");
  }
  lua_pushstring(L, type.name.c_str());
  SetMetaField(L, type, "__name");
}

void Clear(lua_State* L, int table) {
  lua_pushnil(L);
  while (lua_next(L, table)) {
    lua_pop(L, 1);
    // Setting an existing field to nil is allowed during lua_next; the key is copied because the
    // next step needs the original.
    lua_pushvalue(L, -1);
    lua_pushnil(L);
    lua_rawset(L, table);
  }
}

Box* NewBox(lua_State* L, TypeInfo& type, std::size_t size, BoxKind kind) {
  void* memory = lua_newuserdata(L, size);
  Box* box = static_cast<Box*>(memory);
  box->magic = kBoxMagic;
  box->kind = kind;
  box->type = &type;
  box->object = nullptr;
  // Built before the metatable is set, because from then on CollectBox will destroy it.
  if (kind == BoxKind::Shared) new (&static_cast<SharedBox*>(box)->owner) std::shared_ptr<void>();
  // The metatable goes on before the object, so a failure after this point
  // still reaches the collector.
  const bool collected = kind == BoxKind::Shared || (kind == BoxKind::Value && type.destroy);
  PushMetatable(L, type, collected);
  lua_setmetatable(L, -2);
  return box;
}

}  // namespace

void PushMetatable(lua_State* L, TypeInfo& type, bool collected) {
  const void* key = collected ? static_cast<const void*>(&type) : LightKey(type);
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &type);
  lua_newtable(L);
  lua_rawsetp(L, LUA_REGISTRYINDEX, LightKey(type));
  // Both tables must be registered by now: SetMetaField calls PushMetatable again and would
  // otherwise recurse without end.
  FillBasicMetatables(L, type);
  lua_rawgetp(L, LUA_REGISTRYINDEX, key);
}

void SetMetaField(lua_State* L, TypeInfo& type, const char* name) {
  PushMetatable(L, type, true);
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
  if (std::strcmp(name, "__gc") != 0) {
    PushMetatable(L, type, false);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

// The tables are emptied in place, so boxes already pushed see the new fields.
void ResetMetatables(lua_State* L, TypeInfo& type) {
  for (bool collected : {true, false}) {
    PushMetatable(L, type, collected);
    Clear(L, lua_gettop(L));
    lua_pop(L, 1);
  }
  FillBasicMetatables(L, type);
}

void* PushValueStorage(lua_State* L, TypeInfo& type, std::size_t size, std::size_t align, Box** box) {
  // Lua aligns userdata for doubles and pointers; stricter types get slack.
  const std::size_t slack = align > alignof(void*) ? align : 0;
  *box = NewBox(L, type, sizeof(Box) + slack + size, BoxKind::Value);
  void* at = reinterpret_cast<char*>(*box) + sizeof(Box);
  std::size_t space = slack + size;
  // With align 16, size 32 and a 24-byte Box on a 64-bit build, 72 bytes were requested; the
  // address moves by at most 15 bytes, within the 16 of slack.
  return std::align(align, size, at, space);
}

void PushShared(lua_State* L, TypeInfo& type, std::shared_ptr<void> owner, void* object) {
  auto* box = static_cast<SharedBox*>(NewBox(L, type, sizeof(SharedBox), BoxKind::Shared));
  box->owner = std::move(owner);
  box->object = object;
}

// The box owns nothing, so the object must be kept alive elsewhere, as KeepAlive does for results.
void PushReference(lua_State* L, TypeInfo& type, void* object) {
  NewBox(L, type, sizeof(Box), BoxKind::Reference)->object = object;
}

const char* TypeNameAt(lua_State* L, int index) {
  if (Box* box = ToBox(L, index)) return box->type->name.c_str();
  return luaL_typename(L, index);
}

void ArgTypeError(lua_State* L, int index, const char* expected) {
  luaL_argerror(L, index, lua_pushfstring(L, "%s expected, got %s", expected, TypeNameAt(L, index)));
  std::abort();  // luaL_argerror never returns
}

}  // namespace VorrelEngine::Scripting
