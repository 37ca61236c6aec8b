/*
 * Checks the plain collision result: its first-point accessor, its copying and its text form. A
 * result holds its game objects by shared pointer and its points by value, which decides what a
 * copy shares.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "collision/CollisionInfo2D.h"
#include "object/GameObject.h"

namespace {

using VorrelEngine::CollisionInfo2D;
using VorrelEngine::GameObject;
using VorrelEngine::Vector2;

std::string Text(const CollisionInfo2D& info) {
  std::ostringstream out;
  out << info;
  return out.str();
}

TEST(CollisionInfoTest, TheCollisionPointIsTheFirstPointOrZero) {
  CollisionInfo2D info;
  EXPECT_EQ(info.GetCollisionPoint(), Vector2());
  info.points = {Vector2(1, 2), Vector2(3, 4)};
  EXPECT_EQ(info.GetCollisionPoint(), Vector2(1, 2));
}

TEST(CollisionInfoTest, ACopySharesTheObjectsAndOwnsItsPoints) {
  CollisionInfo2D info;
  info.owner = std::make_shared<GameObject>("A");
  info.collidedWith = std::make_shared<GameObject>("B");
  info.points = {Vector2(1, 1)};
  CollisionInfo2D copy = info;
  EXPECT_EQ(copy.owner, info.owner);
  EXPECT_EQ(copy.collidedWith, info.collidedWith);
  // One reference each from the original and the copy, so a kept result also keeps its objects
  // alive.
  EXPECT_EQ(info.owner.use_count(), 2);
  copy.points.push_back(Vector2(2, 2));
  copy.points[0] = Vector2(5, 5);
  EXPECT_EQ(info.points, std::vector<Vector2>{Vector2(1, 1)});
}

// Each point brings its own trailing comma, so an empty list runs straight on to "Normal:".
// Numbers use the stream's default six digits, turning 1234567 into 1.23457e+06, and the objects
// are left out.
TEST(CollisionInfoTest, TheTextFormEndsEveryPointWithACommaAndTheLineWithANewline) {
  CollisionInfo2D info;
  info.collided = true;
  info.points = {Vector2(1, 2), Vector2(3.5f, -4)};
  info.normal = Vector2(0, 1);
  info.owner = std::make_shared<GameObject>("not written");
  EXPECT_EQ(Text(info),
            "Collided: 1, Time: 0, Points: (1, 2), (3.5, -4), Normal: (0, 1), Impulse: (0, 0), Penatration: (0, 0)\n");

  CollisionInfo2D empty;
  empty.time = 0.125f;
  empty.penetration = Vector2(1e-7f, 1234567.0f);
  EXPECT_EQ(Text(empty),
            "Collided: 0, Time: 0.125, Points: Normal: (0, 0), Impulse: (0, 0), Penatration: (1e-07, 1.23457e+06)\n");
}

}  // namespace
