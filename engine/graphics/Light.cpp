#include "graphics/Light.h"

namespace VorrelEngine {

Light::Light() : PlaceholderComponent(TypeName) {}

Light::~Light() = default;

}  // namespace VorrelEngine
