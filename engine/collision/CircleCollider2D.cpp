#include "collision/CircleCollider2D.h"

namespace VorrelEngine {

CircleCollider2D::CircleCollider2D() : PlaceholderComponent(TypeName) {}

CircleCollider2D::~CircleCollider2D() = default;

}  // namespace VorrelEngine
