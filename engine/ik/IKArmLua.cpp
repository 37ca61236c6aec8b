#include "ik/IKArm.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// An arm made by "new" is attached to nothing and has no joints.
void IKArm::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<IKArm>("IKArm")
      .Bases<Component>()
      .Set("handMoveSpeed", &IKArm::handMoveSpeed)
      .Set("jointTurnSpeed", &IKArm::jointTurnSpeed)
      .Set("rotateClockwise", &IKArm::rotateClockwise)
      .Set("SetTarget", &IKArm::SetTarget)
      .Constructors<IKArm()>();
}

}  // namespace VorrelEngine
