#pragma once
#include "math/Colour.h"
#include "math/Vector2.h"

namespace VorrelEngine {

// One slot of an emitter's pool.
struct Particle {
  Vector2 velocity;          // world units per second
  float acceleration = 0.0f;  // relative growth of the velocity per second
  Vector2 scale;             // drawn size; both components alike
  Vector2 position;          // world position
  float rotation = 0.0f;     // drawn rotation, degrees
  bool alive = false;
  float lifetime = 0.0f;     // seconds given at birth
  float remaining = 0.0f;    // seconds left
  float direction = 0.0f;    // direction of travel at birth, radians
  Colour startColour;
  Colour endColour;
};

}  // namespace VorrelEngine
