#include "ik/IKTentacle.h"

namespace VorrelEngine {

IKTentacle::IKTentacle() : PlaceholderComponent(TypeName) {}

IKTentacle::~IKTentacle() = default;

}  // namespace VorrelEngine
