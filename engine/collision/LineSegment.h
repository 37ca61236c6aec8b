#pragma once
#include "math/Vector2.h"

namespace VorrelEngine {

// A straight segment in scene units. `direction` is end − start as it was when the segment was
// laid; a line collider keeps it when only its end points are read again, and the circle test
// measures with it.
struct LineSegment {
  Vector2 start;
  Vector2 end;
  Vector2 direction;

  static LineSegment Between(Vector2 from, Vector2 to) { return {from, to, to - from}; }
};

}  // namespace VorrelEngine
