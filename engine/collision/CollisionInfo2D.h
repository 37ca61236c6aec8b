#pragma once
#include <iosfwd>
#include <memory>
#include <vector>

#include "math/Vector2.h"

namespace VorrelEngine {

class GameObject;
class LuaBindManager;

// The outcome of one collision test between two colliders. A default record means no contact;
// each test fills only what it knows. Copies share the two game objects and copy the points.
struct CollisionInfo2D {
  bool collided = false;
  float time = 0.0f;             // no test fills it
  std::vector<Vector2> points;   // contact points, in the order found
  Vector2 normal;                // from the other collider towards the testing one
  Vector2 impulse;               // no test fills it
  Vector2 penetration;
  std::shared_ptr<GameObject> owner;         // the testing collider's object
  std::shared_ptr<GameObject> collidedWith;  // the other collider's object

  // The first contact point, or (0, 0) when there is none.
  Vector2 GetCollisionPoint() const;

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);
};

// "Collided: 1, Time: 0, Points: (1, 2), (3.5, -4), Normal: (0, 1), Impulse: (0, 0), Penatration: (0, 0)"
// and a newline, then a flush. Every point is followed by ", ", the last one too; scripts and
// logs that match on this text rely on the spelling. The game objects are not written.
std::ostream& operator<<(std::ostream& os, const CollisionInfo2D& info);

}  // namespace VorrelEngine
