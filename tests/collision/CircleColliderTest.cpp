/*
 * Checks the circle collider from construction and reading through Update to contacts and cloning.
 * Update derives the centre, radius and both bounding volumes from the owner's transform, so a
 * radius set earlier lasts only until then. The static test compares the circles and shapes where
 * they stand, while the swept test also takes velocities from the rigid bodies on the two objects.
 * The contact tests are tables: each case builds fresh objects, updates both colliders and
 * compares the whole result.
 */
#include "CollisionFixture.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/LineCollider2D.h"
#include "collision/PolygonCollider2D.h"
#include "physics/RigidBody.h"

using namespace VorrelEngine;

namespace CollisionTests {
namespace {

using CircleColliderTest = CollisionFixture;

// The constructor fills the shape and the bounding box, 1 - 3 = -2 to 1 + 3 = 4 in x, but leaves
// the bounding circle's radius at zero.
TEST_F(CircleColliderTest, ConstructionBoundsTheGivenCircle) {
  CircleCollider2D circle(Vector2(1, 2), 3);
  EXPECT_EQ(circle.GetShape().centre, Vector2(1, 2));
  EXPECT_EQ(circle.GetShape().radius, 3.0f);
  EXPECT_EQ(circle.aabb.min, Vector2(-2, -1));
  EXPECT_EQ(circle.aabb.max, Vector2(4, 5));
  EXPECT_EQ(circle.bc.radius, 0.0f);
}

// The radius 7 that was read gives way to 1.5, half of the x scale 3 times the x size 1; the y
// product, 1 * 2, is smaller. The centre is (4, 5) + (1, -1) = (5, 4), and the bounds lie 1.5 to
// either side of it.
TEST_F(CircleColliderTest, UpdateTakesTheRadiusFromTheScalesWhateverRadiusWasRead) {
  auto circle = Attach<CircleCollider2D>("Circle", {4, 5}, {3, 1});
  ASSERT_TRUE(ReadKeys(*circle, R"({"Size": [{"x": 1.0, "y": 2.0}], "OffSet": [{"x": 1.0, "y": -1.0}], "Radius": 7.0})"));
  EXPECT_EQ(circle->GetShape().radius, 7.0f);
  EXPECT_EQ(circle->bc.radius, 0.0f) << "read, not yet updated";
  circle->Update();
  EXPECT_EQ(circle->GetShape().radius, 1.5f);
  EXPECT_EQ(circle->bc.x, 5.0f);
  EXPECT_EQ(circle->bc.y, 4.0f);
  EXPECT_EQ(circle->bc.radius, 1.5f);
  EXPECT_EQ(circle->aabb.min, Vector2(3.5f, 2.5f));
  EXPECT_EQ(circle->aabb.max, Vector2(6.5f, 5.5f));
  EXPECT_TRUE(circle->isUpdated);
  // Writing after an update stores the derived radius, so the value read earlier is lost on a
  // round trip.
  EXPECT_NE(WrittenKeys(*circle).find("\"Radius\": 1.5"), std::string::npos);
}

TEST_F(CircleColliderTest, WithoutARadiusKeyTheRadiusStaysZeroUntilTheFirstUpdate) {
  CircleCollider2D circle;
  ASSERT_TRUE(ReadKeys(circle, R"({"Name": "Loaded", "Is Trigger": true})"));
  EXPECT_EQ(circle.GetShape().radius, 0.0f);
  EXPECT_EQ(circle.bc.radius, 0.0f);
  // A whole number is a radius too.
  ASSERT_TRUE(ReadKeys(circle, R"({"Radius": 2})"));
  EXPECT_EQ(circle.GetShape().radius, 2.0f);
}

TEST_F(CircleColliderTest, TakesItsOwnersTransformAtUpdateWhenItHadNone) {
  // MakeObject would add a transform at once, so the object is built by hand and put in `made` for
  // TearDown to strip.
  auto object = std::make_shared<GameObject>("Late");
  made.push_back(object);
  auto circle = std::make_shared<CircleCollider2D>();
  object->AddComponent(std::static_pointer_cast<Collider2D>(circle));
  EXPECT_EQ(circle->GetShape().transform, nullptr);
  // With no transform on the owner, Update leaves the collider not updated. It looks for one again
  // on the next call, so a transform may be added after the collider.
  circle->Update();
  EXPECT_FALSE(circle->isUpdated) << "nothing to follow yet";
  auto transform = std::make_shared<Transform>();
  transform->SetPosition(Vector2(2, 3));
  object->AddComponent(transform);
  circle->Update();
  EXPECT_EQ(circle->GetShape().transform, transform);
  EXPECT_EQ(circle->bc.x, 2.0f);
  EXPECT_TRUE(circle->isUpdated);
}

// The normal points from the other shape towards this circle. Two circles in mere contact collide
// with zero penetration; for the one at (0, 1) the depth is 1 + 1 - 1 = 1, giving (0, -1), and the
// outlines cross at y = 0.5, x = ±sqrt(1 - 0.25). A box must overlap to collide, and it yields the
// nearest point, (0.5, 0), with penetration left at zero.
TEST_F(CircleColliderTest, ContactsByTheOtherKind) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<Collider2D>(CircleColliderTest&)> other;
    bool collided;
    Vector2 normal;
    Vector2 penetration;
    std::vector<Vector2> points;
  };
  // The circle under test: centre (0, 0), radius 1.
  const std::vector<Case> cases = {
      {"a circle touching on the right",
       [](CircleColliderTest& t) { return t.Attach<CircleCollider2D>("Other", {2, 0}, {2, 2}); }, true, {-1, 0}, {0, 0},
       {{1, 0}}},
      {"a circle overlapping above",
       [](CircleColliderTest& t) { return t.Attach<CircleCollider2D>("Other", {0, 1}, {2, 2}); }, true, {0, -1}, {0, -1},
       {{-0.8660254f, 0.5f}, {0.8660254f, 0.5f}}},
      {"a box touching", [](CircleColliderTest& t) { return t.Attach<BoxCollider2D>("Other", {2, 0}, {2, 2}); }, false,
       {}, {}, {}},
      {"a box overlapping on the right",
       [](CircleColliderTest& t) { return t.Attach<BoxCollider2D>("Other", {1.5f, 0}, {2, 2}); }, true, {-1, 0}, {},
       {{0.5f, 0}}},
      {"a line past its end", [](CircleColliderTest& t) {
         return t.Attach<LineCollider2D>("Other", {0, 0}, {1, 1}, Vector2(3, 0.5f), Vector2(6, 0.5f));
       }, true, {}, {}, {}},
      {"a polygon", [](CircleColliderTest& t) { return t.Attach<PolygonCollider2D>("Other", {0, 0}, {2, 2}); }, false, {},
       {}, {}},
      {"a plain collider of kind LINE", [](CircleColliderTest& t) { return t.Attach<Collider2D>("Other", {0, 0}, {2, 2}); },
       false, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto circle = Attach<CircleCollider2D>("Circle", {0, 0}, {2, 2});
    circle->Update();
    const std::shared_ptr<Collider2D> other = c.other(*this);
    other->Update();
    const CollisionInfo2D info = circle->TestStaticCollision(other);
    EXPECT_EQ(info.collided, c.collided);
    EXPECT_EQ(info.normal, c.normal);
    EXPECT_EQ(info.penetration, c.penetration);
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(info.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(info.points[i].x, c.points[i].x, 1e-6);
      EXPECT_NEAR(info.points[i].y, c.points[i].y, 1e-6);
    }
    EXPECT_EQ(info.owner, c.collided ? circle->GetGameObject() : nullptr);
    EXPECT_EQ(info.collidedWith, c.collided ? other->GetGameObject() : nullptr);
  }
  // The histories are not cleared between cases here, so one check after the loop covers all of
  // them.
  EXPECT_EQ(SystemLog(), Lines{}) << "a circle logs no contact";
}

TEST_F(CircleColliderTest, NoContactBeforeTheFirstUpdate) {
  auto circle = Attach<CircleCollider2D>("Circle", {0, 0}, {2, 2});
  auto other = Attach<CircleCollider2D>("Other", {0, 0}, {2, 2});
  other->Update();
  EXPECT_FALSE(circle->TestStaticCollision(other).collided);
}

// The gap between the outlines is 5 - 1 - 1 = 3. A closing speed of 4 covers it, whether one
// circle moves at 4 or both move at 2; equal velocities cancel to 0 and never close it. Without a
// body on this object there is no contact, even with the other coming in at 10, and a box is not
// swept against at all.
TEST_F(CircleColliderTest, TheSweptTestUsesTheBodiesVelocitiesAndNeedsABodyOnThisObject) {
  struct Case {
    const char* what;
    bool body;
    Vector2 velocity;
    bool otherBody;
    Vector2 otherVelocity;
    bool otherIsBox;
    bool collided;
  };
  // This circle at (0, 0), the other at (5, 0), both of radius 1.
  const std::vector<Case> cases = {
      {"closing within the step", true, {4, 0}, false, {}, false, true},
      {"both moving, meeting", true, {2, 0}, true, {-2, 0}, false, true},
      {"the other running away as fast", true, {4, 0}, true, {4, 0}, false, false},
      {"moving apart", true, {-4, 0}, false, {}, false, false},
      {"no body on this object", false, {}, true, {-10, 0}, false, false},
      {"the other a box", true, {4, 0}, false, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Debug::ClearHistories();
    auto circle = Attach<CircleCollider2D>("Circle", {0, 0}, {2, 2});
    std::shared_ptr<Collider2D> other;
    if (c.otherIsBox) other = Attach<BoxCollider2D>("Other", {5, 0}, {2, 2});
    else other = Attach<CircleCollider2D>("Other", {5, 0}, {2, 2});
    // AddComponent by name returns a general component pointer, so it is cast to reach
    // SetVelocity.
    const auto giveBody = [](const std::shared_ptr<Collider2D>& collider, Vector2 velocity) {
      auto body = std::static_pointer_cast<RigidBody>(collider->GetGameObject()->AddComponent(std::string("RigidBody")));
      body->SetVelocity(velocity);
    };
    if (c.body) giveBody(circle, c.velocity);
    if (c.otherBody) giveBody(other, c.otherVelocity);
    circle->Update();
    other->Update();
    // The static test has to fail first, which shows that a contact found below comes from the
    // motion alone.
    EXPECT_FALSE(circle->TestStaticCollision(other).collided) << "apart as they stand";
    const CollisionInfo2D info = circle->TestDynamicCollision(other);
    EXPECT_EQ(info.collided, c.collided);
    EXPECT_EQ(info.owner, c.collided ? circle->GetGameObject() : nullptr);
    EXPECT_EQ(info.collidedWith, c.collided ? other->GetGameObject() : nullptr);
    EXPECT_EQ(SystemLog(), c.collided ? Lines{"[SYSTEM_DEBUG] collided"} : Lines{});
  }
}

// The clone carries the radius 4 / 2 = 2 in both its shape and its bounding circle without an
// Update of its own.
TEST_F(CircleColliderTest, ACloneCopiesTheRadiusAndHasNoLinks) {
  auto circle = Attach<CircleCollider2D>("Circle", {0, 0}, {4, 2});
  circle->Update();
  const auto copy = std::dynamic_pointer_cast<CircleCollider2D>(circle->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetShape().radius, 2.0f);
  EXPECT_EQ(copy->GetShape().transform, nullptr);
  EXPECT_EQ(copy->GetShape().manager, nullptr);
  EXPECT_EQ(copy->bc.radius, 2.0f);
}

}  // namespace
}  // namespace CollisionTests
