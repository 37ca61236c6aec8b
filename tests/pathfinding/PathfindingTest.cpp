/*
 * Checks how a pathfinding agent picks a waypoint, steers towards it and notices its arrival.
 * Update first turns nextState into currentState and then acts on it, so a state set by a test or
 * by the agent itself shows one update later. Choosing stores currentWaypoint and asks for the
 * move state; moving writes the rigid body's velocity or asks for a new choice. Tests set these
 * fields directly to start in the middle of that cycle. Frame time comes from a counter in the
 * fixture, which makes the velocities exact.
 */
#include <cmath>

#include "PathFixture.h"
#include "physics/RigidBody.h"
#include "time/FrameRateController.h"

using namespace VorrelEngine;

namespace PathTests {
namespace {

// An agent with a rigid body on an object of its own; the frame clock on a clock the test sets.
class AgentTest : public PathFixture {
protected:
  void SetUp() override {
    PathFixture::SetUp();
    // The lambda captures this fixture, while the controller is shared and outlives it, so
    // TearDown has to take the source away again.
    clock->SetClockSource([this] { return now; });
    clock->SetTimeScale(1.0);
    // The counter starts at 0 for each test, so the first frame is measured against whatever time
    // the controller last saw. The second one gives a clean step of 0.02 s.
    Frame(0.02);
    Frame(0.02);
  }
  void TearDown() override {
    clock->SetClockSource({});
    clock->SetTimeScale(1.0);
    PathFixture::TearDown();
  }
  void Frame(double seconds) {
    // The counter is in nanoseconds, so 0.02 adds 20000000; rounding keeps a product just below a
    // whole number from losing one.
    now += std::llround(seconds * 1e9);
    clock->StartFrame();
  }
  // The body member refers to the body of the latest agent made with one; without a body it is
  // left as it was.
  std::shared_ptr<Pathfinding> AgentAt(Vector2 position, bool withBody = true) {
    const auto object = MakeObject("Enemy", position);
    if (withBody) {
      body = std::make_shared<RigidBody>();
      object->AddComponent(body);
    }
    auto agent = std::make_shared<Pathfinding>();
    object->AddComponent(agent);
    return agent;
  }

  std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  std::shared_ptr<RigidBody> body;
  std::int64_t now = 0;
};

struct ChoiceCase {
  std::vector<int> steps;
  int chosen;
};

// Compared as unsigned, -1 becomes the largest value, so an unreachable neighbour loses to a
// numbered one. In {3, -1, 2, 2} the first 2 wins at index 2; in {-1, -1} all are equal and index
// 0 is taken.
TEST_F(AgentTest, ChoosesTheFirstNeighbourWithFewestStepsAsUnsigned) {
  const ChoiceCase cases[] = {{{3, -1, 2, 2}, 2}, {{-1, -1}, 0}, {{-1, 4}, 1}};
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Drops the waypoints of the previous case, whose start stood on the same spot and could
    // otherwise be found as the nearest.
    paths->Uninitialise();
    const auto start = WaypointAt({0, 0});
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const auto n = WaypointAt({10.0f + static_cast<float>(i), 10});
      n->steps = c.steps[i];
      start->neighbours.push_back(n);
    }
    const auto agent = AgentAt({0.5f, 0});
    agent->Update();
    EXPECT_EQ(agent->currentWaypoint, start->neighbours[static_cast<std::size_t>(c.chosen)]);
    EXPECT_EQ(agent->nextState, MoveToWaypoint);
    EXPECT_EQ(agent->GetCurrentState(), ChooseWaypoint);
  }
}

// With no neighbours and no player mark there is nothing to choose, so the agent stays in the
// choosing state and tries again on the next update.
TEST_F(AgentTest, PlayersWaypointIsChosenItselfAndLonelyOneChangesNothing) {
  const auto alone = WaypointAt({0, 0});
  const auto agent = AgentAt({0, 0});
  agent->Update();
  EXPECT_EQ(agent->currentWaypoint, nullptr);
  EXPECT_EQ(agent->nextState, ChooseWaypoint);
  alone->hasPlayer = true;
  agent->Update();
  EXPECT_EQ(agent->currentWaypoint, alone);
  EXPECT_EQ(agent->nextState, MoveToWaypoint);
}

// The value 5 is neither the choosing nor the moving state. Update still adopts it but leaves
// waypoint and velocity alone, which lets a script run states of its own.
TEST_F(AgentTest, ScriptStateTakesEffectNextUpdateAndNeitherChoosesNorMoves) {
  const auto start = WaypointAt({0, 0});
  start->neighbours.push_back(WaypointAt({5, 0}));
  const auto agent = AgentAt({0, 0});
  body->velocity = {1, 2};
  agent->SetNextState(5);
  EXPECT_EQ(agent->GetCurrentState(), 0);
  agent->Update();
  EXPECT_EQ(agent->GetCurrentState(), 5);
  EXPECT_EQ(agent->currentWaypoint, nullptr);
  EXPECT_EQ(body->velocity.x, 1.0f);
  EXPECT_EQ(body->velocity.y, 2.0f);
}

// The missing body stops Update before it adopts the pending state. That state is not lost: the 5
// takes effect on the first update after a body is added.
TEST_F(AgentTest, WithoutRigidBodyNothingHappensUntilOneComes) {
  const auto start = WaypointAt({0, 0});
  start->neighbours.push_back(WaypointAt({5, 0}));
  const auto agent = AgentAt({0, 0}, false);
  agent->SetNextState(5);
  agent->Update();
  EXPECT_EQ(agent->GetCurrentState(), 0);
  agent->GetGameObject()->AddComponent(std::make_shared<RigidBody>());
  agent->Update();
  EXPECT_EQ(agent->GetCurrentState(), 5);
}

struct VelocityCase {
  double timeScale;
  Vector2 velocity;
};

// Velocity here is the distance for one frame, not per second: speed 2 times 0.02 s times the
// scale gives 0.04 at scale 1, 0.02 at 0.5 and 0 when time stands still.
TEST_F(AgentTest, VelocityIsThisFramesScaledDisplacement) {
  const VelocityCase cases[] = {{1.0, {0.04f, 0}}, {0.0, {0, 0}}, {0.5, {0.02f, 0}}};
  const auto waypoint = WaypointAt({10, 0});
  const auto agent = AgentAt({0, 0});
  agent->movementSpeed = 2.0f;
  for (const VelocityCase& c : cases) {
    SCOPED_TRACE(c.timeScale);
    clock->SetTimeScale(c.timeScale);
    agent->currentWaypoint = waypoint;
    agent->SetNextState(MoveToWaypoint);
    body->velocity = {7, 7};  // replaced, not added to
    agent->Update();
    EXPECT_NEAR(body->velocity.x, c.velocity.x, 1e-6);
    EXPECT_NEAR(body->velocity.y, c.velocity.y, 1e-6);
  }
}

TEST_F(AgentTest, MovingWithoutAUsableWaypointGoesBackToChoosing) {
  const auto agent = AgentAt({0, 0});
  body->velocity = {3, 0};
  agent->SetNextState(MoveToWaypoint);
  agent->Update();  // no waypoint was ever chosen
  EXPECT_EQ(agent->nextState, ChooseWaypoint);
  EXPECT_EQ(body->velocity.x, 3.0f);

  // This waypoint exists but has no object and so no transform to steer to. Both Update and a
  // direct GoToWaypoint must cope with that and leave the velocity at 3.
  agent->currentWaypoint = std::make_shared<Waypoint>();  // on no game object
  agent->SetNextState(MoveToWaypoint);
  agent->Update();
  agent->GoToWaypoint();
  EXPECT_EQ(agent->nextState, ChooseWaypoint);
  EXPECT_EQ(body->velocity.x, 3.0f);
}

// The two circles have radius 0.5 and their centres are 0.5 apart, so they overlap and the
// waypoint counts as reached. That update only asks for a new choice; the body keeps its old
// velocity until a later move replaces it.
TEST_F(AgentTest, ReachingTheWaypointAsksForANewChoiceAndKeepsVelocity) {
  const auto waypoint = WaypointAt({0.5f, 0});
  CircleOn(waypoint->GetGameObject());
  const auto agent = AgentAt({0, 0});
  CircleOn(agent->GetGameObject());
  agent->currentWaypoint = waypoint;
  agent->SetNextState(MoveToWaypoint);
  body->velocity = {3, 0};
  agent->Update();
  EXPECT_EQ(agent->GetCurrentState(), MoveToWaypoint);
  EXPECT_EQ(agent->nextState, ChooseWaypoint);
  EXPECT_EQ(body->velocity.x, 3.0f);
}

TEST_F(AgentTest, SameWaypointAndHasReachedWaypoint) {
  const auto near = WaypointAt({0, 0});
  const auto far = WaypointAt({10, 0});
  CircleOn(near->GetGameObject());
  const auto agent = AgentAt({0.2f, 0});
  CircleOn(agent->GetGameObject());

  // No player's waypoint yet.
  EXPECT_FALSE(agent->SameWaypoint());
  EXPECT_FALSE(agent->HasReachedWaypoint());

  // The agent is 0.2 from the near waypoint and 9.8 from the far one, so a mark on the far one is
  // not on the agent's own nearest waypoint.
  far->hasPlayer = true;
  EXPECT_FALSE(agent->SameWaypoint());
  EXPECT_FALSE(agent->HasReachedWaypoint());

  far->hasPlayer = false;
  near->hasPlayer = true;
  // Starting from the move state makes the side effect visible: a true HasReachedWaypoint also
  // sets nextState to choosing.
  agent->SetNextState(MoveToWaypoint);
  EXPECT_TRUE(agent->SameWaypoint());
  EXPECT_TRUE(agent->HasReachedWaypoint());
  EXPECT_EQ(agent->nextState, ChooseWaypoint);

  // An agent on no game object answers false and changes nothing.
  Pathfinding loose;
  loose.SetNextState(MoveToWaypoint);
  EXPECT_FALSE(loose.SameWaypoint());
  EXPECT_FALSE(loose.HasReachedWaypoint());
  EXPECT_EQ(loose.nextState, MoveToWaypoint);
}

// The target belongs to the shared manager, not to the agent, so a call through one agent changes
// it for the others too.
TEST_F(AgentTest, GoToTargetSetsTheManagersTarget) {
  const auto agent = AgentAt({0, 0});
  const auto ship = MakeObject("Other");
  agent->GoToTarget(ship);
  EXPECT_EQ(paths->target, ship);
}

// The copy keeps even a state value of 7, but its waypoint is null. A copy that starts out moving
// therefore goes back to choosing first.
TEST_F(AgentTest, CloneKeepsSettingsAndStatesButNoWaypoint) {
  const auto agent = AgentAt({0, 0});
  agent->movementSpeed = 4.0f;
  agent->aggroDistance = 9;
  agent->currentState = MoveToWaypoint;
  agent->nextState = static_cast<PathState>(7);
  agent->currentWaypoint = WaypointAt({1, 1});
  const auto copy = std::static_pointer_cast<Pathfinding>(agent->Clone());
  EXPECT_EQ(copy->movementSpeed, 4.0f);
  EXPECT_EQ(copy->aggroDistance, 9u);
  EXPECT_EQ(copy->currentState, MoveToWaypoint);
  EXPECT_EQ(copy->nextState, 7);
  EXPECT_EQ(copy->currentWaypoint, nullptr);
}

}  // namespace
}  // namespace PathTests
