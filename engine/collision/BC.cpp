/*
 * Tests a circle against another circle or a box. Circle pairs are decided on squared distances;
 * the root is taken only for a hit, to get the normal and penetration, and IntersectionPoints then
 * adds the crossing points. A box is tested through its point nearest the centre, which also tells
 * the face for the normal.
 */
#include "collision/BC.h"

#include <algorithm>
#include <cmath>

#include "collision/AABB.h"

namespace VorrelEngine {

CollisionInfo2D BC::TestBC(const BC& other) const {
  CollisionInfo2D info;
  const Vector2 d(x - other.x, y - other.y);
  const float s = radius + other.radius;
  const float squared = d.x * d.x + d.y * d.y;
  info.collided = s * s >= squared;
  if (!info.collided) return info;
  // Circles on one centre have no direction to divide out, so the normal is fixed and the
  // penetration is left as it was initialised.
  if (squared == 0.0f) {
    info.normal = Vector2(1.0f, 0.0f);
  } else {
    const float dist = std::sqrt(squared);
    const Vector2 unit(d.x / dist, d.y / dist);
    info.normal = unit;
    // Radii of 2 and 2 with centres 3 apart give a penetration of length 1 along the normal.
    info.penetration = dist <= 0.0001f ? Vector2() : unit * (s - dist);
  }
  info.points = IntersectionPoints(*this, other);
  return info;
}

CollisionInfo2D BC::TestAABB(const AABB& box) const {
  CollisionInfo2D info;
  // Clamping the centre into the box gives the nearest point: for a box (0, 0)-(2, 2), centre (3,
  // 1) becomes (2, 1).
  const Vector2 c(std::max(box.min.x, std::min(x, box.max.x)), std::max(box.min.y, std::min(y, box.max.y)));
  info.collided = radius * radius > (y - c.y) * (y - c.y) + (x - c.x) * (x - c.x);
  if (!info.collided) return info;
  info.points = {c};
  // Exact comparison works because the clamp returns the bound itself. At a corner such as (2, 2)
  // both axes match and the x face wins.
  if (c.x == box.max.x) info.normal = Vector2(1.0f, 0.0f);
  else if (c.x == box.min.x) info.normal = Vector2(-1.0f, 0.0f);
  else if (c.y == box.max.y) info.normal = Vector2(0.0f, 1.0f);
  else if (c.y == box.min.y) info.normal = Vector2(0.0f, -1.0f);
  return info;
}

std::vector<Vector2> BC::IntersectionPoints(const BC& a, const BC& b) {
  const float dist = Vector2::Distance(Vector2(a.x, a.y), Vector2(b.x, b.y));
  if (dist == 0.0f) return {Vector2(a.x, a.y)};
  if (a.radius + b.radius < dist || dist < std::fabs(b.radius - a.radius)) return {};
  // k is the distance from a's centre along the centre line to the chord, and h is half the chord.
  // Radii 5 and 5 with centres 6 apart give k = 3 and h = 4: for centres (0, 0) and (6, 0), the
  // points (3, 4) and (3, -4).
  const float k = (a.radius * a.radius - b.radius * b.radius + dist * dist) / (2.0f * dist);
  // Tangent circles can round a.radius² − k² just below zero; the root of that would be NaN.
  const float h = std::sqrt(std::max(0.0f, a.radius * a.radius - k * k));
  const Vector2 u((b.x - a.x) / dist, (b.y - a.y) / dist);
  const Vector2 first(a.x + k * u.x - h * u.y, a.y + k * u.y + h * u.x);
  const Vector2 second(a.x + k * u.x + h * u.y, a.y + k * u.y - h * u.x);
  if (first == second) return {first};
  return {first, second};
}

}  // namespace VorrelEngine
