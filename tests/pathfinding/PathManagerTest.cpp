/*
 * Checks how the path manager numbers waypoints, searches for the nearest one, starts up, shuts
 * down and links by line of sight. The numbering tests write neighbours by hand, so they don't
 * depend on colliders; the line-of-sight tests place circles and let SetNeighbours make the links.
 * Update marks the waypoint nearest the target with hasPlayer and gives the others their link
 * count from it. All tests share one manager, which the fixture empties before and after each.
 * Creation order matters, since waypoints and colliders are listed as they are made and some
 * expected results depend on that order.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "PathFixture.h"
#include "object/GameObjectManager.h"
#include "runtime/ServiceHolders.h"
#include "time/FrameRateController.h"

using namespace VorrelEngine;

namespace PathTests {
namespace {

struct NumberingCase {
  const char* name;
  std::vector<Vector2> positions;
  std::vector<std::vector<int>> links;  // links[i]: the indices waypoint i lists, in order
  Vector2 target;
  int player;                 // the one waypoint with hasPlayer afterwards
  // A value of -1 means that no chain of links leads from the player's waypoint to this one.
  std::vector<int> steps;     // expected steps per waypoint
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const NumberingCase& c, std::ostream* out) { *out << c.name; }

class NumberingTest : public PathFixture, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(NumberingTest, MarksTheTargetsWaypointAndNumbersByShortestChain) {
  const NumberingCase& c = GetParam();
  std::vector<std::shared_ptr<Waypoint>> waypoints;
  for (Vector2 position : c.positions) waypoints.push_back(WaypointAt(position));
  // Links are written one way, just as listed, so a case can hold one-way, doubled and self links.
  for (std::size_t i = 0; i < c.links.size(); ++i)
    for (int j : c.links[i]) waypoints[i]->neighbours.push_back(waypoints[j]);
  // Stale marks and numbers from an earlier frame must not survive.
  for (const auto& waypoint : waypoints) {
    waypoint->hasPlayer = true;
    waypoint->steps = 9;
  }
  paths->target = MakeObject("Ship", c.target);

  // Numbering follows links outward from the player's waypoint. In OneWayLink that is waypoint 0,
  // which lists nothing, so waypoint 1 must go from the stale 9 to -1 even though it lists 0.
  paths->Update();

  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(waypoints[i]->hasPlayer, static_cast<int>(i) == c.player);
    EXPECT_EQ(waypoints[i]->steps, c.steps[i]);
  }
}

// In ChainBothWays the target at 3.2 is 0.2 away from waypoint 3, which gets 0; the numbers then
// grow by one per link, up to 3 at waypoint 0.
INSTANTIATE_TEST_SUITE_P(
    Graphs, NumberingTest,
    ::testing::Values(
        NumberingCase{"ChainBothWays", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1}, {0, 2}, {1, 3}, {2}}, {3.2f, 0}, 3,
                      {3, 2, 1, 0}},
        // Equal distances: the later-registered waypoint is the player's.
        NumberingCase{"EqualDistanceLaterWins", {{-1, 0}, {1, 0}}, {{1}, {0}}, {0, 0}, 1, {1, 0}},
        // 1 listed twice is numbered once; 3 is reached through 1 (two links) and 2, 4 (three).
        NumberingCase{"DuplicatesAndTwoChains",
                      {{0, 0}, {5, 0}, {0, 5}, {9, 9}, {-5, 0}},
                      {{1, 1, 2}, {3}, {4}, {}, {3}},
                      {0, 0},
                      0,
                      {0, 1, 1, 2, 2}},
        // 1 lists the player's waypoint, which does not list it back.
        NumberingCase{"OneWayLink", {{0, 0}, {4, 0}}, {{}, {0}}, {0, 0}, 0, {0, -1}},
        // Measured from the cached positions, never NaN.
        NumberingCase{"SelfLinkAndUnreachable", {{0, 0}, {2, 0}, {50, 50}}, {{0, 1}, {0}, {}}, {0.1f, 0}, 0,
                      {0, 1, -1}}),
    [](const ::testing::TestParamInfo<NumberingCase>& info) { return std::string(info.param.name); });

// When there is nothing to measure from or to, Update must return before it resets any mark or
// number, so the 7 and the true flag stay.
TEST_F(PathFixture, UpdateWithoutTargetOrWaypointChangesNothing) {
  const auto waypoint = WaypointAt({0, 0});
  waypoint->steps = 7;
  waypoint->hasPlayer = true;
  paths->Update();  // no target
  paths->target = std::make_shared<GameObject>("NoTransform");
  paths->Update();  // a target without a transform
  EXPECT_EQ(waypoint->steps, 7);
  EXPECT_TRUE(waypoint->hasPlayer);

  // This empties the manager's list, but the local pointer keeps the waypoint alive, so its steps
  // can still be checked.
  paths->Uninitialise();
  paths->target = MakeObject("Ship");
  paths->Update();  // no waypoint registered
  EXPECT_EQ(waypoint->steps, 7);
  EXPECT_EQ(paths->FindNearestWaypoint({0, 0}), nullptr);
}

// Only the transform moves to 100, not the cached position. From (1, 0) the cached distances are 1
// and 10 - 1 = 9, so the moved waypoint wins; by its transform it would be 99 away and lose.
TEST_F(PathFixture, NearestSearchUsesCachedPositionsAndSkipsNaN) {
  const auto moved = WaypointAt({0, 0});
  const auto other = WaypointAt({10, 0});
  moved->GetGameObject()->GetTransform()->SetPosition({100, 0});
  EXPECT_EQ(paths->FindNearestWaypoint({1, 0}), moved);

  // The query point is the spot where this waypoint stands, so it would win at distance 0 if its
  // cached position were still a number.
  other->cachedPosition = {std::numeric_limits<float>::quiet_NaN(), 0};
  EXPECT_EQ(paths->FindNearestWaypoint({10, 0}), moved);
}

// ComputeSteps is called directly, without the reset that Update brings: the loose waypoint, which
// no link reaches, keeps its 4. The 5000 waypoints are joined by 4999 one-way links, hence the
// last number.
TEST_F(PathFixture, ComputeStepsFollowsLongChainsWithoutResetting) {
  std::vector<std::shared_ptr<Waypoint>> chain;
  for (int i = 0; i < 5000; ++i) chain.push_back(WaypointAt({static_cast<float>(i), 0}));
  for (std::size_t i = 1; i < chain.size(); ++i) chain[i - 1]->neighbours.push_back(chain[i]);
  const auto loose = WaypointAt({-50, 0});
  loose->steps = 4;
  paths->target = MakeObject("Ship", {0, 0});
  paths->ComputeSteps();
  EXPECT_EQ(chain.front()->steps, 0);
  EXPECT_EQ(chain.back()->steps, 4999);
  EXPECT_EQ(loose->steps, 4);
}

// Gives Initialise a game-object manager to search for the ship. Objects made by Instantiate are
// not in the fixture's own list, so they have to be destroyed here, while the holder is still set.
class PathManagerLifecycleTest : public PathFixture {
protected:
  void SetUp() override {
    PathFixture::SetUp();
    gameObjectManagerHolder = objects;
  }
  void TearDown() override {
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
    gameObjectManagerHolder.reset();
    PathFixture::TearDown();
  }
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
};

// A missing ship is logged but is not a failed start: the call still returns true. The old target
// is dropped, because it lies outside the game-object manager and the search can't find it.
TEST_F(PathManagerLifecycleTest, InitialiseWithoutShipLogsAndSucceeds) {
  paths->target = MakeObject("Old");
  EXPECT_TRUE(paths->Initialise());
  EXPECT_EQ(paths->target, nullptr);
  EXPECT_EQ(SystemLog(), Logged(Lines{"Path Manager: Failed to initialise. No Target found."}));
}

TEST_F(PathManagerLifecycleTest, InitialiseFindsShipAndMarksItsWaypoint) {
  const auto ship = objects->Instantiate("Ship");
  EXPECT_TRUE(paths->Initialise());  // no waypoint yet
  EXPECT_EQ(paths->target, ship);

  // Both waypoints come after the first Initialise, so the second call has to do the marking.
  const auto far = WaypointAt({9, 0});
  const auto near = WaypointAt({1, 0});
  EXPECT_TRUE(paths->Initialise());
  EXPECT_TRUE(near->hasPlayer);
  EXPECT_FALSE(far->hasPlayer);
  EXPECT_EQ(SystemLog(), Logged(Lines{"Path Manager: Initialised Successfully.", "Path Manager: Initialised Successfully."}));
}

TEST_F(PathManagerLifecycleTest, UninitialiseDropsTargetLinksAndBothLists) {
  const auto a = WaypointAt({0, 0});
  const auto b = WaypointAt({1, 0});
  // The lists hold shared pointers, so these links form cycles, one of them from a to itself.
  // Unless Uninitialise clears the lists, the waypoints would keep each other alive.
  a->neighbours = {b, a};
  b->neighbours = {a};
  auto agent = std::make_shared<Pathfinding>();
  MakeObject("Enemy")->AddComponent(agent);
  paths->target = MakeObject("Ship");
  ASSERT_EQ(paths->GetAgents().size(), 1u);

  EXPECT_TRUE(paths->Uninitialise());
  EXPECT_EQ(paths->target, nullptr);
  EXPECT_TRUE(a->neighbours.empty());
  EXPECT_TRUE(b->neighbours.empty());
  EXPECT_TRUE(paths->GetWaypoints().empty());
  EXPECT_TRUE(paths->GetAgents().empty());
  EXPECT_EQ(SystemLog(), Logged(Lines{"Path Manager: Uninitialised Successfully."}));
}

// Neither a target nor a waypoint is set, so the timing is looked up after an update that had
// nothing to number.
TEST_F(PathFixture, UpdateTimingReachesTheFrameClock) {
  const auto clock = FrameRateController::GetFrameRateController();
  paths->Update();
  EXPECT_EQ(clock->GetTimings().count("Path Manager"), 1u);
}

// Line of sight: each waypoint object carries a circle of diameter 1 unless said otherwise.
class LineOfSightTest : public PathFixture {
protected:
  // The waypoint is registered before its circle, and calls to this and Obstacle fix the order in
  // which the colliders are listed.
  std::shared_ptr<Waypoint> Node(Vector2 position, bool collider = true) {
    const auto waypoint = WaypointAt(position);
    if (collider) CircleOn(waypoint->GetGameObject());
    return waypoint;
  }
  std::shared_ptr<CircleCollider2D> Obstacle(Vector2 position, bool trigger) {
    const auto circle = CircleOn(MakeObject("Rock", position));
    circle->isTrigger = trigger;
    return circle;
  }
  // Counts repeats as well, so a result of 1 shows both that the link exists and that it was not
  // added twice.
  static int Count(const std::shared_ptr<Waypoint>& in, const std::shared_ptr<Waypoint>& of) {
    return static_cast<int>(std::count(in->neighbours.begin(), in->neighbours.end(), of));
  }
};

TEST_F(LineOfSightTest, LinksVisibleWaypointsBothWaysOnce) {
  const auto w = Node({0, 0});
  const auto p = Node({4, 0});
  paths->SetNeighbours(w);
  EXPECT_EQ(Count(w, p), 1);
  EXPECT_EQ(Count(p, w), 1);
  paths->SetNeighbours(w);  // already linked
  EXPECT_EQ(Count(w, p), 1);
  EXPECT_EQ(Count(p, w), 1);
  // The refresh wrote p's bounding circle.
  EXPECT_FLOAT_EQ(p->GetGameObject()->GetCollider2D()->bc.x, 4.0f);
}

// The rock is listed after p but is nearer, 2 against 4, so it replaces p as the first thing hit
// and neither side gets a link.
TEST_F(LineOfSightTest, SolidObstacleInFrontBlocks) {
  const auto w = Node({0, 0});
  const auto p = Node({4, 0});
  Obstacle({2, 0}, false);
  paths->SetNeighbours(w);
  EXPECT_TRUE(w->neighbours.empty());
  EXPECT_TRUE(p->neighbours.empty());
}

// A waypoint without a collider can't be hit, so on its own it gets no link. Once another
// waypoint's circle stands at 2 on the same line, one call links w to both that one and the bare
// one at 4.
TEST_F(LineOfSightTest, WaypointWithoutColliderLinksOnlyBehindAnotherWaypoint) {
  const auto w = Node({0, 0});
  const auto bare = Node({4, 0}, false);
  paths->SetNeighbours(w);
  EXPECT_TRUE(w->neighbours.empty());

  const auto between = Node({2, 0});
  paths->SetNeighbours(w);
  EXPECT_EQ(Count(w, bare), 1);
  EXPECT_EQ(Count(w, between), 1);
}

TEST_F(LineOfSightTest, NearerTriggerShortensDistanceWithoutBlocking) {
  const auto w = Node({0, 0});
  // Listed before the trigger and farther: still the blocker. p (at 6) comes later and
  // farther than the trigger, so it is ignored.
  Obstacle({4, 0}, false);
  Obstacle({2, 0}, true);
  const auto p = Node({6, 0});
  paths->SetNeighbours(w);
  EXPECT_TRUE(w->neighbours.empty());
}

// Here p is listed first and is already the hit when the trigger at 2 comes up. The trigger
// doesn't take its place, so the link is made; had p come after the trigger, it would have been
// ignored as farther away.
TEST_F(LineOfSightTest, TriggerMetAfterTheWaypointDoesNotBlock) {
  const auto w = Node({0, 0});
  const auto p = Node({6, 0});
  Obstacle({2, 0}, true);
  paths->SetNeighbours(w);
  EXPECT_EQ(Count(w, p), 1);
  EXPECT_EQ(Count(p, w), 1);
}

}  // namespace
}  // namespace PathTests
