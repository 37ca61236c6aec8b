#include "ik/IKJoint.h"

namespace VorrelEngine {

IKJoint::IKJoint() : PlaceholderComponent(TypeName) {}

IKJoint::~IKJoint() = default;

}  // namespace VorrelEngine
