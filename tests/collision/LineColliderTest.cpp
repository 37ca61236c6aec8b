/*
 * Checks a line collider built from two points: the values derived at construction, its contacts
 * with the other collider kinds, its JSON reading, its attachment and its cloning. The thread
 * through the tests is which values are recomputed when. Construction derives direction, normal
 * and box from the ends; reading replaces only the ends; an update brings the box up to date; a
 * clone derives normal and box anew but takes the direction over. Most colliders here stand alone,
 * and the fixture attaches one to a game object where a transform or the list of colliders
 * matters.
 */
#include "CollisionFixture.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/LineCollider2D.h"
#include "collision/PolygonCollider2D.h"

using namespace VorrelEngine;

namespace CollisionTests {
namespace {

using LineColliderTest = CollisionFixture;

TEST_F(LineColliderTest, ConstructionSetsDirectionNormalAndBox) {
  // The direction is end minus start, (3, 4), and is not scaled to length 1. The normal is (dy,
  // -dx) divided by the length: (4, -3) / 5 = (0.8, -0.6).
  LineCollider2D line(Vector2(1, 1), Vector2(4, 5));
  EXPECT_EQ(line.GetSegment().direction, Vector2(3, 4));
  EXPECT_EQ(line.GetNormal(), Vector2(0.8f, -0.6f));
  EXPECT_EQ(line.aabb.min, Vector2(1, 1));
  EXPECT_EQ(line.aabb.max, Vector2(4, 5));
  EXPECT_FALSE(line.isUpdated);

  // With equal ends the length is 0, so the normal has to stay the zero vector instead of coming
  // from a division by zero.
  LineCollider2D point(Vector2(2, 2), Vector2(2, 2));
  EXPECT_EQ(point.GetNormal(), Vector2());
  // The squared length here is about 1e-10, so a tolerance meant to catch zero-length segments
  // could easily swallow this one and leave it without a normal.
  LineCollider2D tiny(Vector2(0, 0), Vector2(0, 1e-5f));
  // However short, a segment with length has a unit normal.
  EXPECT_NEAR(tiny.GetNormal().x, 1.0f, 1e-6);
  EXPECT_EQ(tiny.GetNormal().y, 0.0f);
}

TEST_F(LineColliderTest, UpdateIgnoresTheTransform) {
  // Position, scale and offset all differ from neutral values, so a box that used one of them
  // would not stay at (0, 0) to (2, 0).
  auto line = Attach<LineCollider2D>("Line", {100, 100}, {5, 5}, Vector2(0, 0), Vector2(2, 0));
  line->offSet = Vector2(7, 7);
  line->Update();
  EXPECT_TRUE(line->isUpdated);
  EXPECT_EQ(line->aabb.min, Vector2(0, 0));
  EXPECT_EQ(line->aabb.max, Vector2(2, 0));
}

TEST_F(LineColliderTest, ContactsByTheOtherKind) {
  struct Case {
    const char* what;
    Vector2 start;
    Vector2 end;
    // A factory and not a collider, so that each partner is attached to the fixture only when its
    // own case runs.
    std::function<std::shared_ptr<Collider2D>(LineColliderTest&)> other;
    bool collided;
  };
  const auto circleAt = [](Vector2 p, float scale) {
    return [p, scale](LineColliderTest& t) { return t.Attach<CircleCollider2D>("Other", p, {scale, scale}); };
  };
  const auto boxAt = [](Vector2 p, float scale) {
    return [p, scale](LineColliderTest& t) { return t.Attach<BoxCollider2D>("Other", p, {scale, scale}); };
  };
  // Circles are measured against the endless line: at scale 2, a centre 0.5 away hits even at x =
  // 20, beyond the end at 10, while 1.5 away misses. Boxes are measured against the segment, so
  // one ending at x = -2 misses. A point has no normal and misses a circle even at its centre.
  const std::vector<Case> cases = {
      {"a circle on the extension", {0, 0}, {10, 0}, circleAt({20, 0.5f}, 2), true},
      {"a circle off the line", {0, 0}, {10, 0}, circleAt({5, 1.5f}, 2), false},
      {"a box it crosses", {-5, 0}, {5, 0}, boxAt({0, 0}, 2), true},
      {"a box past its end", {-5, 0}, {-2, 0}, boxAt({0, 0}, 2), false},
      {"a point inside a box", {0.5f, 0.5f}, {0.5f, 0.5f}, boxAt({0, 0}, 2), true},
      {"a point at a circle's centre", {0, 0}, {0, 0}, circleAt({0, 0}, 4), false},
      {"a crossing line", {0, 0}, {2, 2},
       [](LineColliderTest& t) { return t.Attach<LineCollider2D>("Other", {0, 0}, {1, 1}, Vector2(0, 2), Vector2(2, 0)); },
       true},
      {"a parallel line", {0, 0}, {2, 0},
       [](LineColliderTest& t) { return t.Attach<LineCollider2D>("Other", {0, 0}, {1, 1}, Vector2(0, 1), Vector2(2, 1)); },
       false},
      {"a plain collider of kind LINE", {0, 0}, {2, 2},
       [](LineColliderTest& t) { return t.Attach<Collider2D>("Other", {0, 0}, {1, 1}); }, false},
      {"a polygon", {-5, 0}, {5, 0},
       [](LineColliderTest& t) { return t.Attach<PolygonCollider2D>("Other", {0, 0}, {2, 2}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A probe as the ray cast makes one: on no game object.
    auto line = std::make_shared<LineCollider2D>(c.start, c.end);
    // Both colliders are updated before the test, so that neither goes into it with an outdated
    // box.
    line->Update();
    const std::shared_ptr<Collider2D> other = c.other(*this);
    other->Update();
    const CollisionInfo2D info = line->TestStaticCollision(other);
    EXPECT_EQ(info.collided, c.collided);
    // The probe sits on no game object, so the owner is null even on a hit; only the other side
    // can be named.
    EXPECT_EQ(info.owner, nullptr);
    EXPECT_EQ(info.collidedWith, c.collided ? other->GetGameObject() : nullptr);
  }
}

TEST_F(LineColliderTest, ReadingTheSegmentKeepsTheConstructedDirectionAndNormal) {
  LineCollider2D written(Vector2(1, 2), Vector2(3, 4));
  const std::string text = WrittenKeys(written);
  EXPECT_NE(text.find("\"Line Segment\""), std::string::npos);

  // The ends differ from those in the text, so old and new values can be told apart: a recomputed
  // direction would be (2, 2), not (0, 5).
  LineCollider2D read(Vector2(0, 0), Vector2(0, 5));
  ASSERT_TRUE(ReadKeys(read, text)) << text;
  EXPECT_EQ(read.GetSegment().start, Vector2(1, 2));
  EXPECT_EQ(read.GetSegment().end, Vector2(3, 4));
  EXPECT_EQ(read.GetSegment().direction, Vector2(0, 5));
  EXPECT_EQ(read.GetNormal(), Vector2(1, 0));
  EXPECT_EQ(read.aabb.max, Vector2(0, 5)) << "until the next update";
  read.Update();
  EXPECT_EQ(read.aabb.max, Vector2(3, 4));
}

TEST_F(LineColliderTest, AMalformedSegmentIsNotTakenAndChangesNothing) {
  const std::string point = R"([{"x": 9.0, "y": 9.0}])";
  // Several values carry a valid start of (9, 9) before the part that fails, which shows that the
  // ends are stored together or not at all. The brace added below closes the inner object of one
  // cut-off value and stands where "End" needs its value in another.
  for (const std::string& value :
       {std::string("{}"), std::string("[1]"), "[{\"Middle\": " + point + "}]", std::string("[{\"Start\": 5}]"),
        "[{\"Start\": " + point + ", \"End\": 3}]", "[{\"Start\": " + point, "[{\"Start\": " + point + ", \"End\": ",
        std::string("[")}) {
    SCOPED_TRACE(value);
    LineCollider2D line(Vector2(1, 1), Vector2(2, 2));
    EXPECT_FALSE(ReadKeys(line, "{\"Line Segment\": " + value + "}"));
    EXPECT_EQ(line.GetSegment().start, Vector2(1, 1));
    EXPECT_EQ(line.GetSegment().end, Vector2(2, 2));
  }
  // An empty list is taken and changes nothing.
  LineCollider2D line(Vector2(1, 1), Vector2(2, 2));
  EXPECT_TRUE(ReadKeys(line, R"({"Line Segment": []})"));
  EXPECT_EQ(line.GetSegment().end, Vector2(2, 2));
}

TEST_F(LineColliderTest, AttachingListsItAndDetachingDropsTheTransformFirst) {
  auto line = Attach<LineCollider2D>("Line", {0, 0}, {1, 1}, Vector2(0, 0), Vector2(1, 0));
  EXPECT_EQ(Listed(), ColliderList{line});
  EXPECT_NE(line->GetShape().transform, nullptr);
  // The test's own pointer keeps the collider alive after the removal, so its shape can still be
  // looked at.
  line->GetGameObject()->RemoveComponent(std::static_pointer_cast<Component>(line));
  EXPECT_EQ(line->GetShape().transform, nullptr);
  EXPECT_TRUE(Listed().empty());
}

TEST_F(LineColliderTest, ACloneRecomputesTheNormalAndBoxFromTheDirectionAndEnds) {
  LineCollider2D line(Vector2(0, 0), Vector2(0, 5));
  // Reading leaves the source with new ends but its old direction (0, 5), the state in which
  // copied and recomputed values differ.
  ASSERT_TRUE(ReadKeys(line, R"({"Line Segment": [{"Start": [{"x": 1.0, "y": 1.0}], "End": [{"x": 3.0, "y": 2.0}]}]})"));
  const auto copy = std::dynamic_pointer_cast<LineCollider2D>(line.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetSegment().start, Vector2(1, 1));
  EXPECT_EQ(copy->GetSegment().direction, Vector2(0, 5));
  // (1, 0) follows from the copied direction (0, 5); the new ends, (2, 1) apart, would give
  // another normal.
  EXPECT_EQ(copy->GetNormal(), Vector2(1, 0));
  EXPECT_EQ(copy->aabb.min, Vector2(1, 1));
  EXPECT_EQ(copy->aabb.max, Vector2(3, 2));
  EXPECT_EQ(copy->GetShape().transform, nullptr);
}

}  // namespace
}  // namespace CollisionTests
