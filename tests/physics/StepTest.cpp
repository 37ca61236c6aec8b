/*
 * Checks which bodies a physics step integrates and in what order they are listed. Attached bodies
 * wait in a pending list, join the live list during a frame, and are sorted by the collision pass
 * into movable, static and inactive groups. The integration walk stops at the first static or
 * inactive body, so it depends on that sort. The tests join bodies without sorting, or pause the
 * scene, to see the two parts separately.
 */
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "object/HideFlags.h"
#include "object/PlayState.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace PhysicsTests {
namespace {

// Bodies that each move 1 unit a second along x once they are integrated.
class StepTest : public PhysicsFixture {
protected:
  // With damping at 1 a step leaves the velocity at 1, so a step of 0.02 s moves the body by 0.02.
  // The body is still pending on return and joins at the next frame.
  std::shared_ptr<RigidBody> Mover(const std::string& name, BodyType type = DYNAMIC) {
    auto body = Body(name);
    body->velocity = Vector2(1.0f, 0.0f);
    body->damping = 1.0f;
    body->bodyType = type;
    return body;
  }
  static bool Moved(const std::shared_ptr<RigidBody>& body) { return body->GetTransform()->GetPosition().x > 0.0f; }
  // Needs an owner for each listed body, since it reads the name through the game object; do not
  // call it while an ownerless entry is in the list.
  std::vector<std::string> LiveOrder() const {
    std::vector<std::string> names;
    for (const auto& body : physics->GetBodies()) names.push_back(body->GetGameObject()->GetName());
    return names;
  }
  // Moves the pending bodies into the live list in attach order, without a collision pass.
  void JoinWithoutSorting() {
    physics->stepMode = true;
    playing = true;
    Frame(0.02);
    physics->stepMode = false;
  }
  // Reaches a paused scene with the playing flag on. The flag is lowered during the state change
  // and raised again only after it, because the request takes effect in ApplyStateChange.
  void EnterPauseStillPlaying() {
    auto scenes = SceneManager::GetSceneManager();
    playing = false;
    scenes->RequestState(SceneState::Pause);
    scenes->ApplyStateChange();
    playing = true;
  }
  // The scene manager is shared by the process, so a pause left behind would alter the next test's
  // steps.
  void TearDown() override {
    auto scenes = SceneManager::GetSceneManager();
    scenes->RequestState(SceneState::None);
    scenes->ApplyStateChange();
    PhysicsFixture::TearDown();
  }
};

// Attach order is Asleep, Wall, Ship, Hidden, Lift, Odd, Floor. The sort must be stable: Ship,
// Lift and Odd stay in that order, then Wall and Floor, then Asleep and Hidden.
TEST_F(StepTest, TheSortPutsMovableThenStaticThenInactiveBodiesAndKeepsAttachOrderWithinEach) {
  auto asleep = Mover("Asleep");
  asleep->SetEnabled(false);
  auto wall = Mover("Wall", STATIC);
  auto ship = Mover("Ship");
  auto hidden = Mover("Hidden");
  hidden->GetGameObject()->SetActive(false, false);
  auto lift = Mover("Lift", KINEMATIC);
  // A type outside the enum counts as movable, as it is not STATIC.
  auto odd = Mover("Odd", static_cast<BodyType>(7));
  auto floor = Mover("Floor", STATIC);
  JoinWithoutSorting();
  physics->ResolveCollisions();
  EXPECT_EQ(LiveOrder(), (std::vector<std::string>{"Ship", "Lift", "Odd", "Wall", "Floor", "Asleep", "Hidden"}));
}

TEST_F(StepTest, AStepIntegratesTheMovableBodiesOnlyAndNeverAStaticOne) {
  auto wall = Mover("Wall", STATIC);
  wall->gravity = true;
  // Placed away from the origin, so a step that wrote a zero position back to the transform would
  // be noticed.
  wall->GetTransform()->SetPosition(Vector2(3.0f, 4.0f));
  auto ship = Mover("Ship");
  auto lift = Mover("Lift", KINEMATIC);
  playing = true;
  Frame(0.02);
  EXPECT_TRUE(Moved(ship));
  EXPECT_TRUE(Moved(lift)) << "a kinematic body moves like a dynamic one";
  EXPECT_EQ(wall->GetTransform()->GetPosition(), Vector2(3.0f, 4.0f));
  EXPECT_EQ(wall->velocity, Vector2(1.0f, 0.0f)) << "no gravity, no damping: not integrated";
}

// One row of the pause test; the last field is the expected outcome, not an input.
struct PauseCase {
  const char* name;
  bool paused;
  double timeScale;
  bool collisionPassRuns;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PausedStep : public StepTest, public ::testing::WithParamInterface<PauseCase> {};

// A static body listed first stops the walk unless the collision pass sorts it behind.
TEST_P(PausedStep, SkipsTheCollisionPassOnlyWhilePausedAtATimeScaleOtherThanZero) {
  const PauseCase& c = GetParam();
  Mover("Wall", STATIC);
  auto ship = Mover("Ship");
  JoinWithoutSorting();
  // Pausing comes after the join, so the list already reads Wall, Ship when the step under test
  // begins.
  if (c.paused) EnterPauseStillPlaying();
  clock->SetTimeScale(c.timeScale);
  physics->Step(0.02f);
  EXPECT_EQ(LiveOrder(), c.collisionPassRuns ? (std::vector<std::string>{"Ship", "Wall"})
                                             : (std::vector<std::string>{"Wall", "Ship"}));
  EXPECT_EQ(ship->position.x > 0.0f, c.collisionPassRuns) << "integrated only when sorted ahead of the wall";
  EXPECT_EQ(ship->velocity, Vector2(1.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(States, PausedStep,
                         ::testing::Values(PauseCase{"Playing", false, 1.0, true},
                                           PauseCase{"PausedAtScaleOne", true, 1.0, false},
                                           PauseCase{"PausedAtScaleZero", true, 0.0, true}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST_F(StepTest, WithThePassSkippedTheWalkStopsAtTheFirstStaticOrInactiveBody) {
  auto first = Mover("First");
  auto asleep = Mover("Asleep");
  auto behind = Mover("Behind");
  JoinWithoutSorting();
  // Disabled only after joining, so it sits between the other two in the list. The joining frame
  // itself integrates nothing, or Asleep would already have moved.
  asleep->SetEnabled(false);
  EnterPauseStillPlaying();
  physics->Step(0.02f);
  EXPECT_TRUE(Moved(first));
  EXPECT_FALSE(Moved(asleep));
  EXPECT_FALSE(Moved(behind)) << "the walk breaks at the inactive body";

  // Enabled again first, so that being static is the only thing left to stop the walk here.
  asleep->SetEnabled(true);
  asleep->SetStatic();
  physics->Step(0.02f);
  EXPECT_FALSE(Moved(asleep)) << "static from the next step on";
  EXPECT_FALSE(Moved(behind));
}

TEST_F(StepTest, RefusedBodiesAreLoggedAndNeverListed) {
  auto loose = std::make_shared<RigidBody>();
  physics->AddRigidBody(loose);
  auto object = Object("Template");
  object->SetHideFlags(PrefabTemplate);
  auto templateBody = BodyOn(object);
  auto almost = Object("Almost");
  // 0x30 shares two bits with 0x31 but lacks the lowest, so the body is accepted: the refusal
  // needs the whole mask, not an overlap.
  almost->SetHideFlags(static_cast<HideFlags>(0x30));
  BodyOn(almost);
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"[SYSTEM_ERROR] Physics Error: Invalid gameobject",
                                                    "[SYSTEM_ERROR] Physics Error: Tried to add Prefab's rigidbody"}));
  ASSERT_EQ(physics->GetPendingBodies().size(), 1u) << "only the one not holding all of 0x31";
  EXPECT_EQ(physics->GetPendingBodies()[0]->GetGameObject(), almost);
}

// Detaching must also clear the pending list, otherwise the next frame would bring in a body
// without an owner.
TEST_F(StepTest, ABodyDetachedWhilePendingNeverJoins) {
  auto object = Object("Brief");
  auto body = BodyOn(object);
  object->RemoveComponent(std::static_pointer_cast<Component>(body));
  EXPECT_TRUE(physics->GetPendingBodies().empty());
  playing = true;
  Frame(0.02);
  EXPECT_TRUE(physics->GetBodies().empty());
}

TEST_F(StepTest, ABodyAttachedTwiceIsIntegratedTwiceAndItsOwnerlessEntryIsPassedOver) {
  auto body = Mover("Twice");
  auto object = body->GetGameObject();
  // Attaching has already registered the body, so this adds a second entry. Each one integrates 1
  // * 0.02, giving 0.04 in a single step.
  physics->AddRigidBody(body);
  playing = true;
  Frame(0.02);
  EXPECT_NEAR(object->GetTransform()->GetPosition().x, 0.04f, 1e-6) << "two integrations in one step";

  // Removal takes out one entry and clears the owner, so the duplicate stays listed with a null
  // game object that later steps must skip.
  object->RemoveComponent(std::static_pointer_cast<Component>(body));
  ASSERT_EQ(physics->GetBodies().size(), 1u) << "one entry left";
  EXPECT_EQ(physics->GetBodies()[0]->GetGameObject(), nullptr);
  auto other = Mover("Other");
  Frame(0.02);
  EXPECT_TRUE(Moved(other)) << "the walk goes on past the entry without a game object";
}

}  // namespace
}  // namespace PhysicsTests
