#pragma once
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

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);
};

}  // namespace VorrelEngine
