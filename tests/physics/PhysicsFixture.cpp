/*
 * Puts the engine's shared singletons into a known state before a test and clears them afterwards,
 * so tests can run in one process without seeing each other's bodies, clock or logs. Time comes
 * from the counter in `now`, which Frame advances before it starts a clock frame and updates
 * physics. The builder methods go through the object manager, so a body joins physics by being
 * attached to an object, as in the engine.
 */
#include "PhysicsFixture.h"

#include <cmath>

#include "object/PlayState.h"
#include "runtime/ServiceHolders.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;

namespace PhysicsTests {

void PhysicsFixture::SetUp() {
  // Made first: making the scene manager clears the playing flag.
  SceneManager::GetSceneManager();
  playing = false;
  gameObjectManagerHolder = objects;
  // The lambda keeps its own share of the counter, because the clock singleton that stores it
  // outlives this fixture.
  std::shared_ptr<std::int64_t> reading = now;
  clock->SetClockSource([reading] { return *reading; });
  clock->SetFixedStep(0.02);
  clock->SetMaxDeltaTime(0.25);
  clock->SetTimeScale(1.0);
  clock->StartFrame();
  clock->SetFixedDeltaTime(0.02);
  clock->SetFixedRunTime(0.0);
  clock->SetFixedUnscaledRunTime(0.0);
  fixedStepAccumulator = 0.0f;
  physics->Uninitialise();
  Debug::ClearHistories();
}

void PhysicsFixture::TearDown() {
  playing = false;
  objects->DestroyAllExcept(0);
  objects->FlushDestroyed();
  gameObjectManagerHolder.reset();
  physics->Uninitialise();
  clock->SetClockSource({});
  clock->SetTimeScale(1.0);
  Debug::ClearHistories();
}

void PhysicsFixture::AsFirstUpdateOfProcess() { clock->SetFixedDeltaTime(0.0); }

// Rounds to whole nanoseconds, so 0.02 adds 20,000,000. The clock must start its frame before the
// physics update, which would otherwise work from the previous frame's delta.
void PhysicsFixture::Frame(double seconds) {
  *now += std::llround(seconds * 1e9);
  clock->StartFrame();
  physics->Update();
}

std::shared_ptr<GameObject> PhysicsFixture::Object(const std::string& name, Vector2 position) {
  std::shared_ptr<GameObject> object = objects->Instantiate(name);
  object->GetTransform()->SetPosition(position);
  return object;
}

std::shared_ptr<RigidBody> PhysicsFixture::BodyOn(const std::shared_ptr<GameObject>& object) {
  auto body = std::make_shared<RigidBody>();
  object->AddComponent(std::static_pointer_cast<Component>(body));
  return body;
}

std::shared_ptr<RigidBody> PhysicsFixture::Body(const std::string& name, Vector2 position) {
  return BodyOn(Object(name, position));
}

void PhysicsFixture::Hook(const std::shared_ptr<GameObject>& object, std::function<void()> hook) {
  object->AddComponent(std::static_pointer_cast<Component>(std::make_shared<FixedUpdateHook>(std::move(hook))));
}

std::vector<std::string> PhysicsFixture::SystemLines() { return Debug::GetSystemHistory(); }
std::vector<std::string> PhysicsFixture::ErrorLines() { return Debug::GetErrorHistory(); }

}  // namespace PhysicsTests
