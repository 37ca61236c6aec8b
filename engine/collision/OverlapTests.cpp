#include "collision/OverlapTests.h"

#include <cmath>

#include "utilities/Debug.h"

namespace VorrelEngine {

namespace {

// Unlike Vector2::Dot, the plain product of the vectors as they are.
float DotProduct(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

CollisionInfo2D TestCircleLine(const BC& circle, const LineSegment& line) {
  CollisionInfo2D info;
  const float length = Vector2::Magnitude(line.direction);
  if (length == 0.0f) return info;
  const Vector2 s = line.start;
  const Vector2 e = line.end;
  const float distance = ((e.y - s.y) * (circle.x - s.x) - (circle.y - s.y) * (e.x - s.x)) / length;
  info.collided = circle.radius >= std::fabs(distance);
  return info;
}

CollisionInfo2D TestLineLine(const LineSegment& first, const LineSegment& second) {
  CollisionInfo2D info;
  const Vector2 r = first.end - first.start;
  const Vector2 s = second.end - second.start;
  const float denominator = Vector2::Cross(r, s);
  if (denominator == 0.0f) return info;
  // The crossing of the two lines as fractions along each segment.
  const Vector2 between = second.start - first.start;
  const float t = Vector2::Cross(between, s) / denominator;
  const float u = Vector2::Cross(between, r) / denominator;
  info.collided = t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
  return info;
}

CollisionInfo2D TestSweptCircles(const BC& a, Vector2 velocityA, const BC& b, Vector2 velocityB) {
  CollisionInfo2D info;
  // b stands still and a moves by the relative velocity: solve |p + v t| = reach for t.
  const Vector2 p(a.x - b.x, a.y - b.y);
  const Vector2 v = velocityA - velocityB;
  const float reach = a.radius + b.radius;
  const float c = DotProduct(p, p) - reach * reach;
  const float approach = DotProduct(p, v);
  bool hit = false;
  if (c <= 0.0f) {
    hit = approach <= 0.0f;  // touching now, unless already parting
  } else if (approach < 0.0f) {
    const float speed = DotProduct(v, v);
    const float discriminant = approach * approach - speed * c;
    if (discriminant >= 0.0f) hit = (-approach - std::sqrt(discriminant)) / speed <= 1.0f;
  }
  if (!hit) return info;
  Debug::Log(System_Debug, "collided");
  info.collided = true;
  return info;
}

}  // namespace VorrelEngine

