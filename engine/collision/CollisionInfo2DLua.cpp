#include "collision/CollisionInfo2D.h"
#include "object/GameObject.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// No base class. Its text form (with the final newline) is the script's tostring; "points" reads
// as a list indexed from 1, and the two game objects as nil while empty.
void CollisionInfo2D::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<CollisionInfo2D>("CollisionInfo2D")
      .Set("collided", &CollisionInfo2D::collided)
      .Set("time", &CollisionInfo2D::time)
      .Set("normal", &CollisionInfo2D::normal)
      .Set("impulse", &CollisionInfo2D::impulse)
      .Set("penetration", &CollisionInfo2D::penetration)
      .Set("owner", &CollisionInfo2D::owner)
      .Set("points", &CollisionInfo2D::points)
      .Set("collidedWith", &CollisionInfo2D::collidedWith)
      .Set("GetCollisionPoint", &CollisionInfo2D::GetCollisionPoint)
      .Constructors<CollisionInfo2D()>();
}

}  // namespace VorrelEngine
