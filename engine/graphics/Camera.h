#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the camera until cameras land: made by name,
// copied, and stored with the object keys only.
class Camera : public PlaceholderComponent<Camera> {
public:
  static constexpr const char* TypeName = "Camera";

  Camera();
  ~Camera() override;
};

}  // namespace VorrelEngine
