#pragma once
#include "component/PlaceholderComponent.h"
#include "collision/Collider2D.h"

namespace VorrelEngine {

// Stands in for the polygon collider until collision lands: made by name, copied,
// and stored with the object keys only. It fills the game object's collider slot.
class PolygonCollider2D : public PlaceholderComponent<PolygonCollider2D, Collider2D> {
public:
  static constexpr const char* TypeName = "PolygonCollider2D";

  PolygonCollider2D();
  ~PolygonCollider2D() override;
};

}  // namespace VorrelEngine
