/*
 * Checks the contact solver on its own, with manifolds built by hand instead of by the collision
 * pass. Contact sets up one point and a normal along +x, pointing towards body A; Initialize then
 * derives restitution, friction and the resting threshold, and ApplyImpulse adds to the bodies'
 * pending impulses. The separation tests use the fixture's bodies because they need transforms,
 * while the others make do with bodies that belong to no object. Velocities are read but left
 * alone by the impulse tests, apart from the case where both inverse masses are zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsFixture.h"
#include "physics/Manifold.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace PhysicsTests {
namespace {

// The type is set directly and not through SetStatic, so the inverse mass keeps its default even
// for STATIC. The tests of static bodies depend on that to get past the case of two zero inverse
// masses.
std::shared_ptr<RigidBody> FreeBody(Vector2 velocity = {}, BodyType type = DYNAMIC) {
  auto body = std::make_shared<RigidBody>();
  body->velocity = velocity;
  body->bodyType = type;
  return body;
}

// One contact at (1, 0) with normal (1, 0) between two free bodies, as the pass builds it.
Manifold Contact(std::shared_ptr<RigidBody> a, std::shared_ptr<RigidBody> b) {
  // Penetration is left at its default, which the separation test for zero depth relies on.
  Manifold manifold;
  manifold.bodyA = std::move(a);
  manifold.bodyB = std::move(b);
  manifold.normal = Vector2(1.0f, 0.0f);
  manifold.contacts = {Vector2(1.0f, 0.0f)};
  manifold.contactCount = 1;
  manifold.timeStep = 0.02f;
  return manifold;
}

TEST(ManifoldInitialize, RestitutionIsTheSmallerOneAndZeroForARestingContact) {
  struct Case {
    float speedSquared;
    float expected;
  };
  // The resting bound is (0.02 * 9.8)^2 + 0.0001 under the default gravity.
  const Case cases[] = {{1.0f, 0.2f}, {0.0386f, 0.2f}, {0.0384f, 0.0f}, {0.0f, 0.0f}};
  // 0.196 squared is 0.038416, so the bound is 0.038516. The rows 0.0386 and 0.0384 lie just above
  // and just below it, and drop from the smaller restitution to zero between them.
  for (const Case& c : cases) {
    auto a = FreeBody();
    // The table gives squares, so the root turns them into a speed; squaring it again rounds,
    // hence the tolerance on the relative speed below.
    auto b = FreeBody(Vector2(std::sqrt(c.speedSquared), 0.0f));
    a->restitution = 0.6f;
    b->restitution = 0.2f;
    Manifold manifold = Contact(a, b);
    manifold.Initialize();
    EXPECT_FLOAT_EQ(manifold.restingThreshold, 0.038516f);
    EXPECT_NEAR(manifold.relativeSpeedSquared, c.speedSquared, 1e-6f);
    EXPECT_FLOAT_EQ(manifold.restitution, c.expected) << "relative speed squared " << c.speedSquared;
  }
}

TEST(ManifoldInitialize, FrictionsAreTheMagnitudesOfBodyAsOwnAndTheStepStaysWhatThePassGave) {
  auto a = FreeBody();
  auto b = FreeBody();
  a->staticFriction = -0.3f;
  a->dynamicFriction = -0.7f;
  // B's values are larger and positive, so a maximum, an average or a product of the two bodies
  // would show up in the results.
  b->staticFriction = 0.9f;
  b->dynamicFriction = 0.9f;
  Manifold manifold = Contact(a, b);
  manifold.Initialize();
  EXPECT_FLOAT_EQ(manifold.staticFriction, 0.3f);
  EXPECT_FLOAT_EQ(manifold.dynamicFriction, 0.7f);
  EXPECT_FLOAT_EQ(manifold.timeStep, 0.02f);
}

TEST(ManifoldApplyImpulse, FivePassesOfTheWorkedContactAccumulateFiveTimesFromUnchangedVelocities) {
  auto a = FreeBody(Vector2(-1.0f, 0.0f));
  auto b = FreeBody();
  // The same place as Ball in the worked contact of CollisionPassTest, touching at (1, 0).
  a->position = Vector2(1.4f, 0.0f);
  Manifold manifold = Contact(a, b);
  manifold.Initialize();
  manifold.ApplyImpulse();
  EXPECT_FLOAT_EQ(manifold.normalSpeed, -1.0f) << "a cosine, not a speed";
  EXPECT_FLOAT_EQ(a->impulse.x, 0.8f);
  EXPECT_FLOAT_EQ(b->impulse.x, -0.8f);
  // Starts at 1 because one pass has already run. The velocities do not change between passes, so
  // each one works out the same 0.8, and five make 4.
  for (int pass = 1; pass < 5; ++pass) manifold.ApplyImpulse();
  EXPECT_FLOAT_EQ(a->impulse.x, 4.0f);
  EXPECT_FLOAT_EQ(b->impulse.x, -4.0f);
  EXPECT_FLOAT_EQ(a->impulse.y, 0.0f);
  EXPECT_EQ(a->velocity, Vector2(-1.0f, 0.0f)) << "impulses wait for the next integration";
}

TEST(ManifoldApplyImpulse, CasesThatAddNoImpulse) {
  struct Case {
    const char* what;
    Vector2 velocityA;
    Vector2 velocityB;
  };
  // In both rows A's velocity less B's is (1, 0), which points along the normal, so the bodies are
  // parting and nothing may be added.
  const Case cases[] = {
      {"A moving away along the normal", Vector2(1.0f, 0.0f), Vector2()},
      {"B moving away from A", Vector2(), Vector2(-1.0f, 0.0f)},
  };
  for (const Case& c : cases) {
    auto a = FreeBody(c.velocityA);
    auto b = FreeBody(c.velocityB);
    Manifold manifold = Contact(a, b);
    manifold.Initialize();
    manifold.ApplyImpulse();
    EXPECT_GT(manifold.normalSpeed, 0.0f) << c.what;
    EXPECT_EQ(a->impulse, Vector2()) << c.what;
    EXPECT_EQ(b->impulse, Vector2()) << c.what;
  }
}

TEST(ManifoldApplyImpulse, ABodyAtRestGetsNoFrictionImpulse) {
  // B closes on A at rest while sliding along the contact: friction scales by A's speed.
  auto a = FreeBody();
  // Relative to B, A moves by (-1, -3): it closes along the normal and slides along the contact,
  // so friction would have something to act on.
  auto b = FreeBody(Vector2(1.0f, 3.0f));
  Manifold manifold = Contact(a, b);
  manifold.Initialize();
  manifold.ApplyImpulse();
  EXPECT_LT(manifold.normalSpeed, 0.0f);
  EXPECT_GT(a->impulse.x, 0.0f) << "the normal impulse still applies";
  EXPECT_FLOAT_EQ(a->impulse.y, 0.0f);
  EXPECT_FLOAT_EQ(b->impulse.y, 0.0f);
}

TEST(ManifoldApplyImpulse, StaticAndKinematicBodiesKeepNoImpulseOnceFrictionIsReached) {
  for (BodyType type : {STATIC, KINEMATIC}) {
    // A slides along the contact as it closes, so friction applies.
    auto a = FreeBody(Vector2(-1.0f, 1.0f), type);
    // The other fixed type, so each round covers one static and one kinematic body, with the roles
    // swapped in the second.
    auto b = FreeBody(Vector2(), type == STATIC ? KINEMATIC : STATIC);
    // Starting from a non-zero impulse shows that it is cleared, and not merely left without an
    // addition.
    a->impulse = Vector2(2.0f, 2.0f);
    b->impulse = Vector2(3.0f, 3.0f);
    Manifold manifold = Contact(a, b);
    manifold.Initialize();
    manifold.ApplyImpulse();
    EXPECT_EQ(a->impulse, Vector2()) << BodyTypeName(type);
    EXPECT_EQ(b->impulse, Vector2()) << BodyTypeName(type);
  }
}

TEST(ManifoldApplyImpulse, ADynamicBodySlidingAlongTheContactGetsFrictionAgainstItsSlide) {
  auto a = FreeBody(Vector2(-1.0f, 1.0f));
  auto b = FreeBody();
  Manifold manifold = Contact(a, b);
  manifold.Initialize();
  manifold.ApplyImpulse();
  EXPECT_GT(a->impulse.x, 0.0f);
  // The signs are enough here: the normal part pushes A back along +x, and B receives the opposite
  // of A's friction.
  EXPECT_LT(a->impulse.y, 0.0f) << "friction opposes A's slide along +y";
  EXPECT_GT(b->impulse.y, 0.0f);
}

TEST(ManifoldApplyImpulse, BothInverseMassesZeroStopsBothBodies) {
  auto a = FreeBody(Vector2(-1.0f, 0.0f));
  auto b = FreeBody(Vector2(2.0f, 1.0f));
  // SetStatic takes the inverse mass to zero, so the pair's sum is zero and cannot be divided by.
  a->SetStatic();
  b->SetStatic();
  Manifold manifold = Contact(a, b);
  manifold.ApplyImpulse();
  // This path writes the velocities directly instead of leaving an impulse for the next
  // integration, even for B, which was moving.
  EXPECT_EQ(a->velocity, Vector2());
  EXPECT_EQ(b->velocity, Vector2());
}

// Its own suite name over PhysicsFixture, whose Body gives a transform that the separation step
// can move.
class ManifoldSeparation : public PhysicsFixture {};

TEST_F(ManifoldSeparation, APenetrationOfZeroLeavesTransformsAndPositionsAsTheyStand) {
  auto a = Body("A", Vector2(1.4f, 0.0f));
  auto b = Body("B", Vector2(-0.25f, 3.0f));
  // Set apart from the transform's position, so a copy in either direction between the two would
  // be noticed.
  a->position = Vector2(7.0f, 7.0f);
  Manifold manifold = Contact(a, b);
  manifold.SeparateBodies();
  manifold.PositionalCorrection();
  EXPECT_EQ(a->GetTransform()->GetPosition(), Vector2(1.4f, 0.0f));
  EXPECT_EQ(b->GetTransform()->GetPosition(), Vector2(-0.25f, 3.0f));
  EXPECT_EQ(a->separation, Vector2());
  EXPECT_EQ(a->position, Vector2(7.0f, 7.0f));
  // Still zero although B's transform is at (-0.25, 3): the body's position is a field of its own,
  // and creating the body does not fill it.
  EXPECT_EQ(b->position, Vector2());
}

TEST_F(ManifoldSeparation, ADepthMovesTransformsApartAndCorrectsPositionsBeyondTheSlop) {
  auto a = Body("A", Vector2(1.0f, 0.0f));
  auto b = Body("B");
  Manifold manifold = Contact(a, b);
  // With equal inverse masses the depth is split in half, 0.125 for each transform, with A moving
  // along the normal and B against it.
  manifold.penetration = 0.25f;
  manifold.SeparateBodies();
  manifold.PositionalCorrection();
  EXPECT_FLOAT_EQ(a->GetTransform()->GetPosition().x, 1.125f);
  EXPECT_FLOAT_EQ(b->GetTransform()->GetPosition().x, -0.125f);
  // (0.25 - 0.05) / 2 * 0.4 along the normal, against it for A.
  EXPECT_FLOAT_EQ(a->position.x, -0.04f);
  // The positions started at zero, so these values are the correction alone.
  EXPECT_FLOAT_EQ(b->position.x, 0.04f);
}

TEST_F(ManifoldSeparation, InverseMassesThatCancelOutMoveNothing) {
  // A clone of a body stored with mass -1 has inverse mass -1.
  auto a = Body("A", Vector2(1.0f, 0.0f));
  auto b = Body("B");
  // Added to A's inverse mass of 1 this gives zero, and dividing the depth by that sum would send
  // the transforms to infinity.
  b->inverseMass = -1.0f;
  Manifold manifold = Contact(a, b);
  manifold.penetration = 0.5f;
  manifold.SeparateBodies();
  manifold.PositionalCorrection();
  EXPECT_EQ(a->GetTransform()->GetPosition(), Vector2(1.0f, 0.0f));
  EXPECT_EQ(b->GetTransform()->GetPosition(), Vector2());
  EXPECT_EQ(a->position, Vector2());
  EXPECT_EQ(b->position, Vector2());
}

}  // namespace
}  // namespace PhysicsTests
