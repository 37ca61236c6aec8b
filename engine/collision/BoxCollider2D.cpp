#include "collision/BoxCollider2D.h"

namespace VorrelEngine {

BoxCollider2D::BoxCollider2D() : PlaceholderComponent(TypeName) {}

BoxCollider2D::~BoxCollider2D() = default;

}  // namespace VorrelEngine
