/*
 * Builds the inspector's field list in the order written. The inverses are not in it, so a mass
 * edited there leaves this body's inverseMass as it was.
 */
#include "physics/RigidBody.h"

namespace VorrelEngine {

MetaObject::FieldList RigidBody::GetFields() {
  return MetaObject::Fields()
      .Add("Body Type", bodyType)
      .Add("Min Velocity", MinVelocity)
      .Add("Max Velocity", MaxVelocity)
      .Add("Velocity", velocity)
      .Add("Force", force)
      .Add("Angular Velocity", angularVelocity)
      .Add("Torque", torque)
      .Add("Mass", mass)
      .Add("Damping", damping)
      .Add("Static Friction", staticFriction)
      .Add("Dynamic Friction", dynamicFriction)
      .Add("Restitution", restitution)
      .Add("Gravity", gravity);
}

}  // namespace VorrelEngine
