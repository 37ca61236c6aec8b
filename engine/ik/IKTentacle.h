#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the tentacle until inverse kinematics lands: made by name,
// copied, and stored with the object keys only.
class IKTentacle : public PlaceholderComponent<IKTentacle> {
public:
  static constexpr const char* TypeName = "IKTentacle";

  IKTentacle();
  ~IKTentacle() override;
};

}  // namespace VorrelEngine
