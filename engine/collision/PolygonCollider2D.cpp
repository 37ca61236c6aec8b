#include "collision/PolygonCollider2D.h"

namespace VorrelEngine {

PolygonCollider2D::PolygonCollider2D() : PlaceholderComponent(TypeName) {}

PolygonCollider2D::~PolygonCollider2D() = default;

}  // namespace VorrelEngine
