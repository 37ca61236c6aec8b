#pragma once
#include <cstddef>
#include <cstdint>

#include "math/Colour.h"
#include "math/Vector2.h"

namespace VorrelEngine {

constexpr std::size_t MaxDebugShapes = 1024;

// One queued debug shape. The shape shader gives `shape` and `outlined` their meaning
// (Shape.shader: shape 0 a rectangle, 1 an ellipse; outlined non-zero draws only the edge) and
// `isWorld` the space of position and size (world units, or half the target's extent).
struct DebugShape {
  Vector2 position;
  Vector2 size;
  Colour colour;  // white
  std::int32_t shape = 0;
  std::int32_t outlined = 0;
  bool isWorld = false;
};

}  // namespace VorrelEngine
