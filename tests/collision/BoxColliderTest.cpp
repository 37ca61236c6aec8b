/*
 * Checks how a box collider derives its world bounds and which contacts it reports, using
 * colliders attached to real game objects. Update combines the transform, the offset and the box's
 * own scale into the bounding box, the bounding circle and the corners. The static contact test
 * relies on that step, so the tests update both colliders before they expect a contact, and update
 * again after moving the object.
 */
#include "CollisionFixture.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/LineCollider2D.h"
#include "collision/PolygonCollider2D.h"

using namespace VorrelEngine;

namespace CollisionTests {
namespace {

using BoxColliderTest = CollisionFixture;

// The centre is (10, 10) + (1, 0) = (11, 10) and the sides are 2 and 4, so the bounds run from
// (10, 8) to (12, 12). The bounding radius is half the longer side, 4 / 2 = 2, not half the
// diagonal. Corners are relative to the centre.
TEST_F(BoxColliderTest, UpdateSpansTheScaledBoxAroundPositionPlusOffSet) {
  auto box = Attach<BoxCollider2D>("Box", {10, 10}, {2, 4});
  box->offSet = Vector2(1, 0);
  box->Update();
  EXPECT_EQ(box->aabb.min, Vector2(10, 8));
  EXPECT_EQ(box->aabb.max, Vector2(12, 12));
  EXPECT_EQ(box->aabb.offset, Vector2(11, 10));
  EXPECT_EQ(box->bc.x, 11.0f);
  EXPECT_EQ(box->bc.y, 10.0f);
  EXPECT_EQ(box->bc.radius, 2.0f);
  EXPECT_TRUE(box->isUpdated);
  const auto& corners = box->GetShape().corners;
  EXPECT_EQ(corners[0], Vector2(-1, 2)) << "top-left";
  EXPECT_EQ(corners[3], Vector2(1, -2)) << "bottom-right";
  EXPECT_EQ(box->GetAABB().max, box->aabb.max);

  // The box follows the transform at the next update.
  box->GetGameObject()->GetTransform()->SetPosition(Vector2(0, 0));
  // The two scales multiply to sides of 1 and 2 while the offset stays unscaled, so the centre is
  // (1, 0).
  box->scale = Vector2(0.5f, 0.5f);
  box->Update();
  EXPECT_EQ(box->aabb.min, Vector2(0.5f, -1));
  EXPECT_EQ(box->aabb.max, Vector2(1.5f, 1));
}

TEST_F(BoxColliderTest, StartSetsTheBoxAndCentreButNotTheRadiusNorUpdated) {
  auto box = Attach<BoxCollider2D>("Box", {3, 4}, {2, 2});
  box->Start();
  EXPECT_EQ(box->aabb.min, Vector2(2, 3));
  EXPECT_EQ(box->aabb.max, Vector2(4, 5));
  EXPECT_EQ(box->bc.x, 3.0f);
  EXPECT_EQ(box->bc.y, 4.0f);
  EXPECT_EQ(box->bc.radius, 0.0f);
  EXPECT_FALSE(box->isUpdated);
  // This box lies inside the started one and is updated, so only the missing Update on the first
  // box can explain the negative answer.
  auto other = Attach<BoxCollider2D>("Other", {3, 4}, {1, 1});
  other->Update();
  EXPECT_FALSE(box->TestStaticCollision(other).collided) << "a started box still reports nothing";
}

TEST_F(BoxColliderTest, NoContactBeforeTheFirstUpdate) {
  auto box = Attach<BoxCollider2D>("Box", {0, 0}, {1, 1});
  auto other = Attach<BoxCollider2D>("Other", {0, 0}, {1, 1});
  other->Update();
  EXPECT_FALSE(box->TestStaticCollision(other).collided);
  box->Update();
  EXPECT_TRUE(box->TestStaticCollision(other).collided);
}

// A shared edge counts against a box but not against a circle: both others placed at x = 3 reach x
// = 2, and only the box collides. Contact points are filled in for the box case alone.
TEST_F(BoxColliderTest, ContactsByTheOtherKind) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<Collider2D>(BoxColliderTest&)> other;
    bool collided;
    std::vector<Vector2> points;
    bool logged;
  };
  // The box under test spans (0,0)-(2,2).
  const std::vector<Case> cases = {
      {"a box sharing its right edge",
       [](BoxColliderTest& t) { return t.Attach<BoxCollider2D>("Other", {3, 1}, {2, 2}); }, true, {{2, 2}, {2, 0}}, true},
      {"a box apart", [](BoxColliderTest& t) { return t.Attach<BoxCollider2D>("Other", {3.1f, 1}, {2, 2}); }, false, {},
       false},
      {"a circle overlapping: the flag only",
       [](BoxColliderTest& t) { return t.Attach<CircleCollider2D>("Other", {2.5f, 1}, {2, 2}); }, true, {}, true},
      {"a circle touching the edge",
       [](BoxColliderTest& t) { return t.Attach<CircleCollider2D>("Other", {3, 1}, {2, 2}); }, false, {}, false},
      {"a line crossing", [](BoxColliderTest& t) {
         // The endpoints are world positions: the object sits at (50, 50), yet the segment still
         // crosses the box.
         return t.Attach<LineCollider2D>("Other", {50, 50}, {1, 1}, Vector2(-1, 1), Vector2(3, 1));
       }, true, {}, false},
      {"a line beside", [](BoxColliderTest& t) {
         return t.Attach<LineCollider2D>("Other", {0, 0}, {1, 1}, Vector2(-1, -1), Vector2(-1, 3));
       }, false, {}, false},
      {"a polygon on top", [](BoxColliderTest& t) { return t.Attach<PolygonCollider2D>("Other", {1, 1}, {2, 2}); }, false,
       {}, false},
      {"a plain collider of kind LINE", [](BoxColliderTest& t) { return t.Attach<Collider2D>("Other", {1, 1}, {2, 2}); },
       false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is compared exactly in each case, so lines left by the previous case must go first.
    Debug::ClearHistories();
    auto box = Attach<BoxCollider2D>("Box", {1, 1}, {2, 2});
    box->Update();
    const std::shared_ptr<Collider2D> other = c.other(*this);
    other->Update();
    const CollisionInfo2D info = box->TestStaticCollision(other);
    EXPECT_EQ(info.collided, c.collided);
    EXPECT_EQ(info.points, c.points);
    EXPECT_EQ(info.normal, Vector2());
    EXPECT_EQ(info.owner, c.collided ? box->GetGameObject() : nullptr);
    EXPECT_EQ(info.collidedWith, c.collided ? other->GetGameObject() : nullptr);
    EXPECT_EQ(SystemLog(), c.logged ? Lines{"[SYSTEM_DEBUG] Collided"} : Lines{});
  }
}

// Attaching supplies the transform the clone lacks; Update then gives a minimum of 5 - 2 / 2 = 4
// on both axes.
TEST_F(BoxColliderTest, ACloneHasNoLinksUntilItIsAttached) {
  auto box = Attach<BoxCollider2D>("Box", {1, 1}, {2, 2});
  box->Update();
  const auto copy = std::dynamic_pointer_cast<BoxCollider2D>(box->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetShape().transform, nullptr);
  EXPECT_EQ(copy->GetShape().manager, nullptr);
  EXPECT_EQ(copy->GetShape().corners, box->GetShape().corners);
  MakeObject("Copy", {5, 5}, {2, 2})->AddComponent(std::static_pointer_cast<Collider2D>(copy));
  EXPECT_NE(copy->GetShape().transform, nullptr);
  copy->Update();
  EXPECT_EQ(copy->aabb.min, Vector2(4, 4));
}

}  // namespace
}  // namespace CollisionTests
