#include "ik/IKArm.h"

namespace VorrelEngine {

IKArm::IKArm() : PlaceholderComponent(TypeName) {}

IKArm::~IKArm() = default;

}  // namespace VorrelEngine
