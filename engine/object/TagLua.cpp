/*
 * Exposes Tag to Lua: scripts build tags by registered name, and their equality test compares
 * values. The bind manager must not be null.
 */
#include "object/Tag.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

void Tag::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Tag>("Tag")
      .Set("__eq", &Tag::operator==)
      .Set("GetName", &Tag::GetName)
      .Set("SetName", &Tag::SetName)
      .Set("GetValue", &Tag::GetValue)
      .Constructors<Tag(const char*)>();
}

}  // namespace VorrelEngine
