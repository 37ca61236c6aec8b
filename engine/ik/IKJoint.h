#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the joint until inverse kinematics lands: made by name,
// copied, and stored with the object keys only.
class IKJoint : public PlaceholderComponent<IKJoint> {
public:
  static constexpr const char* TypeName = "IKJoint";

  IKJoint();
  ~IKJoint() override;
};

}  // namespace VorrelEngine
