#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the light until lighting lands: made by name,
// copied, and stored with the object keys only.
class Light : public PlaceholderComponent<Light> {
public:
  static constexpr const char* TypeName = "Light";

  Light();
  ~Light() override;
};

}  // namespace VorrelEngine
