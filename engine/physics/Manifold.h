#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "math/Vector2.h"

namespace VorrelEngine {

class RigidBody;

// One contact between two bodies, found by the collision pass, and its resolution. Impulses go
// to each body's accumulator, which the body adds to its velocity at its next integration.
// Copies share the two bodies and copy the contacts.
struct Manifold {
  float restitution = 0.0f;
  float dynamicFriction = 0.0f;
  float staticFriction = 0.0f;
  // The step length of the gravity terms; the pass always gives 0.02.
  float timeStep = 0.0f;
  bool gravityContact = false;
  float targetNormalSpeed = 0.0f;
  float relativeSpeedSquared = 0.0f;
  float restingThreshold = 0.0f;
  Vector2 relativeGravity;
  float gravityAlongNormal = 0.0f;
  std::shared_ptr<RigidBody> bodyA;  // the body whose collider ran the test
  std::shared_ptr<RigidBody> bodyB;
  float penetration = 0.0f;
  Vector2 normal;
  // A cosine (Vector2::Dot of the relative velocity and the normal), not a speed.
  float normalSpeed = 0.0f;
  std::vector<Vector2> contacts;
  std::uint32_t contactCount = 0;

  // Restitution the smaller of both, frictions the magnitudes of A's; a contact whose relative
  // velocity is within one step of gravity does not bounce.
  void Initialize();
  // One pass over the contacts. It reads the velocities only, so repeated passes add the same
  // impulse again. Nothing for a trigger pair; STATIC and KINEMATIC bodies keep no impulse.
  void ApplyImpulse();
  // Moves both transforms apart along the normal by the penetration.
  void SeparateBodies();
  // Moves the bodies' working positions by the part of the penetration beyond a slop; the next
  // integration replaces them from the transforms.
  void PositionalCorrection();
};

}  // namespace VorrelEngine
