#include "physics/RigidBody.h"

namespace VorrelEngine {

RigidBody::RigidBody() : PlaceholderComponent(TypeName) {}

RigidBody::~RigidBody() = default;

}  // namespace VorrelEngine
