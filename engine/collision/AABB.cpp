/*
 * Builds the box from points and tests it against points, boxes and segments by comparing
 * coordinates with min and max. TestAABB rejects separated boxes first and asks OverlapPoints for
 * corners only after that. The offset plays no part in whether something collides: it shifts the
 * points in Update and steers the choice of corners.
 */
#include "collision/AABB.h"

#include <algorithm>
#include <cmath>

#include "collision/LineSegment.h"

namespace VorrelEngine {

namespace {

bool HasNaN(const Vector2& v) { return std::isnan(v.x) || std::isnan(v.y); }

// Comparisons with NaN are false, so a NaN coordinate never triggers a rejection in TestAABB;
// OverlapPoints therefore has to catch it.
bool HasNaN(const AABB& box) { return HasNaN(box.min) || HasNaN(box.max) || HasNaN(box.offset); }

}  // namespace

void AABB::Update(const Vector2* points, std::size_t count) {
  // Seeding from the first point rather than from zero keeps the origin out of a box that does not
  // reach it.
  min = max = points[0] + offset;
  for (std::size_t i = 0; i < count; ++i) {
    const Vector2 q = points[i] + offset;
    min.x = std::min(q.x, min.x);
    min.y = std::min(q.y, min.y);
    max.x = std::max(q.x, max.x);
    max.y = std::max(q.y, max.y);
  }
}

float AABB::Area() const { return std::fabs((max.x - min.x) * (max.y - min.y)); }

CollisionInfo2D AABB::Contains(Vector2 point) const {
  CollisionInfo2D info;
  info.collided = min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y;
  return info;
}

CollisionInfo2D AABB::TestAABB(const AABB& other) const {
  CollisionInfo2D info;
  if (min.x > other.max.x || other.min.x > max.x || min.y > other.max.y || other.min.y > max.y) return info;
  info.collided = true;
  info.points = OverlapPoints(*this, other);
  return info;
}

CollisionInfo2D AABB::TestLine(const LineSegment& line) const {
  CollisionInfo2D info;
  const Vector2 s = line.start;
  const Vector2 d = line.end - line.start;
  // For each side, q is how far inside it the segment starts (negative when outside) and p is how
  // far the segment moves towards it. Where p is not zero, q / p is the fraction of the segment at
  // which the side's line is crossed.
  const float q[4] = {s.x - min.x, max.x - s.x, s.y - min.y, max.y - s.y};
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  // A segment is rejected when it runs parallel outside a side, would enter only after its end, or
  // had left before its start. For a box from x = 0 and a segment from x = -3 to -1, q is -3 and p
  // is -2, so the crossing at 1.5 lies past the end.
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0f && q[i] < 0.0f) return info;
    if (p[i] < 0.0f && q[i] / p[i] > 1.0f) return info;
    if (p[i] > 0.0f && q[i] / p[i] < 0.0f) return info;
  }
  info.collided = true;
  return info;
}

std::vector<Vector2> AABB::OverlapPoints(const AABB& a, const AABB& b) {
  if (HasNaN(a) || HasNaN(b)) return {Vector2()};
  const Vector2 ac = a.offset;
  const Vector2 bc = b.offset;
  // Ties: level with a counts as above when b is left or straight above or level, as below when b
  // is right or straight below.
  bool right;
  bool above;
  if (bc.x > ac.x) {
    right = true;
    above = bc.y > ac.y;
  } else if (bc.x < ac.x) {
    right = false;
    above = bc.y >= ac.y;
  } else {
    right = bc.y < ac.y;
    above = !right;
  }
  Vector2 first;
  Vector2 second;
  // Boxes (0, 0)-(2, 2) and (1, 1)-(3, 3), each with its centre as offset, give (1, 2) and (2, 1).
  if (right && above) {
    first = Vector2(b.min.x, a.max.y);
    second = Vector2(a.max.x, b.min.y);
  } else if (right) {
    first = Vector2(a.max.x, b.max.y);
    second = Vector2(b.min.x, a.min.y);
  } else if (!above) {
    first = Vector2(a.min.x, b.max.y);
    second = Vector2(b.max.x, a.min.y);
  } else {
    first = Vector2(b.max.x, a.max.y);
    second = Vector2(a.min.x, b.min.y);
  }
  // Boxes that touch at a single corner produce the same point twice.
  if (first == second) return {first};
  return {first, second};
}

}  // namespace VorrelEngine
