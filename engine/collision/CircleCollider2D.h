#pragma once
#include "component/PlaceholderComponent.h"
#include "collision/Collider2D.h"

namespace VorrelEngine {

// Stands in for the circle collider until collision lands: made by name, copied,
// and stored with the object keys only. It fills the game object's collider slot.
class CircleCollider2D : public PlaceholderComponent<CircleCollider2D, Collider2D> {
public:
  static constexpr const char* TypeName = "CircleCollider2D";

  CircleCollider2D();
  ~CircleCollider2D() override;
};

}  // namespace VorrelEngine
