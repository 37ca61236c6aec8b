/*
 * Resolves the contact between two rigid bodies. Initialize must run before ApplyImpulse, which
 * reads the restitution and friction it sets. ApplyImpulse adds to each body's impulse and, for
 * bodies that can move, leaves the velocity to be changed elsewhere. The two position steps share
 * out the overlap by inverse mass: SeparateBodies moves the transforms, PositionalCorrection the
 * bodies' own positions.
 */
#include "physics/Manifold.h"

#include <algorithm>
#include <cmath>

#include "collision/Collider2D.h"
#include "object/GameObject.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "transform/Transform.h"

namespace VorrelEngine {

namespace {

// Below this the inverse masses count as both zero: nothing can be moved without dividing by 0.
constexpr float InverseMassEpsilon = 0.0001f;
// Overlap up to this depth is left alone by PositionalCorrection, and only CorrectionShare of the
// rest is removed per call.
constexpr float PositionSlop = 0.05f;
constexpr float CorrectionShare = 0.4f;

float SquaredLength(Vector2 v) { return v.x * v.x + v.y * v.y; }

bool ColliderIsTrigger(const RigidBody& body) {
  const std::shared_ptr<GameObject> owner = body.GetGameObject();
  const std::shared_ptr<Collider2D> collider = owner ? owner->GetCollider2D() : nullptr;
  return collider && collider->isTrigger;
}

// Velocity of the point at `offset` from the body's centre: the linear part plus what the spin
// adds there.
Vector2 ContactVelocity(const RigidBody& body, Vector2 offset) {
  return body.velocity + Vector2::Cross(body.angularVelocity, offset);
}

void MoveTransform(const RigidBody& body, Vector2 by) {
  if (const std::shared_ptr<Transform> transform = body.GetTransform())
    transform->SetPosition(transform->GetPosition() + by);
}

}  // namespace

// The less bouncy body decides the restitution. With gravity (0, -10) and a time step of 0.02, one
// step of gravity adds a speed of 0.2, so the threshold is 0.04 + 0.0001. A contact slower than
// about 0.2 is treated as resting and sets the restitution of the whole manifold to 0, which keeps
// resting bodies from jittering.
void Manifold::Initialize() {
  if (bodyA) {
    if (bodyB) restitution = std::min(bodyA->restitution, bodyB->restitution);
    staticFriction = std::fabs(bodyA->staticFriction);
    dynamicFriction = std::fabs(bodyA->dynamicFriction);
  }
  const Vector2 gravity = PhysicsManager::GetPhysicsManager()->gravity;
  for (std::uint32_t i = 0; i < contactCount && i < contacts.size(); ++i) {
    const Vector2 c = contacts[i];
    Vector2 rv;
    if (bodyA && bodyB) {
      const Vector2 ra = c - bodyA->position;
      const Vector2 rb = c - bodyB->position;
      rv = ContactVelocity(*bodyB, rb) - ContactVelocity(*bodyA, ra);
    }
    relativeSpeedSquared = SquaredLength(rv);
    const Vector2 stepOfGravity = gravity * timeStep;
    restingThreshold = SquaredLength(stepOfGravity) + 0.0001f;
    if (relativeSpeedSquared < restingThreshold) restitution = 0.0f;
  }
}

void Manifold::ApplyImpulse() {
  if (!bodyA || !bodyB) return;
  RigidBody& a = *bodyA;
  RigidBody& b = *bodyB;
  if (std::fabs(a.inverseMass + b.inverseMass) <= InverseMassEpsilon) {
    a.velocity = Vector2();
    b.velocity = Vector2();
    return;
  }
  // Triggers report overlap but must not push anything.
  if (ColliderIsTrigger(a) || ColliderIsTrigger(b)) return;

  for (std::uint32_t i = 0; i < contactCount && i < contacts.size(); ++i) {
    const Vector2 ra = contacts[i] - a.position;
    const Vector2 rb = contacts[i] - b.position;
    // Negative means the bodies are closing in, with the normal pointing from b toward a. Bodies
    // already moving apart need no impulse.
    normalSpeed = Vector2::Dot(a.velocity - b.velocity, normal);
    if (normalSpeed > 0.0f) continue;

    const float raN = ra.x * normal.y - ra.y * normal.x;
    const float rbN = rb.x * normal.y - rb.y * normal.x;
    // The inertia terms grow with the contact's lever arm about each centre, so an off-centre hit
    // gives a smaller impulse along the normal.
    const float invSum = a.inverseMass + b.inverseMass + raN * raN * a.inverseInertia + rbN * rbN * b.inverseInertia;
    const float count = static_cast<float>(contactCount);
    const float j = -(1.0f + restitution) * normalSpeed / invSum / count;

    gravityContact = SquaredLength(a.gravityAcceleration) != 0.0f || SquaredLength(b.gravityAcceleration) != 0.0f;
    targetNormalSpeed = -(normalSpeed * restitution);
    if (gravityContact) {
      relativeGravity = a.gravityAcceleration - b.gravityAcceleration;
      gravityAlongNormal = Vector2::Dot(relativeGravity, normal) * timeStep;
      // With a normal speed of -2 and a restitution of 0.5 the target is 1. A gravity part of -0.2
      // takes off 0.1, leaving 0.9, so the impulse has to change the speed by 2.9. The clamp at 0
      // keeps gravity from turning the rebound into an approach.
      if (gravityAlongNormal < 0.0f) {
        targetNormalSpeed += gravityAlongNormal * restitution;
        if (targetNormalSpeed < 0.0f) targetNormalSpeed = 0.0f;
      }
    }

    const Vector2 p = normal * ((targetNormalSpeed - normalSpeed) / invSum);
    if (a.bodyType == DYNAMIC) a.impulse += p;
    if (b.bodyType == DYNAMIC) b.impulse -= p;

    const Vector2 rv = ContactVelocity(b, rb) - ContactVelocity(a, ra);
    Vector2 t = rv - normal * Vector2::Dot(rv, normal);
    const float tLength = Vector2::Magnitude(t);
    // Without sideways motion the tangent has no length, and dividing by it must be avoided.
    if (tLength != 0.0f) t = t / tLength;
    const float jt = -Vector2::Dot(rv, t) / invSum / count;
    if (std::fabs(jt) <= 0.0001f) return;

    // With j = 2 and a static friction of 0.5 the limit is 1. A jt of -0.8 is within it and is
    // used whole; a jt of -1.5 exceeds it, so a dynamic friction of 0.3 gives t * -0.6 instead.
    const Vector2 f = j * staticFriction > std::fabs(jt) ? t * jt : t * (-j * dynamicFriction);
    const float s = Vector2::Magnitude(a.velocity);
    a.impulse += f * -s;
    if (a.bodyType == STATIC || a.bodyType == KINEMATIC) a.impulse = Vector2();
    b.impulse += f * s;
    if (b.bodyType == STATIC || b.bodyType == KINEMATIC) b.impulse = Vector2();
  }
}

// A penetration of 0.3 with inverse masses 1 and 0.5 gives a shift of 0.2 along the normal: A
// moves 0.2 one way and B 0.1 the other, 0.3 in total. A body with an inverse mass of 0 stays put.
void Manifold::SeparateBodies() {
  if (!bodyA || !bodyB) return;
  const float inverseMassSum = bodyA->inverseMass + bodyB->inverseMass;
  if (std::fabs(inverseMassSum) <= InverseMassEpsilon) return;
  const Vector2 shift = normal * (penetration / inverseMassSum);
  bodyA->separation = shift * bodyA->inverseMass;
  bodyB->separation = shift * -bodyB->inverseMass;
  MoveTransform(*bodyA, bodyA->separation);
  MoveTransform(*bodyB, bodyB->separation);
}

void Manifold::PositionalCorrection() {
  if (!bodyA || !bodyB) return;
  const float inverseMassSum = bodyA->inverseMass + bodyB->inverseMass;
  if (std::fabs(inverseMassSum) <= InverseMassEpsilon) return;
  const Vector2 correction = normal * (std::max(penetration - PositionSlop, 0.0f) / inverseMassSum * CorrectionShare);
  bodyA->position -= correction * bodyA->inverseMass;
  bodyB->position += correction * bodyB->inverseMass;
}

}  // namespace VorrelEngine
