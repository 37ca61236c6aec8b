#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the arm until inverse kinematics lands: made by name,
// copied, and stored with the object keys only.
class IKArm : public PlaceholderComponent<IKArm> {
public:
  static constexpr const char* TypeName = "IKArm";

  IKArm();
  ~IKArm() override;
};

}  // namespace VorrelEngine
