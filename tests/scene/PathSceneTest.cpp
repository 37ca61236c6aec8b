/*
 * Plays a small scene with a clock the test moves by hand and follows an enemy along linked
 * waypoints to the one nearest the ship. Frame stands in for the game loop, so the agent's choices
 * and movement depend on nothing but the number of calls. The clock and the collider, physics and
 * path managers are shared by the process, so they are reset around each test.
 */
#include <cmath>
#include <set>

#include "SceneFixture.h"
#include "collision/ColliderManager.h"
#include "object/BroadcastToAllObjects.h"
#include "pathfinding/PathManager.h"
#include "pathfinding/Pathfinding.h"
#include "pathfinding/Waypoint.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "scene/SceneManager.h"
#include "time/FrameRateController.h"

using namespace VorrelEngine;

namespace SceneTests {
namespace {

// A vector is stored as an array holding one object: At(4, 0) gives [{"x": 4.000000, "y":
// 0.000000}].
std::string At(float x, float y) {
  return "[{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}]";
}

// A waypoint with a trigger circle, stored with id `id` and the given neighbour ids.
std::string WaypointText(const std::string& name, float x, int id, const std::string& neighbours) {
  // Neighbours are written as ids, so a waypoint can name one that comes later in the file, as W0
  // does with 101.
  return "{\"Name\": \"" + name + "\", \"Components\": [{\"Name\": \"Transform\", \"Position\": " + At(x, 0) +
         "}, {\"Name\": \"CircleCollider2D\", \"Is Trigger\": true}, {\"Name\": \"Waypoint\", \"Waypoint ID\": " +
         std::to_string(id) + ", \"Neighbours\": [" + neighbours + "]}]}";
}

// Four waypoints in a chain along +x, the ship at the last, an enemy at the first.
class PathSceneTest : public SceneFixture {
protected:
  void SetUp() override {
    // Made before anything plays: making the process's scene manager clears the playing flag.
    SceneManager::GetSceneManager();
    SceneFixture::SetUp();
    ColliderManager::GetColliderManager()->Uninitialise();
    PhysicsManager::GetPhysicsManager()->Uninitialise();
    // The clock outlives the test and this source captures the fixture, so TearDown has to replace
    // it. Times are in nanoseconds.
    clock->SetClockSource([this] { return now; });
    clock->SetFixedStep(0.02);
    clock->SetMaxDeltaTime(0.25);
    clock->SetTimeScale(1.0);
    clock->StartFrame();
    clock->SetFixedDeltaTime(0.02);
    // A remainder left by an earlier test would otherwise count towards the first physics step
    // here.
    fixedStepAccumulator = 0.0f;
  }
  void TearDown() override {
    // The objects go first, while the managers their components use are still in place.
    SceneFixture::TearDown();
    PathManager::GetPathManager()->Uninitialise();
    PhysicsManager::GetPhysicsManager()->Uninitialise();
    ColliderManager::GetColliderManager()->Uninitialise();
    clock->SetClockSource({});
  }

  void LoadForPlay() {
    // Links are given from both ends: W1 names 100 and 102, and each of those names 101. The ship
    // at 12.2 is 0.2 from W3, and the next waypoint is 4.2 away.
    WriteScene("Level1.json", 1,
               {WaypointText("W0", 0, 100, "101"), WaypointText("W1", 4, 101, "100, 102"),
                WaypointText("W2", 8, 102, "101, 103"), WaypointText("W3", 12, 103, "102"),
                "{\"Name\": \"Ship\", \"Components\": [{\"Name\": \"Transform\", \"Position\": " + At(12.2f, 0) + "}]}",
                "{\"Name\": \"Enemy\", \"Components\": [{\"Name\": \"Transform\", \"Position\": " + At(0, 0) +
                    "}, {\"Name\": \"RigidBody\"}, {\"Name\": \"CircleCollider2D\"}, {\"Name\": \"Pathfinding\", "
                    "\"Movement Speed\": 500.0, \"Aggro Distance\": 3.0}]}"});
    LoadAssets();
    manager = std::make_shared<SceneManager>();
    manager->RequestState(SceneState::Play);
    manager->ApplyStateChange();
  }
  // One frame in the loop's order: state change, clock, physics, path manager, then the
  // "Update" broadcast.
  void Frame() {
    manager->ApplyStateChange();
    // 20 ms in nanoseconds, as long as the fixed step of 0.02 s.
    now += 20'000'000;
    clock->StartFrame();
    PhysicsManager::GetPhysicsManager()->Update();
    PathManager::GetPathManager()->Update();
    BroadcastToAllObjects(&Message::Update);
  }

  std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  std::shared_ptr<SceneManager> manager;
  std::int64_t now = 0;
};

TEST_F(PathSceneTest, TheEnemyWalksLinkByLinkToTheShipsWaypoint) {
  LoadForPlay();
  const auto enemy = Find("Enemy");
  ASSERT_NE(enemy, nullptr);
  const auto agent = enemy->GetComponent<Pathfinding>();
  ASSERT_NE(agent, nullptr);
  // The file's 3.0 is held as an unsigned whole number.
  EXPECT_EQ(agent->aggroDistance, 3u);
  const auto w3 = Find("W3")->GetComponent<Waypoint>();
  ASSERT_EQ(PathManager::GetPathManager()->GetWaypoints().size(), 4u);
  EXPECT_EQ(Find("W1")->GetComponent<Waypoint>()->neighbours.size(), 2u);

  std::vector<std::string> heading;
  // At most 600 frames of 20 ms, or 12 s of game time, so an enemy that gets stuck fails the
  // checks below instead of looping forever.
  for (int frame = 0; frame < 600 && !(agent->currentWaypoint == w3 && w3->hasPlayer); ++frame) {
    Frame();
    const auto current = agent->currentWaypoint;
    const std::string name = current ? current->GetGameObject()->GetName() : "";
    // A name is added when it differs from the last one, so W1, W1, W2 is kept as W1, W2. Turning
    // back would add a name again and fail the comparison.
    if (!name.empty() && (heading.empty() || heading.back() != name)) heading.push_back(name);
  }
  EXPECT_EQ(heading, (Lines{"W1", "W2", "W3"}));
  // Steps count the links to the ship's waypoint: none from W3, three from W0 by way of W1 and W2.
  EXPECT_EQ(w3->steps, 0);
  EXPECT_EQ(Find("W0")->GetComponent<Waypoint>()->steps, 3);

  // At the ship's waypoint the state alternates between choosing and moving, and the enemy
  // stays by it.
  std::set<int> states;
  for (int frame = 0; frame < 120; ++frame) {
    Frame();
    states.insert(agent->GetCurrentState());
  }
  // The set holds every state seen in the 120 frames, so both must occur and no third one may.
  EXPECT_EQ(states, (std::set<int>{0, 1}));
  EXPECT_EQ(agent->currentWaypoint, w3);
  // The enemy may move about W3 between x 10.5 and 13.5, but hardly at all in y, since the whole
  // chain lies on y = 0.
  EXPECT_NEAR(enemy->GetTransform()->GetPosition().x, 12.0f, 1.5f);
  EXPECT_NEAR(enemy->GetTransform()->GetPosition().y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace SceneTests
