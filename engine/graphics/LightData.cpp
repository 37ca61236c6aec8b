/*
 * Fills one record of the lighting block, either with the values of an unused slot or with those
 * of a live light.
 */
#include "graphics/LightData.h"

#include "math/Colour.h"
#include "math/Vector2.h"

namespace VorrelEngine {

void LightData::SetEmpty() {
  // Saved first, because the reset below would turn the type back to 0.
  const std::int32_t keptType = type;
  *this = LightData{};
  // The defaults are white, so the colours need blacking out after the reset; alpha keeps its 1,
  // giving {0, 0, 0, 1}.
  diffuse[0] = diffuse[1] = diffuse[2] = 0.0f;
  specular[0] = specular[1] = specular[2] = 0.0f;
  type = keptType;
}

void LightData::SetLive(const Colour& diffuseColour, const Colour& specularColour, const Vector2& worldPosition,
                        const Vector2& up, float lightRadius, float lightIntensity, float lightCutOff,
                        float lightCutOffOuter, std::int32_t lightType) {
  const float diffuseValues[4] = {diffuseColour.r, diffuseColour.g, diffuseColour.b, diffuseColour.a};
  const float specularValues[4] = {specularColour.r, specularColour.g, specularColour.b, specularColour.a};
  for (int i = 0; i < 4; ++i) {
    diffuse[i] = diffuseValues[i];
    specular[i] = specularValues[i];
  }
  // A position of (3, 4) is stored as {3, 4, 1}.
  position[0] = worldPosition.x;
  position[1] = worldPosition.y;
  position[2] = 1.0f;
  direction[0] = up.x;
  direction[1] = up.y;
  direction[2] = 1.0f;
  radius = lightRadius;
  intensity = lightIntensity;
  cutOff = lightCutOff;
  cutOffOuter = lightCutOffOuter;
  type = lightType;
  active = 1;
}

}  // namespace VorrelEngine
