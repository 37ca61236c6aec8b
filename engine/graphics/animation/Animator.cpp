#include "graphics/animation/Animator.h"

namespace VorrelEngine {

Animator::Animator() : PlaceholderComponent(TypeName) {}

Animator::~Animator() = default;

}  // namespace VorrelEngine
