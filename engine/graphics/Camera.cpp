#include "graphics/Camera.h"

namespace VorrelEngine {

Camera::Camera() : PlaceholderComponent(TypeName) {}

Camera::~Camera() = default;

}  // namespace VorrelEngine
