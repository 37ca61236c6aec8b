/*
 * Checks colliders as scripts use them: the record a static collision test returns, settings
 * written from Lua, and ray casts filtered by tag. The fixture lays out two overlapping boxes
 * whose contact points can be worked out by hand and sets their game objects as Lua globals.
 * Results are read through Lua expressions or from the C++ collider behind them. The collider
 * manager is shared by the process, so it is uninitialised both before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LuaBindTestSupport.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/ColliderManager.h"
#include "object/GameObject.h"
#include "object/LayerTagManager.h"
#include "object/Tag.h"
#include "transform/Transform.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

// Two game objects with updated boxes, "a" spanning (0,0)-(2,2) and "b" (1,1)-(3,3), tagged
// "Enemy", reachable from scripts as the globals "a" and "b".
class CollisionScripts : public ::testing::Test {
protected:
  void SetUp() override {
    LayerTagManager::GetLayerTagManager()->Initialise();
    ColliderManager::GetColliderManager()->Uninitialise();
    Place(a, Vector2(1, 1));
    Place(b, Vector2(2, 2));
    lua.Set("a", a);
    lua.Set("b", b);
  }
  void TearDown() override {
    // info is a global that a test chunk leaves behind, and its owner and collidedWith lead to the
    // game objects, so it has to go together with a and b.
    lua.RunString("a = nil b = nil info = nil hit = nil");
    lua.CollectGarbage();
    a->RemoveAllComponents();
    b->RemoveAllComponents();
    ColliderManager::GetColliderManager()->Uninitialise();
  }
  static void Place(const std::shared_ptr<GameObject>& object, Vector2 position) {
    auto transform = std::make_shared<Transform>();
    transform->SetPosition(position);
    // The box reaches half the scale to either side of the position: (1, 1) with scale (2, 2)
    // spans (0, 0) to (2, 2).
    transform->SetScale(Vector2(2, 2));
    object->AddComponent(transform);
    object->SetTag(Tag("Enemy"));
    auto box = std::make_shared<BoxCollider2D>();
    object->AddComponent(std::static_pointer_cast<Collider2D>(box));
    // No engine loop runs here, so the box is updated by hand, after both the transform and the
    // collider are on the object.
    box->Update();
  }

  Scripting::LuaState& lua = LuaBindTest::BoundState();
  std::shared_ptr<GameObject> a = std::make_shared<GameObject>("A");
  std::shared_ptr<GameObject> b = std::make_shared<GameObject>("B");
};

TEST_F(CollisionScripts, ATestsRecordReadsWithItsPointsFromOneAndItsObjects) {
  ASSERT_EQ(ErrorOf(lua, "info = a:GetCollider2D():TestStaticCollision(b:GetCollider2D())"), "");
  EXPECT_TRUE(Eval<bool>(lua, "info.collided"));
  // The boxes share the square (1, 1)-(2, 2), and the two points are the corners where their
  // outlines cross, (1, 2) and (2, 1).
  EXPECT_EQ(Eval<int>(lua, "#info.points"), 2);
  EXPECT_EQ(Eval<float>(lua, "info.points[1].x"), 1.0f);
  EXPECT_EQ(Eval<float>(lua, "info.points[1].y"), 2.0f);
  EXPECT_TRUE(Eval<bool>(lua, "info:GetCollisionPoint() == info.points[1]"));
  EXPECT_EQ(Eval<std::string>(lua, "info.owner:GetName()"), "A");
  EXPECT_EQ(Eval<std::string>(lua, "info.collidedWith:GetName()"), "B");
  EXPECT_EQ(Eval<std::string>(lua, "tostring(info)"),
            "Collided: 1, Time: 0, Points: (1, 2), (2, 1), Normal: (0, 0), Impulse: (0, 0), Penatration: (0, 0)\n");

  // No contact: a bare record, its objects nil.
  ASSERT_EQ(ErrorOf(lua, "info = a:GetCollider2D():TestStaticCollision(nil)"), "");
  EXPECT_FALSE(Eval<bool>(lua, "info.collided"));
  EXPECT_TRUE(Eval<bool>(lua, "info.owner == nil and info.collidedWith == nil"));
  EXPECT_EQ(Eval<int>(lua, "#info.points"), 0);
  EXPECT_EQ(Eval<std::string>(lua, "tostring(CollisionInfo2D.new())"),
            "Collided: 0, Time: 0, Points: Normal: (0, 0), Impulse: (0, 0), Penatration: (0, 0)\n");
}

// A collider made by a script has no game object or box; tested against a real box or nil it gives
// a record with collided false, not an error.
TEST_F(CollisionScripts, AScriptMadeColliderTestsAgainstNothingAndTakesNoArguments) {
  EXPECT_FALSE(Eval<bool>(lua, "Collider2D.new():TestStaticCollision(b:GetCollider2D()).collided"));
  EXPECT_FALSE(Eval<bool>(lua, "Collider2D.new():TestStaticCollision(nil).collided"));
  const std::string error = ErrorOf(lua, "Collider2D.new(1)");
  EXPECT_NE(error.find("no matching function call"), std::string::npos) << error;
}

TEST_F(CollisionScripts, SettingsWrittenByAScriptReachTheCollider) {
  // The write to offSet.x works only if Lua gets the collider's own vector; with a copy, offSet
  // would still be (0, 0) afterwards.
  ASSERT_EQ(ErrorOf(lua, R"(
    local c = a:GetCollider2D()
    c.isTrigger = true
    c.scale = Vector2.new(3, 1)
    c.offSet.x = 4
  )"),
            "");
  const auto box = a->GetCollider2D();
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->scale, Vector2(3, 1));
  EXPECT_EQ(box->offSet, Vector2(4, 0));
  // The volumes are values without members of their own; scripts can hold and hand them back.
  EXPECT_EQ(ErrorOf(lua, "local c = a:GetCollider2D() local keep = c.bc c.aabb = b:GetCollider2D().aabb"), "");
  // The minimum of b's box is (1, 1) and that of a's was (0, 0), so this value proves the
  // assignment arrived.
  EXPECT_EQ(box->aabb.min, Vector2(1, 1));
}

TEST_F(CollisionScripts, CastRayFromAScriptFindsTheTaggedObject) {
  // Along y = 1 from the left, the ray meets A's side at x = 0 before B's at x = 1.
  EXPECT_EQ(Eval<std::string>(lua, "a:GetCollider2D():CastRay(Vector2.new(-5, 1), Vector2.new(1, 0), 100, 'Enemy'):GetName()"),
            "A");
  // Heading left, the ray meets B at x = 3 before A at x = 2. A fresh collider makes the cast, so
  // the caller needs no game object.
  EXPECT_EQ(Eval<std::string>(lua, "Collider2D.new():CastRay(Vector2.new(10, 2), Vector2.new(-1, 0), 100, 'Enemy'):GetName()"),
            "B");
  // Both objects are tagged Enemy, so the ray that found A above finds nothing for Player. With
  // its direction reversed it finds nothing either, as both boxes then lie behind the start.
  EXPECT_TRUE(Eval<bool>(lua, "a:GetCollider2D():CastRay(Vector2.new(-5, 1), Vector2.new(1, 0), 100, 'Player') == nil"));
  EXPECT_TRUE(Eval<bool>(lua, "a:GetCollider2D():CastRay(Vector2.new(-5, 1), Vector2.new(-1, 0), 100, 'Enemy') == nil"));
}

}  // namespace
