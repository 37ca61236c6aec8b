#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the rigid body until physics lands: made by name,
// copied, and stored with the object keys only.
class RigidBody : public PlaceholderComponent<RigidBody> {
public:
  static constexpr const char* TypeName = "RigidBody";

  RigidBody();
  ~RigidBody() override;
};

}  // namespace VorrelEngine
