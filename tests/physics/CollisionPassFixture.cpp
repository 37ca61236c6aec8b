/*
 * Builds the small scenes that the collision pass tests run on and reads back what happened in
 * them. Objects carry a ContactProbe, whose events go to one static trace shared by all probes, so
 * the trace is cleared around each test and taken after a step. A test creates or moves colliders,
 * calls RefreshAndStep, and compares the returned strings with the events it expects. Bodies and
 * probes are reached through the collider's owner, so a test needs to keep just the collider.
 */
#include "CollisionPassFixture.h"

#include "collision/ColliderManager.h"
#include "component/ComponentManager.h"
#include "object/BroadcastToAllObjects.h"
#include "object/PlayState.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace PhysicsTests {

void CollisionPassFixture::SetUp() {
  // A function-local static runs the registration once per process, however many tests use the
  // fixture. The cast to void below keeps the unused variable from raising a warning.
  static const bool registered =
      ComponentManager::GetComponentManager()->RegisterComponent(std::make_shared<ContactProbe>());
  (void)registered;
  PhysicsFixture::SetUp();
  // The manager is one instance shared by the whole process, so it is reset both before and after
  // a test to keep colliders from reaching the next one.
  ColliderManager::GetColliderManager()->Uninitialise();
  ContactProbe::Trace().clear();
}

void CollisionPassFixture::TearDown() {
  PhysicsFixture::TearDown();
  ColliderManager::GetColliderManager()->Uninitialise();
  // Cleared last, so that anything the probes record during the teardown above is dropped too.
  ContactProbe::Trace().clear();
}

std::shared_ptr<GameObject> CollisionPassFixture::Probed(const std::string& name, Vector2 position, Vector2 scale) {
  std::shared_ptr<GameObject> object = Object(name, position);
  object->GetTransform()->SetScale(scale);
  object->AddComponent(std::static_pointer_cast<Component>(std::make_shared<ContactProbe>()));
  return object;
}

std::shared_ptr<CircleCollider2D> CollisionPassFixture::Circle(const std::string& name, Vector2 position, bool withBody,
                                                               float diameter) {
  std::shared_ptr<GameObject> object = Probed(name, position, Vector2(diameter, diameter));
  auto collider = std::make_shared<CircleCollider2D>();
  object->AddComponent(std::static_pointer_cast<Collider2D>(collider));
  if (withBody) BodyOn(object);
  return collider;
}

std::shared_ptr<BoxCollider2D> CollisionPassFixture::Box(const std::string& name, Vector2 position, Vector2 size,
                                                         bool withBody) {
  std::shared_ptr<GameObject> object = Probed(name, position, size);
  auto collider = std::make_shared<BoxCollider2D>();
  object->AddComponent(std::static_pointer_cast<Collider2D>(collider));
  if (withBody) BodyOn(object);
  return collider;
}

std::shared_ptr<RigidBody> CollisionPassFixture::BodyOf(const std::shared_ptr<Collider2D>& collider) {
  return collider->GetGameObject()->GetComponent<RigidBody>();
}

std::shared_ptr<ContactProbe> CollisionPassFixture::ProbeOf(const std::shared_ptr<Collider2D>& collider) {
  return collider->GetGameObject()->GetComponent<ContactProbe>();
}

void CollisionPassFixture::MoveTo(const std::shared_ptr<Collider2D>& collider, Vector2 position) {
  collider->GetTransform()->SetPosition(position);
}

void CollisionPassFixture::Refresh() { BroadcastToAllObjects(&Message::Update); }

Trace CollisionPassFixture::RefreshAndStep() {
  Refresh();
  // Stays true after the call, so later frames in the same test also run as playing. The refresh
  // has to come first, or the step would test the volumes from before a MoveTo.
  playing = true;
  Frame(0.02);
  return ContactProbe::TakeTrace();
}

std::vector<std::string> CollisionPassFixture::BodyNames() const {
  std::vector<std::string> names;
  // A body can outlive its object, and such a body is listed as "-" instead of dereferencing null.
  for (const auto& body : physics->GetBodies())
    names.push_back(body->GetGameObject() ? body->GetGameObject()->GetName() : std::string("-"));
  return names;
}

}  // namespace PhysicsTests
