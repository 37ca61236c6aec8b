/*
 * Gives a contact record its first-point lookup and its one-line text form for logs and scripts.
 */
#include "collision/CollisionInfo2D.h"

#include <ostream>

namespace VorrelEngine {

Vector2 CollisionInfo2D::GetCollisionPoint() const { return points.empty() ? Vector2() : points.front(); }

std::ostream& operator<<(std::ostream& os, const CollisionInfo2D& info) {
  // Written as a number, so the stream's boolalpha setting cannot change the text.
  os << "Collided: " << (info.collided ? 1 : 0) << ", Time: " << info.time << ", Points: ";
  for (const Vector2& point : info.points) os << point << ", ";
  os << "Normal: " << info.normal << ", Impulse: " << info.impulse << ", Penatration: " << info.penetration << '\n';
  return os << std::flush;
}

}  // namespace VorrelEngine
