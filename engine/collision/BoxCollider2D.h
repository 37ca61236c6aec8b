#pragma once
#include "component/PlaceholderComponent.h"
#include "collision/Collider2D.h"

namespace VorrelEngine {

// Stands in for the box collider until collision lands: made by name, copied,
// and stored with the object keys only. It fills the game object's collider slot.
class BoxCollider2D : public PlaceholderComponent<BoxCollider2D, Collider2D> {
public:
  static constexpr const char* TypeName = "BoxCollider2D";

  BoxCollider2D();
  ~BoxCollider2D() override;
};

}  // namespace VorrelEngine
