#include "ik/IKSnake.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// A snake made by "new" is attached to nothing and has no joints.
void IKSnake::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<IKSnake>("IKSnake")
      .Bases<Component>()
      .Set("speedBend", &IKSnake::speedBend)
      .Set("magnitudeBend", &IKSnake::magnitudeBend)
      .Set("speedTurn", &IKSnake::speedTurn)
      .Set("SetTarget", &IKSnake::SetTarget)
      .Constructors<IKSnake()>();
}

}  // namespace VorrelEngine
