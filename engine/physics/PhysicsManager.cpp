#include "physics/PhysicsManager.h"

#include <algorithm>

#include "collision/Collider2D.h"
#include "collision/ColliderManager.h"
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
  // While the collision pass walks `bodies`, removals are only marked here and carried out when
  // it ends, so a handler that removes a body cannot shift or free an entry being walked.
  bool passRunning = false;
  std::vector<const RigidBody*> removedDuringPass;

  bool RemovedDuringPass(const RigidBody& body) const {
    return std::find(removedDuringPass.begin(), removedDuringPass.end(), &body) != removedDuringPass.end();
  }
  void ContactPass(PhysicsManager& manager);
  void ColliderLoop(const ColliderList& colliders, const std::shared_ptr<GameObject>& objA,
                    const std::shared_ptr<Collider2D>& colA, const RigidBody& a);
  void BodyLoop(PhysicsManager& manager, std::size_t indexA, const std::shared_ptr<GameObject>& objA,
                const std::shared_ptr<Collider2D>& colA);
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
  if (impl->passRunning) {
    const bool live = std::any_of(impl->bodies.begin(), impl->bodies.end(),
                                  [&body](const std::shared_ptr<RigidBody>& listed) { return listed.get() == &body; });
    if (live) {
      impl->removedDuringPass.push_back(&body);
      return;
    }
  }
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

int PhysicsManager::HasRigidBodyKey(const Collider2D& collider) {
  // A collider left listed after its object let it go (attached twice, detached once, or
  // detached by a handler during the pass) counts as inactive.
  const std::shared_ptr<GameObject> owner = collider.GetGameObject();
  if (!owner || !collider.IsActiveAndEnabled()) return 1;
  return owner->GetComponent<RigidBody>() ? 2 : 0;
}

bool PhysicsManager::ByHasRigidBody(const std::shared_ptr<Collider2D>& a, const std::shared_ptr<Collider2D>& b) {
  return HasRigidBodyKey(*a) < HasRigidBodyKey(*b);
}

void PhysicsManager::ResolveCollisions() {
  // Handlers may attach or detach colliders; the pass walks what was listed when it began.
  ColliderList colliders = ColliderManager::GetColliders();
  // Stable, so bodies and colliders of one kind keep their attach order from pass to pass.
  std::stable_sort(impl->bodies.begin(), impl->bodies.end(), &PhysicsManager::ByActivityAndType);
  std::stable_sort(colliders.begin(), colliders.end(), &PhysicsManager::ByHasRigidBody);

  impl->passRunning = true;
  for (std::size_t i = 0; i < impl->bodies.size(); ++i) {
    const std::shared_ptr<RigidBody> a = impl->bodies[i];
    if (impl->RemovedDuringPass(*a)) continue;
    const std::shared_ptr<GameObject> objA = a->GetGameObject();
    if (!objA) continue;
    if (!a->IsActiveAndEnabled()) break;
    const std::shared_ptr<Collider2D> colA = objA->GetCollider2D();
    if (!colA || !colA->IsActiveAndEnabled()) continue;

    impl->manifolds.clear();
    impl->ColliderLoop(colliders, objA, colA, *a);
    if (impl->RemovedDuringPass(*a) || a->bodyType == STATIC) continue;
    impl->BodyLoop(*this, i, objA, colA);
  }
  impl->passRunning = false;

  std::vector<const RigidBody*> removed;
  removed.swap(impl->removedDuringPass);
  for (const RigidBody* body : removed) RemoveRigidBody(*body);
}

namespace {

// Enter when `self`'s collider did not hold `other` yet, else Stay; the set learns `other`.
bool EntersTouching(Collider2D& self, const GameObject& other) { return self.touching.insert(other.GetObjectID()).second; }

bool LeavesTouching(Collider2D& self, const GameObject& other) { return self.touching.erase(other.GetObjectID()) > 0; }

void SendTrigger(Collider2D& self, GameObject& selfObject, const Collider2D& other, const GameObject& otherObject) {
  selfObject.SendMessageWithArg(EntersTouching(self, otherObject) ? &Message::OnTriggerEnter : &Message::OnTriggerStay,
                                other);
}

void SendTriggerExit(Collider2D& self, GameObject& selfObject, const Collider2D& other, const GameObject& otherObject) {
  if (LeavesTouching(self, otherObject)) selfObject.SendMessageWithArg(&Message::OnTriggerExit, other);
}

CollisionInfo2D AsSeenByOther(CollisionInfo2D record) {
  std::swap(record.owner, record.collidedWith);
  return record;
}

}  // namespace

void PhysicsManager::Impl::ColliderLoop(const ColliderList& colliders, const std::shared_ptr<GameObject>& objA,
                                        const std::shared_ptr<Collider2D>& colA, const RigidBody& a) {
  for (const std::shared_ptr<Collider2D>& q : colliders) {
    const std::shared_ptr<GameObject> objQ = q->GetGameObject();
    if (!objQ) continue;
    // The copy is sorted: from the first collider on a body on, the rest are on bodies too.
    if (objQ->GetComponent<RigidBody>()) return;
    if (q == colA || !q->IsActiveAndEnabled()) continue;

    // Without a body on Q these contacts only ever trigger, whatever "Is Trigger" says.
    const CollisionInfo2D record = colA->TestStaticCollision(q);
    if (record.collided) {
      SendTrigger(*colA, *objA, *q, *objQ);
      SendTrigger(*q, *objQ, *colA, *objA);
    } else {
      SendTriggerExit(*colA, *objA, *q, *objQ);
      SendTriggerExit(*q, *objQ, *colA, *objA);
    }
    if (RemovedDuringPass(a)) return;
  }
}

void PhysicsManager::Impl::BodyLoop(PhysicsManager& manager, std::size_t indexA, const std::shared_ptr<GameObject>& objA,
                                    const std::shared_ptr<Collider2D>& colA) {
  const std::shared_ptr<RigidBody> a = bodies[indexA];
  for (std::size_t k = indexA + 1; k < bodies.size(); ++k) {
    const std::shared_ptr<RigidBody> b = bodies[k];
    if (RemovedDuringPass(*b)) continue;
    const std::shared_ptr<GameObject> objB = b->GetGameObject();
    if (!objB) continue;
    if (!b->IsActiveAndEnabled()) return;
    const std::shared_ptr<Collider2D> colB = objB->GetCollider2D();
    if (!colB || colB == colA || !colB->IsActiveAndEnabled()) continue;

    CollisionInfo2D record = colA->TestStaticCollision(colB);
    const bool triggerPair = colA->isTrigger || colB->isTrigger;
    if (record.collided) {
      record.owner = objA;
      record.collidedWith = objB;
      if (triggerPair) {
        SendTrigger(*colA, *objA, *colB, *objB);
        SendTrigger(*colB, *objB, *colA, *objA);
      } else {
        objA->SendMessageWithValue(
            EntersTouching(*colA, *objB) ? &Message::OnCollisionEnter : &Message::OnCollisionStay, record);
        objB->SendMessageWithValue(
            EntersTouching(*colB, *objA) ? &Message::OnCollisionEnter : &Message::OnCollisionStay,
            AsSeenByOther(record));
      }
      // A pair whose handler removed either body is not resolved: the body's object may be gone.
      if (RemovedDuringPass(*a)) return;
      if (RemovedDuringPass(*b)) continue;
      if (a->inverseMass == 0.0f && b->inverseMass == 0.0f) continue;
      if (record.points.empty()) continue;

      Manifold manifold;
      manifold.bodyA = a;
      manifold.bodyB = b;
      manifold.normal = record.normal;
      manifold.contacts = record.points;
      manifold.contactCount = 1;
      manifold.timeStep = 0.02f;
      // Depth stays 0: separation and positional correction are inert until a depth is passed on.
      manifold.penetration = 0.0f;
      manifolds.push_back(manifold);
      manifold.Initialize();
      for (std::uint32_t pass = 0; pass < manager.impulseIterations; ++pass) manifold.ApplyImpulse();
      manifold.SeparateBodies();
      manifold.PositionalCorrection();
    } else if (!triggerPair) {
      if (LeavesTouching(*colA, *objB)) objA->SendMessageWithValue(&Message::OnCollisionExit, record);
      if (LeavesTouching(*colB, *objA)) objB->SendMessageWithValue(&Message::OnCollisionExit, AsSeenByOther(record));
      if (RemovedDuringPass(*a)) return;
    } else {
      SendTriggerExit(*colA, *objA, *colB, *objB);
      SendTriggerExit(*colB, *objB, *colA, *objA);
      if (RemovedDuringPass(*a)) return;
    }
  }
}

const BodyList& PhysicsManager::GetBodies() const { return impl->bodies; }
const BodyList& PhysicsManager::GetPendingBodies() const { return impl->pendingBodies; }
std::vector<Manifold>& PhysicsManager::GetManifolds() { return impl->manifolds; }

}  // namespace VorrelEngine
