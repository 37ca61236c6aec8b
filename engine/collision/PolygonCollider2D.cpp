/*
 * Builds polygon colliders and copies of them; a copy takes what CopySettingsTo hands over and
 * keeps its own empty shape, without transform or manager.
 */
#include "collision/PolygonCollider2D.h"

namespace VorrelEngine {

PolygonCollider2D::PolygonCollider2D() : Collider2D(TypeName, POLYGON) {}

PolygonCollider2D::~PolygonCollider2D() = default;

std::shared_ptr<Component> PolygonCollider2D::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<PolygonCollider2D>();
}

std::shared_ptr<Component> PolygonCollider2D::Clone() {
  auto copy = std::make_shared<PolygonCollider2D>();
  CopySettingsTo(*copy, true);
  return copy;
}

}  // namespace VorrelEngine
