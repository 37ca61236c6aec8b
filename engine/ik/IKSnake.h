#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the snake until inverse kinematics lands: made by name,
// copied, and stored with the object keys only.
class IKSnake : public PlaceholderComponent<IKSnake> {
public:
  static constexpr const char* TypeName = "IKSnake";

  IKSnake();
  ~IKSnake() override;
};

}  // namespace VorrelEngine
