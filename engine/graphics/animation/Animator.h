#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the sprite animator until animation lands: made by name,
// copied, and stored with the object keys only.
class Animator : public PlaceholderComponent<Animator> {
public:
  static constexpr const char* TypeName = "Animator";

  Animator();
  ~Animator() override;
};

}  // namespace VorrelEngine
