/*
 * Checks the overlap tests between boxes, circles, segments and moving circles, mostly through
 * tables of named rows so that a failure names its case. Each test call returns a CollisionInfo2D,
 * and the checks cover the fields a pair leaves at their default as well as those it fills. Bare
 * contact is judged differently by pair: two boxes or two circles collide when they just touch,
 * while a circle must reach past the face of a box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "collision/AABB.h"
#include "collision/BC.h"
#include "collision/LineSegment.h"
#include "collision/OverlapTests.h"
#include "utilities/Debug.h"

namespace {

using VorrelEngine::AABB;
using VorrelEngine::BC;
using VorrelEngine::CollisionInfo2D;
using VorrelEngine::LineSegment;
using VorrelEngine::Vector2;
using Points = std::vector<Vector2>;

const float NaN = std::numeric_limits<float>::quiet_NaN();

// The third argument is the box's offset, set here to the midpoint. OverlapPoints compares
// offsets, so boxes built this way are compared by their centres.
AABB Box(float x0, float y0, float x1, float y1) {
  return AABB(Vector2(x0, y0), Vector2(x1, y1), Vector2(0.5f * (x0 + x1), 0.5f * (y0 + y1)));
}

TEST(AABBTest, UpdateMovesEveryPointByTheOffset) {
  AABB box;
  box.offset = Vector2(10, 20);
  const Vector2 one[] = {Vector2(1, 2)};
  box.Update(one, 1);
  EXPECT_EQ(box.min, Vector2(11, 22));
  EXPECT_EQ(box.max, Vector2(11, 22));

  // The first point is moved like the others, so it cannot stand outside the box.
  const Vector2 three[] = {Vector2(5, -1), Vector2(-2, 3), Vector2(0, 0)};
  // The lows come from different points: x from -2 + 10 = 8 and y from -1 + 20 = 19. The highs are
  // 5 + 10 = 15 and 3 + 20 = 23.
  box.Update(three, 3);
  EXPECT_EQ(box.min, Vector2(8, 19));
  EXPECT_EQ(box.max, Vector2(15, 23));
}

TEST(AABBTest, AreaAndContains) {
  EXPECT_FLOAT_EQ(Box(0, 0, 2, 3).Area(), 6.0f);
  EXPECT_FLOAT_EQ(AABB(Vector2(2, 3), Vector2(0, 0), Vector2()).Area(), 6.0f) << "inverted";

  struct Case {
    Vector2 point;
    bool inside;
  };
  const AABB box = Box(0, 0, 1, 1);
  for (const Case& c : std::vector<Case>{{{0.5f, 0.5f}, true},
                                         {{0, 0}, true},
                                         {{1, 1}, true},
                                         {{1, 0.5f}, true},
                                         {{1.0001f, 0.5f}, false},
                                         {{0.5f, -0.0001f}, false}}) {
    const CollisionInfo2D info = box.Contains(c.point);
    EXPECT_EQ(info.collided, c.inside) << c.point;
    EXPECT_TRUE(info.points.empty());
  }
}

TEST(AABBTest, BoxesCollideUpToTouchingWithTheOverlapCornersAsPoints) {
  struct Case {
    const char* what;
    AABB b;
    bool collided;
    Points points;
  };
  const AABB a = Box(0, 0, 1, 1);
  // When the two picked points coincide only one is kept, so boxes sharing just the corner (1, 1)
  // report it once. Normal and penetration stay at their defaults even on a hit.
  const std::vector<Case> cases = {
      {"sharing the right edge", Box(1, 0, 2, 1), true, {{1, 1}, {1, 0}}},
      {"sharing only a corner", Box(1, 1, 2, 2), true, {{1, 1}}},
      {"overlapping right and above", Box(0.5f, 0.5f, 1.5f, 1.5f), true, {{0.5f, 1}, {1, 0.5f}}},
      {"centred on a", Box(0.25f, 0.25f, 0.75f, 0.75f), true, {{0.75f, 1}, {0, 0.25f}}},
      {"apart on x", Box(1.01f, 0, 2, 1), false, {}},
      {"apart on y", Box(0, -2, 1, -0.01f), false, {}},
  };
  for (const Case& c : cases) {
    const CollisionInfo2D info = a.TestAABB(c.b);
    EXPECT_EQ(info.collided, c.collided) << c.what;
    EXPECT_EQ(info.points, c.points) << c.what;
    EXPECT_EQ(info.normal, Vector2()) << c.what;
    EXPECT_EQ(info.penetration, Vector2()) << c.what;
  }
}

TEST(AABBTest, OverlapPointsPickTheirRowFromTheOffsets) {
  // a spans (0,0)-(4,4) and b (1,1)-(3,3); only b's offset moves, so each row shows its corners.
  struct Case {
    const char* what;
    Vector2 bOffset;
    Points points;
  };
  // Each point takes x from one box and y from the other. Right and above gives (b.min.x, a.max.y)
  // = (1, 4) and (a.max.x, b.min.y) = (4, 1).
  const Vector2 rightAbove[] = {{1, 4}, {4, 1}};
  const Vector2 rightBelow[] = {{4, 3}, {1, 0}};
  const Vector2 leftBelow[] = {{0, 3}, {3, 0}};
  const Vector2 leftAbove[] = {{3, 4}, {0, 1}};
  // Ties fall into two rows: b at the same x and below, or at the same y and to the right, counts
  // as right and below. The other ties, the same centre included, count as left and above. A NaN
  // offset gives the single point (0, 0).
  const std::vector<Case> cases = {
      {"right and above", {3, 3}, {rightAbove[0], rightAbove[1]}},
      {"right and below", {3, 1}, {rightBelow[0], rightBelow[1]}},
      {"left and below", {1, 1}, {leftBelow[0], leftBelow[1]}},
      {"left and above", {1, 3}, {leftAbove[0], leftAbove[1]}},
      {"same x, below", {2, 1}, {rightBelow[0], rightBelow[1]}},
      {"same x, above", {2, 3}, {leftAbove[0], leftAbove[1]}},
      {"same centre", {2, 2}, {leftAbove[0], leftAbove[1]}},
      {"same y, left", {1, 2}, {leftAbove[0], leftAbove[1]}},
      {"same y, right", {3, 2}, {rightBelow[0], rightBelow[1]}},
      {"NaN offset", {NaN, 2}, {{0, 0}}},
  };
  const AABB a(Vector2(0, 0), Vector2(4, 4), Vector2(2, 2));
  for (const Case& c : cases) {
    const AABB b(Vector2(1, 1), Vector2(3, 3), c.bOffset);
    EXPECT_EQ(AABB::OverlapPoints(a, b), c.points) << c.what;
  }
  // A NaN in a box corner also gives the single default point, although both offsets are ordinary
  // numbers here.
  EXPECT_EQ(AABB::OverlapPoints(AABB(Vector2(0, NaN), Vector2(4, 4), Vector2(2, 2)), Box(1, 1, 3, 3)), Points{Vector2()});
}

TEST(AABBTest, ASegmentTouchesUnlessWhollyBeyondOneBoundaryLine) {
  struct Case {
    const char* what;
    Vector2 start;
    Vector2 end;
    bool touches;
  };
  // This is coarser than a true intersection. The segment from (-1, 0.5) to (0.5, 2) crosses x = 0
  // at y = 1.5, above the box, yet it counts as touching because it is not wholly left of, right
  // of, above or below the box. A caller must not take a hit as exact.
  const std::vector<Case> cases = {
      {"vertical, left of the box", {-1, -1}, {-1, 2}, false},
      {"vertical, through the box", {0.5f, -1}, {0.5f, 2}, true},
      {"passing above the top-left corner", {-1, 0.5f}, {0.5f, 2}, true},
      {"inside", {0.2f, 0.2f}, {0.8f, 0.8f}, true},
      {"ending short of the box", {-3, 0.5f}, {-1, 0.5f}, false},
      {"starting past the box", {2, 0.5f}, {3, 0.5f}, false},
      {"a point inside", {0.5f, 0.5f}, {0.5f, 0.5f}, true},
      {"a point outside", {2, 2}, {2, 2}, false},
  };
  const AABB box = Box(0, 0, 1, 1);
  for (const Case& c : cases) {
    const CollisionInfo2D info = box.TestLine(LineSegment::Between(c.start, c.end));
    EXPECT_EQ(info.collided, c.touches) << c.what;
    EXPECT_TRUE(info.points.empty());
  }
}

TEST(BCTest, CirclesCollideUpToTouching) {
  struct Case {
    const char* what;
    BC a;
    BC b;
    bool collided;
    Vector2 normal;
    Vector2 penetration;
    Points points;
  };
  // The normal points from b towards a, and the penetration is the normal times the sum of the
  // radii less the distance: radii 0.5 and 3 at distance 1 give 2.5 along (-1, 0). A shared centre
  // has no direction, so that row gets the normal (1, 0), no penetration and the centre as its
  // point. The smaller circle inside the larger one has no points, since the rims do not cross.
  const std::vector<Case> cases = {
      {"radii 1 and 1 at distance 2", {0, 0, 1}, {2, 0, 1}, true, {-1, 0}, {0, 0}, {{1, 0}}},
      {"the same centre", {3, 4, 1}, {3, 4, 2}, true, {1, 0}, {0, 0}, {{3, 4}}},
      {"one inside a larger one", {0, 0, 0.5f}, {1, 0, 3}, true, {-1, 0}, {-2.5f, 0}, {}},
      {"apart", {0, 0, 1}, {0, 2.01f, 1}, false, {0, 0}, {0, 0}, {}},
      {"overlapping, b above", {0, 0, 1}, {0, 1, 1}, true, {0, -1}, {0, -1}, {{-0.8660254f, 0.5f}, {0.8660254f, 0.5f}}},
  };
  for (const Case& c : cases) {
    const CollisionInfo2D info = c.a.TestBC(c.b);
    EXPECT_EQ(info.collided, c.collided) << c.what;
    EXPECT_EQ(info.normal, c.normal) << c.what;
    EXPECT_EQ(info.penetration, c.penetration) << c.what;
    // Must end the test on a mismatch, because the loop below indexes the returned points by the
    // expected count.
    ASSERT_EQ(info.points.size(), c.points.size()) << c.what;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(info.points[i].x, c.points[i].x, 1e-6) << c.what;
      EXPECT_NEAR(info.points[i].y, c.points[i].y, 1e-6) << c.what;
    }
  }
}

// Tangent circles used to give a NaN point: a.radius² − k² rounds just below zero in floats.
TEST(BCTest, TangentCirclesGiveOneFinitePoint) {
  // The centres are about 0.1414214 apart, which is also what the radii add up to. The contact
  // lies 0.1 along the diagonal, at 0.1 x 0.7071 = 0.0707 on each axis.
  const BC a{0, 0, 0.1f};
  const BC b{0.1f, 0.1f, 0.0414213613f};
  const CollisionInfo2D info = a.TestBC(b);
  ASSERT_TRUE(info.collided);
  ASSERT_FALSE(info.points.empty());
  for (const Vector2& point : info.points) {
    EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << point;
    EXPECT_NEAR(point.x, 0.0707107f, 1e-4);
    EXPECT_NEAR(point.y, 0.0707107f, 1e-4);
  }
}

TEST(BCTest, ACircleAgainstABoxIsStrictWithTheFaceNormal) {
  struct Case {
    const char* what;
    BC circle;
    bool collided;
    Vector2 normal;
    Points points;
  };
  // At (2, 0.5) the circle of radius 1 is exactly 1 away from the face at x = 1 and does not
  // collide. The reported point is the centre clamped to the box: (1.5, 1.5) becomes (1, 1), about
  // 0.707 away. A centre inside the box is its own point, and its normal is zero.
  const std::vector<Case> cases = {
      {"touching the right face", {2, 0.5f, 1}, false, {}, {}},
      {"over the right face", {1.5f, 0.5f, 1}, true, {1, 0}, {{1, 0.5f}}},
      {"over the left face", {-0.5f, 0.5f, 1}, true, {-1, 0}, {{0, 0.5f}}},
      {"over the top face", {0.5f, 1.5f, 1}, true, {0, 1}, {{0.5f, 1}}},
      {"over the bottom face", {0.5f, -0.5f, 1}, true, {0, -1}, {{0.5f, 0}}},
      {"over the top-right corner: the x face wins", {1.5f, 1.5f, 1}, true, {1, 0}, {{1, 1}}},
      {"centre inside", {0.25f, 0.75f, 0.1f}, true, {0, 0}, {{0.25f, 0.75f}}},
  };
  const AABB box = Box(0, 0, 1, 1);
  for (const Case& c : cases) {
    const CollisionInfo2D info = c.circle.TestAABB(box);
    EXPECT_EQ(info.collided, c.collided) << c.what;
    EXPECT_EQ(info.normal, c.normal) << c.what;
    EXPECT_EQ(info.points, c.points) << c.what;
    EXPECT_EQ(info.penetration, Vector2()) << c.what;
  }
}

TEST(OverlapTest, ACircleMeetsTheInfiniteLineThroughASegment) {
  struct Case {
    const char* what;
    BC circle;
    LineSegment line;
    bool collided;
  };
  // The first segment ends at x = 10, yet the circle at x = 20 hits, because only the distance to
  // the line counts. A segment of no length defines no line, so it misses even at the circle's
  // centre.
  const std::vector<Case> cases = {
      {"beyond the end, on the extension", {20, 0.5f, 1}, LineSegment::Between({0, 0}, {10, 0}), true},
      {"beside the middle, within reach", {5, -1, 1}, LineSegment::Between({0, 0}, {10, 0}), true},
      {"beside the middle, out of reach", {5, 1.01f, 1}, LineSegment::Between({0, 0}, {10, 0}), false},
      {"a segment of no length", {0, 0, 5}, LineSegment::Between({0, 0}, {0, 0}), false},
      // The stored direction measures, not the end points as they now stand.
      {"a stale direction", {0, 2, 1}, LineSegment{{0, 0}, {4, 0}, {2, 0}}, false},
      {"a stale direction, within reach", {0, 1.5f, 1}, LineSegment{{0, 0}, {4, 0}, {8, 0}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(TestCircleLine(c.circle, c.line).collided, c.collided) << c.what;
}

TEST(OverlapTest, SegmentsMeetOnlyWhenTheyShareAPoint) {
  struct Case {
    const char* what;
    LineSegment first;
    LineSegment second;
    bool collided;
  };
  const auto S = [](float x0, float y0, float x1, float y1) { return LineSegment::Between({x0, y0}, {x1, y1}); };
  // Parallel segments count as apart, even the collinear pair that shares the stretch from x = 1
  // to 2. In the fourth row the lines cross at (2, 0), but the first segment ends at x = 1.
  const std::vector<Case> cases = {
      {"crossing", S(0, 0, 2, 2), S(0, 2, 2, 0), true},
      {"T-touching", S(0, 0, 2, 0), S(1, 0, 1, 3), true},
      {"end to end", S(0, 0, 1, 1), S(1, 1, 3, 0), true},
      {"non-parallel, lines cross beyond the ends", S(0, 0, 1, 0), S(2, -1, 2, 1), false},
      {"non-parallel, disjoint", S(0, 0, 1, 1), S(3, 0, 4, -2), false},
      {"parallel", S(0, 0, 2, 0), S(0, 1, 2, 1), false},
      {"collinear and overlapping", S(0, 0, 2, 0), S(1, 0, 3, 0), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TestLineLine(c.first, c.second).collided, c.collided) << c.what;
    EXPECT_EQ(TestLineLine(c.second, c.first).collided, c.collided) << c.what << ", swapped";
  }
}

TEST(OverlapTest, SweptCirclesMeetOnlyWithinTheStep) {
  struct Case {
    const char* what;
    BC a;
    Vector2 va;
    BC b;
    Vector2 vb;
    bool collided;
  };
  // A velocity is the distance covered in the step. With radii of 1 and centres 5 apart the gap is
  // 3: closing by 4, or by 1.5 + 1.5 = 3, hits, while 2.9 misses. Circles that already overlap hit
  // when closing but not when parting.
  const std::vector<Case> cases = {
      {"closing the gap within the step", {0, 0, 1}, {4, 0}, {5, 0, 1}, {0, 0}, true},
      {"both moving, meeting at the end of the step", {0, 0, 1}, {1.5f, 0}, {5, 0, 1}, {-1.5f, 0}, true},
      {"too slow to reach", {0, 0, 1}, {2.9f, 0}, {5, 0, 1}, {0, 0}, false},
      {"moving apart", {0, 0, 1}, {-3, 0}, {5, 0, 1}, {0, 0}, false},
      {"passing by", {0, 0, 1}, {5, 0}, {3, 2.5f, 1}, {0, 0}, false},
      {"overlapping and closing", {0, 0, 1}, {1, 0}, {1, 0, 1}, {0, 0}, true},
      {"overlapping and parting", {0, 0, 1}, {-1, 0}, {1, 0, 1}, {0, 0}, false},
      {"apart and standing still", {0, 0, 1}, {0, 0}, {5, 0, 1}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    // The log is shared by all cases, so without this a miss would still see the line left by an
    // earlier hit.
    VorrelEngine::Debug::ClearHistories();
    const CollisionInfo2D info = TestSweptCircles(c.a, c.va, c.b, c.vb);
    EXPECT_EQ(info.collided, c.collided) << c.what;
    EXPECT_EQ(info.time, 0.0f) << c.what;
    EXPECT_TRUE(info.points.empty()) << c.what;
    const auto& log = VorrelEngine::Debug::GetSystemHistory();
    EXPECT_EQ(log, c.collided ? std::vector<std::string>{"[SYSTEM_DEBUG] collided"} : std::vector<std::string>{})
        << c.what;
  }
}

}  // namespace
