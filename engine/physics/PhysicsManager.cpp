#include "physics/PhysicsManager.h"

#include <algorithm>

#include "object/BroadcastToAllObjects.h"
#include "object/GameObject.h"
#include "object/HideFlags.h"
#include "object/PlayState.h"
#include "physics/RigidBody.h"
#include "scene/SceneManager.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

float fixedStepAccumulator = 0.0f;

struct PhysicsManager::Impl {
  std::shared_ptr<FrameRateController> frameRateController;
  BodyList bodies;
  BodyList pendingBodies;
  std::vector<Manifold> manifolds;
};

PhysicsManager::PhysicsManager() : Manager("Physics Manager", true), impl(std::make_unique<Impl>()) {
  impl->frameRateController = FrameRateController::GetFrameRateController();
}

PhysicsManager::~PhysicsManager() = default;

std::shared_ptr<PhysicsManager> PhysicsManager::GetPhysicsManager() {
  static std::shared_ptr<PhysicsManager> instance = std::make_shared<PhysicsManager>();
  return instance;
}

bool PhysicsManager::Initialise() {
  Debug::Log(System_Debug, "Physics Manager: Initialised Successfully.");
  return true;
}

bool PhysicsManager::Uninitialise() {
  impl->bodies.clear();
  impl->manifolds.clear();
  Debug::Log(System_Debug, "Physics Manager: Uninitialised Successfully.");
  return true;
}

void PhysicsManager::Update() {
  BeginProfile();
  FrameRateController& clock = *impl->frameRateController;
  fixedStepAccumulator += static_cast<float>(clock.GetDeltaTime());

  // Both lengths are taken before a pass: a time scale a "FixedUpdate" handler sets applies
  // from the next pass on.
  float stepLength = static_cast<float>(clock.GetFixedDeltaTime());
  float scaledStepLength = static_cast<float>(clock.GetFixedDeltaTime() * clock.GetTimeScale());
  while (fixedStepAccumulator >= stepLength) {
    clock.SetFixedDeltaTime(clock.GetFixedStep());
    clock.SetFixedUnscaledRunTime(clock.GetFixedUnscaledRunTime() + clock.GetFixedDeltaTime());
    clock.SetFixedRunTime(clock.GetFixedRunTime() + clock.GetFixedDeltaTime() * clock.GetTimeScale());

    if (playing) {
      impl->bodies.insert(impl->bodies.end(), impl->pendingBodies.begin(), impl->pendingBodies.end());
      impl->pendingBodies.clear();
      if (playing) BroadcastToAllObjects(&Message::FixedUpdate);
      if (!stepMode) {
        Step(scaledStepLength);
      } else if (stepRequested) {
        Step(scaledStepLength);
        stepRequested = false;
      }
    }

    fixedStepAccumulator -= stepLength;
    stepLength = static_cast<float>(clock.GetFixedDeltaTime());
    scaledStepLength = static_cast<float>(clock.GetFixedDeltaTime() * clock.GetTimeScale());
    // A clock configured with no fixed step would otherwise never leave this loop.
    if (stepLength <= 0.0f) break;
  }
  EndProfile();
}

void PhysicsManager::AddRigidBody(const std::shared_ptr<RigidBody>& body) {
  const std::shared_ptr<GameObject> owner = body ? body->GetGameObject() : nullptr;
  if (!owner) {
    Debug::Log(System_Error, "Physics Error: Invalid gameobject");
    return;
  }
  if ((owner->GetHideFlags() & PrefabTemplate) == PrefabTemplate) {
    Debug::Log(System_Error, "Physics Error: Tried to add Prefab's rigidbody");
    return;
  }
  impl->pendingBodies.push_back(body);
}

void PhysicsManager::RemoveRigidBody(const RigidBody& body) {
  // A body detached before its first playing pass is still pending; left there, it would join
  // the live list without a game object.
  for (BodyList* list : {&impl->bodies, &impl->pendingBodies}) {
    auto found = std::find_if(list->begin(), list->end(),
                              [&body](const std::shared_ptr<RigidBody>& listed) { return listed.get() == &body; });
    if (found != list->end()) {
      list->erase(found);
      return;
    }
  }
}

void PhysicsManager::Step(float dt) {
  const bool pausedAndRunning = SceneManager::GetSceneManager()->GetCurrentState() == SceneState::Pause &&
                                impl->frameRateController->GetTimeScale() != 0.0;
  if (!pausedAndRunning) ResolveCollisions();

  // Walked in the order the last collision pass left: movable bodies first, so the first static
  // or inactive one ends the walk.
  for (std::size_t i = 0; i < impl->bodies.size(); ++i) {
    const std::shared_ptr<RigidBody> body = impl->bodies[i];
    if (body->bodyType == STATIC || !body->IsActiveAndEnabled()) break;
    // A body attached twice and detached once stays listed without a game object.
    const std::shared_ptr<GameObject> owner = body->GetGameObject();
    if (!owner) continue;
    body->Integrate(dt);
    if (const std::shared_ptr<Transform> transform = owner->GetTransform()) transform->SetPosition(body->position);
  }
}

int PhysicsManager::ActivityAndTypeKey(const RigidBody& body) {
  if (!body.IsActiveAndEnabled()) return 2;
  return body.bodyType == STATIC ? 1 : 0;
}

bool PhysicsManager::ByActivityAndType(const std::shared_ptr<RigidBody>& a, const std::shared_ptr<RigidBody>& b) {
  return ActivityAndTypeKey(*a) < ActivityAndTypeKey(*b);
}

void PhysicsManager::ResolveCollisions() {
  // Stable, so bodies of one kind keep their attach order from pass to pass.
  std::stable_sort(impl->bodies.begin(), impl->bodies.end(), &PhysicsManager::ByActivityAndType);

  // The contact pass over the colliders follows here: trigger contacts against colliders of
  // objects without a body, then each body against the bodies after it, resolved through
  // manifolds.
}

const BodyList& PhysicsManager::GetBodies() const { return impl->bodies; }
const BodyList& PhysicsManager::GetPendingBodies() const { return impl->pendingBodies; }
std::vector<Manifold>& PhysicsManager::GetManifolds() { return impl->manifolds; }

}  // namespace VorrelEngine
