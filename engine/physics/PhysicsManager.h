#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "math/Vector2.h"
#include "physics/Manifold.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

class Collider2D;
class FrameRateController;
class RigidBody;

using BodyList = std::vector<std::shared_ptr<RigidBody>>;

// Frame time not yet consumed by fixed steps. Process-wide and never reset by the engine: not
// by scene loads, not by Uninitialise. Tests that need a known start set it themselves.
extern float fixedStepAccumulator;

// Runs rigid-body physics on the frame clock's fixed step. Each frame's delta goes into the
// accumulator; every whole step taken from it is one pass. While playing, a pass moves newly
// attached bodies into the live list, broadcasts "FixedUpdate" and runs Step; while not playing
// it only advances the clock's fixed run times.
class PhysicsManager : public Manager {
public:
  PhysicsManager();
  ~PhysicsManager() override;

  // Created on first use; fetches the frame clock then, so configure the clock's singleton
  // rather than making another. Lives until process end.
  static std::shared_ptr<PhysicsManager> GetPhysicsManager();

  bool Initialise() override;
  void Update() override;
  // Releases the live bodies and the manifolds; bodies still pending stay pending.
  bool Uninitialise() override;

  // Refuses a body with no game object and one on a prefab template (hide flags holding all of
  // 0x31), with a log line; otherwise appends it to the pending list, with no duplicate check.
  void AddRigidBody(const std::shared_ptr<RigidBody>& body);
  // Erases the first live entry of this body, else its first pending entry. During the
  // collision pass a live body is only marked: the walk passes it over and the entry goes
  // when the pass ends, before anything is integrated.
  void RemoveRigidBody(const RigidBody& body);

  // One fixed step: the collision pass (skipped while paused at a time scale other than 0),
  // then integration of the live bodies up to the first static or inactive one.
  void Step(float dt);
  // The collision pass. It begins by sorting the live bodies (movable, static, inactive), the
  // order Step's walk relies on, and a copy of the collider list (without a body, inactive, on
  // a body). Each active body with an active collider then meets the colliders without bodies
  // (trigger events only) and, unless static, the bodies after it (trigger or collision
  // events, then resolution through a manifold). Events go out before anything moves.
  void ResolveCollisions();

  // The sort key of a body: 0 active and not static, 1 active and static, 2 inactive. A stored
  // body type outside the three counts as movable.
  static int ActivityAndTypeKey(const RigidBody& body);
  static bool ByActivityAndType(const std::shared_ptr<RigidBody>& a, const std::shared_ptr<RigidBody>& b);

  // The collider sort key: 0 active without a body, 1 inactive or left without a game object,
  // 2 active on a body.
  static int HasRigidBodyKey(const Collider2D& collider);
  static bool ByHasRigidBody(const std::shared_ptr<Collider2D>& a, const std::shared_ptr<Collider2D>& b);

  const BodyList& GetBodies() const;
  const BodyList& GetPendingBodies() const;
  std::vector<Manifold>& GetManifolds();

  Vector2 gravity{0.0f, -9.8f};
  float maxSpeed = 1000.0f;
  float maxSpeedSquared = 1000000.0f;
  // In step mode a fixed step runs only when one is requested, once per request.
  bool stepRequested = false;
  bool stepMode = false;
  std::uint32_t impulseIterations = 5;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
