#include "collision/Collider2D.h"
#include "object/GameObject.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// "new" makes a plain collider of kind LINE that tests against nothing; scripts reach a game
// object's box or circle through "GetCollider2D", and "TestStaticCollision" runs that shape's test.
void Collider2D::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Collider2D>("Collider2D")
      .Bases<Component>()
      .Set("bc", &Collider2D::bc)
      .Set("aabb", &Collider2D::aabb)
      .Set("scale", &Collider2D::scale)
      .Set("offSet", &Collider2D::offSet)
      .Set("isTrigger", &Collider2D::isTrigger)
      .Set("CastRay", &Collider2D::CastRay)
      .Set("TestStaticCollision", &Collider2D::TestStaticCollision)
      .Constructors<Collider2D()>();
}

}  // namespace VorrelEngine
