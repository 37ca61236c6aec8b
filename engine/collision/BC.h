#pragma once
#include <vector>

#include "collision/CollisionInfo2D.h"
#include "math/Vector2.h"

namespace VorrelEngine {

struct AABB;

// Bounding circle: centre (x, y) and radius in scene units.
struct BC {
  float x = 0.0f;
  float y = 0.0f;
  float radius = 0.0f;

  // Touching counts. The normal points from the other circle towards this one; circles on one
  // centre get (1, 0). The points are IntersectionPoints(this, other).
  CollisionInfo2D TestBC(const BC& other) const;
  // Touching does not count. The point is the box point nearest the centre; the normal is the
  // face it lies on (x faces first), or (0, 0) when the centre is inside the box.
  CollisionInfo2D TestAABB(const AABB& box) const;

  // Where the outlines cross: two points, one for tangent circles or circles on one centre, none
  // when they are apart or one lies inside the other.
  static std::vector<Vector2> IntersectionPoints(const BC& a, const BC& b);
};

}  // namespace VorrelEngine
