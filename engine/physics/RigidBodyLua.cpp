#include "physics/RigidBody.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// A body made by "new" belongs to no game object and no manager knows it. "GetVelocity" gives
// a copy: the overload listed first is the one a call takes, and "velocity" already reaches
// the stored vector itself.
void RigidBody::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<RigidBody>("RigidBody")
      .Bases<Component>()
      .Set("velocity", &RigidBody::velocity)
      .Set("force", &RigidBody::force)
      .Set("mass", &RigidBody::mass)
      .Set("angularVelocity", &RigidBody::angularVelocity)
      .Set("damping", &RigidBody::damping)
      .Set("restitution", &RigidBody::restitution)
      .Set("gravity", &RigidBody::gravity)
      .Set("ApplyForce", &RigidBody::ApplyForce)
      .Set("MinVelocity", &RigidBody::MinVelocity)
      .Set("MaxVelocity", &RigidBody::MaxVelocity)
      .Set("SetVelocity", &RigidBody::SetVelocity)
      .Set("GetVelocity", Scripting::Overloads(static_cast<Vector2 (RigidBody::*)() const>(&RigidBody::GetVelocity),
                                               static_cast<Vector2& (RigidBody::*)()>(&RigidBody::GetVelocity)))
      .Set("SetStatic", &RigidBody::SetStatic)
      .Constructors<RigidBody()>();
}

}  // namespace VorrelEngine
