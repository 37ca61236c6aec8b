#pragma once
#include <cstddef>
#include <vector>

#include "collision/CollisionInfo2D.h"
#include "math/Vector2.h"

namespace VorrelEngine {

struct LineSegment;

// Axis-aligned bounding box. `offset` is the scene point the box is built around (a collider's
// centre): it is added to every point given to Update and picks the corners OverlapPoints
// reports. min <= max is never checked; the tests assume it.
struct AABB {
  Vector2 min;
  Vector2 max;
  Vector2 offset;

  AABB() = default;
  AABB(Vector2 minimum, Vector2 maximum, Vector2 centre) : min(minimum), max(maximum), offset(centre) {}

  // The box around points[0..count) moved by `offset`; count must be at least 1.
  void Update(const Vector2* points, std::size_t count);
  // Positive even for an inverted box.
  float Area() const;
  // Edges count as inside. Only the flag is set.
  CollisionInfo2D Contains(Vector2 point) const;
  // Touching edges count as overlap. The record carries OverlapPoints but no normal or
  // penetration: the contact resolution gets its normal from circles only.
  CollisionInfo2D TestAABB(const AABB& other) const;
  // Rejects the segment only when it lies wholly beyond one of the four boundary lines, so a
  // segment passing outside a corner still counts as touching. Only the flag is set.
  CollisionInfo2D TestLine(const LineSegment& line) const;

  // Two opposite corners of the overlap rectangle, chosen by where b's offset lies relative to
  // a's; one point when they coincide, and the single point (0, 0) when a coordinate is NaN.
  static std::vector<Vector2> OverlapPoints(const AABB& a, const AABB& b);
};

}  // namespace VorrelEngine
