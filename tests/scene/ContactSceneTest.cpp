/*
 * Flies a body through a zone that has none and checks the contact events frame by frame. SetUp
 * puts the clock on a counter the test moves by hand, so a run does not depend on real time.
 * PlayScene writes and starts the scene, and Frame advances the counter, steps physics and hands
 * back the events ContactProbe recorded. The test folds equal neighbouring frames into runs and
 * compares those.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "collision/ColliderManager.h"
#include "object/BroadcastToAllObjects.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "scene/SceneManager.h"
#include "support/ContactProbe.h"
#include "time/FrameRateController.h"

using namespace VorrelEngine;
using TestSupport::ContactProbe;

namespace SceneTests {
namespace {

// A ship flying at 5 units a second through a 2 x 2 zone without a body, loaded from a scene
// file and played; each frame of 0.02 s runs the physics update, then the "Update" broadcast.
class ContactSceneTest : public SceneFixture {
protected:
  void SetUp() override {
    // A static local is initialised once per process, so later tests do not register the probe
    // again.
    static const bool registered =
        ComponentManager::GetComponentManager()->RegisterComponent(std::make_shared<ContactProbe>());
    (void)registered;
    // Made before the test plays: making the scene manager clears the playing flag.
    SceneManager::GetSceneManager();
    SceneFixture::SetUp();
    ColliderManager::GetColliderManager()->Uninitialise();
    physics->Uninitialise();
    // The lambda holds its own shared pointer to the counter, so it reads what Frame writes and
    // does not depend on the fixture object.
    std::shared_ptr<std::int64_t> reading = now;
    clock->SetClockSource([reading] { return *reading; });
    clock->SetFixedStep(0.02);
    // Well above the 0.02 s frame, so the cap never shortens a step.
    clock->SetMaxDeltaTime(0.25);
    clock->SetTimeScale(1.0);
    clock->StartFrame();
    clock->SetFixedDeltaTime(0.02);
    // Time left over from an earlier test could add a step and shift the events by a frame.
    fixedStepAccumulator = 0.0f;
    ContactProbe::Trace().clear();
  }
  void TearDown() override {
    SceneFixture::TearDown();
    physics->Uninitialise();
    ColliderManager::GetColliderManager()->Uninitialise();
    clock->SetClockSource({});
    ContactProbe::Trace().clear();
  }

  // Only the zone's trigger flag varies. The ship's circle is never marked as a trigger, so with
  // false neither side is one, yet the same trigger events are expected.
  void PlayScene(bool zoneIsTrigger) {
    const std::string zone =
        "{\"Name\": \"Zone\", \"Components\": [{\"Name\": \"Transform\", \"Scale\": [{\"x\": 2.0, \"y\": 2.0}]}, "
        "{\"Name\": \"BoxCollider2D\", \"Is Trigger\": " + std::string(zoneIsTrigger ? "true" : "false") +
        "}, {\"Name\": \"ContactProbe\"}]}";
    const std::string ship =
        "{\"Name\": \"Ship\", \"Components\": [{\"Name\": \"Transform\", \"Position\": [{\"x\": 1.75, \"y\": 0.0}]}, "
        "{\"Name\": \"CircleCollider2D\"}, {\"Name\": \"RigidBody\", \"Velocity\": [{\"x\": -5.0, \"y\": 0.0}], "
        "\"Damping\": 1.0}, {\"Name\": \"ContactProbe\"}]}";
    WriteScene("Level1.json", 1, {zone, ship});
    LoadAssets();
    manager = std::make_shared<SceneManager>();
    manager->RequestState(SceneState::Play);
    manager->ApplyStateChange();
  }
  // The counter is in nanoseconds: 20000000 is 0.02 s, one fixed step. It must move before
  // StartFrame, which measures the frame from it.
  std::vector<std::string> Frame() {
    *now += 20000000;
    clock->StartFrame();
    physics->Update();
    BroadcastToAllObjects(&Message::Update);
    return ContactProbe::TakeTrace();
  }

  std::shared_ptr<PhysicsManager> physics = PhysicsManager::GetPhysicsManager();
  std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(0);
  std::shared_ptr<SceneManager> manager;
};

using FrameRun = std::pair<Lines, int>;  // one frame's events and how many frames in a row had them

TEST_F(ContactSceneTest, ABodyFlyingThroughAZoneWithoutABodyGetsEnterStayAndExitOnceEach) {
  for (bool zoneIsTrigger : {true, false}) {
    PlayScene(zoneIsTrigger);
    std::vector<FrameRun> runs;
    for (int frame = 0; frame < 60; ++frame) {
      Lines events = Frame();
      // Equal neighbours only raise the count, so a whole pass shrinks to five runs: nothing,
      // Enter, Stay, Exit, nothing. A repeated Enter would show as a count of 2, and a gap in the
      // Stays as extra runs.
      if (!runs.empty() && runs.back().first == events) {
        ++runs.back().second;
      } else {
        runs.emplace_back(std::move(events), 1);
      }
    }
    const std::string how = zoneIsTrigger ? "trigger zone" : "solid zone";
    ASSERT_EQ(runs.size(), 5u) << how;
    EXPECT_EQ(runs[0].first, Lines{}) << how;
    EXPECT_EQ(runs[1], FrameRun(Lines{"Ship:OnTriggerEnter Zone", "Zone:OnTriggerEnter Ship"}, 1)) << how;
    EXPECT_EQ(runs[2].first, (Lines{"Ship:OnTriggerStay Zone", "Zone:OnTriggerStay Ship"})) << how;
    // At 5 units a second a step covers 0.1, so the centre alone needs 20 steps to cross the
    // 2-unit zone, and the circle's width adds more.
    EXPECT_GT(runs[2].second, 20) << how << ": one Stay each per step while inside";
    EXPECT_EQ(runs[3], FrameRun(Lines{"Ship:OnTriggerExit Zone", "Zone:OnTriggerExit Ship"}, 1)) << how;
    EXPECT_EQ(runs[4].first, Lines{}) << how;
    EXPECT_LT(Find("Ship")->GetTransform()->GetPosition().x, -1.5f) << how << ": the zone never blocks";
    // SetUp runs once for both passes, so the loop clears up itself. Without this the first Ship
    // and Zone would still be there, under the same names, when the second scene loads.
    manager->RequestState(SceneState::None);
    manager->ApplyStateChange();
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
    ColliderManager::GetColliderManager()->Uninitialise();
    physics->Uninitialise();
  }
}

}  // namespace
}  // namespace SceneTests
