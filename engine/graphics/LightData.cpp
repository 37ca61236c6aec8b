#include "graphics/LightData.h"

namespace VorrelEngine {

void LightData::SetEmpty() {
  const std::int32_t keptType = type;
  *this = LightData{};
  diffuse[0] = diffuse[1] = diffuse[2] = 0.0f;
  specular[0] = specular[1] = specular[2] = 0.0f;
  type = keptType;
}

}  // namespace VorrelEngine
