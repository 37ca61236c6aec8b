/*
 * Pins the arithmetic of RigidBody::Integrate by calling it directly, with no collision pass
 * around it. A table row sets up a body, runs a number of 0.02 s steps and states the position,
 * velocity, angular velocity, force and impulse to expect. Together the rows fix the order inside
 * a step: the impulse goes in first, then the body moves, the velocity is clamped, force and
 * gravity are added, and damping comes last. Reordering any of these breaks at least one row.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace PhysicsTests {
namespace {

struct IntegrateCase {
  const char* name;
  // Runs once on a fresh body at (1, 2), before the first step; what it leaves alone keeps its
  // default.
  std::function<void(RigidBody&)> setup;
  int steps;
  Vector2 position;  // the body's own, as the manager would write it back
  Vector2 velocity;
  float angularVelocity;
  Vector2 force;
  Vector2 impulse;
};

void PrintTo(const IntegrateCase& c, std::ostream* os) { *os << c.name; }

class Integrate : public PhysicsFixture, public ::testing::WithParamInterface<IntegrateCase> {};

TEST_P(Integrate, AdvancesOneFixedStepAtATime) {
  const IntegrateCase& c = GetParam();
  auto body = Body("Body", Vector2(1.0f, 2.0f));
  c.setup(*body);
  for (int i = 0; i < c.steps; ++i) {
    body->Integrate(0.02f);
    // Integrate starts from the transform's position, so without this write-back a second step
    // would begin again at (1, 2).
    body->GetTransform()->SetPosition(body->position);
  }
  EXPECT_NEAR(body->position.x, c.position.x, 1e-5);
  EXPECT_NEAR(body->position.y, c.position.y, 1e-5);
  EXPECT_NEAR(body->velocity.x, c.velocity.x, 1e-5);
  EXPECT_NEAR(body->velocity.y, c.velocity.y, 1e-5);
  EXPECT_NEAR(body->angularVelocity, c.angularVelocity, 1e-6);
  EXPECT_EQ(body->force, c.force);
  EXPECT_EQ(body->impulse, c.impulse);
}

// Default damping of 0.5 per second over one step, about 0.98623.
const float Damp = std::pow(0.5f, 0.02f);

const IntegrateCase IntegrateCases[] = {
    {"AtRestWithoutGravityStaysPut", [](RigidBody&) {}, 1, {1.0f, 2.0f}, {0.0f, 0.0f}, 0.0f, {}, {}},
    {"GravityGivesVelocityButNoMovementInTheFirstStep", [](RigidBody& b) { b.gravity = true; }, 1, {1.0f, 2.0f},
     {0.0f, -0.196f * Damp}, 0.0f, {}, {}},
    {"TheNextStepMovesWithThatVelocity", [](RigidBody& b) { b.gravity = true; }, 2, {1.0f, 2.0f - 0.02f * 0.196f * Damp},
     {0.0f, (-0.196f * Damp - 0.196f) * Damp}, 0.0f, {}, {}},
    {"MaxVelocityClampsAfterTheMoveAndBeforeDamping",
     [](RigidBody& b) {
       // The clamp works per axis: x drops from 20 to 5 and y keeps -3. The move of 0.4 still uses
       // the full 20.
       b.velocity = Vector2(20.0f, -3.0f);
       b.damping = 1.0f;
     },
     1, {1.0f + 20.0f * 0.02f, 2.0f - 3.0f * 0.02f}, {5.0f, -3.0f}, 0.0f, {}, {}},
    {"ForceActsOnceThroughTheInverseMassAndIsCleared",
     [](RigidBody& b) {
       b.damping = 1.0f;
       b.inverseMass = 0.5f;
       // 100 * 0.02 * 0.5 gives a velocity of 1, too late to move the body in this step.
       b.ApplyForce(Vector2(100.0f, 0.0f));
     },
     1, {1.0f, 2.0f}, {1.0f, 0.0f}, 0.0f, {}, {}},
    {"ForceCanPushPastMaxVelocityUntilTheNextStep",
     [](RigidBody& b) {
       b.damping = 1.0f;
       // 500 * 0.02 = 10 is twice the limit of 5, and it stands because the clamp has already run.
       b.ApplyForce(Vector2(500.0f, 0.0f));
     },
     1, {1.0f, 2.0f}, {10.0f, 0.0f}, 0.0f, {}, {}},
    {"TheImpulseIsAddedThroughTheInverseMassAndCleared",
     [](RigidBody& b) {
       b.damping = 1.0f;
       b.inverseMass = 0.25f;
       // 8 * 0.25 = 2, and the body moves 0.04 in the same step, unlike with a force.
       b.impulse = Vector2(8.0f, 0.0f);
     },
     1, {1.0f + 2.0f * 0.02f, 2.0f}, {2.0f, 0.0f}, 0.0f, {}, {}},
    {"TorqueIsKeptSoTheAngularVelocityGrowsEveryStep", [](RigidBody& b) { b.torque = 5.0f; }, 3, {1.0f, 2.0f},
     {0.0f, 0.0f}, 0.3f, {}, {}},
    {"TheSpeedCapHoldsAThousand",
     [](RigidBody& b) {
       b.damping = 1.0f;
       // Lifts the per-axis limit out of the way. The speed of 5000 is then scaled by 0.2 to 1000,
       // which keeps its direction.
       b.MaxVelocity = 1e6f;
       b.velocity = Vector2(3000.0f, 4000.0f);
     },
     1, {1.0f + 60.0f, 2.0f + 80.0f}, {600.0f, 800.0f}, 0.0f, {}, {}},
    {"KinematicMovesLikeDynamic",
     [](RigidBody& b) {
       b.bodyType = KINEMATIC;
       b.velocity = Vector2(1.0f, 1.0f);
       b.damping = 1.0f;
     },
     1, {1.02f, 2.02f}, {1.0f, 1.0f}, 0.0f, {}, {}},
    {"StaticOnlyTakesItsTransformsPosition",
     [](RigidBody& b) {
       b.velocity = Vector2(1.0f, 1.0f);
       b.gravity = true;
       // A static body keeps its velocity as it was, without gravity or damping.
       b.SetStatic();
     },
     1, {1.0f, 2.0f}, {1.0f, 1.0f}, 0.0f, {}, {}},
    {"NegativeDampingStopsTheBodyInsteadOfMakingNaN",
     [](RigidBody& b) {
       b.velocity = Vector2(1.0f, 0.0f);
       // pow of a negative base with a fractional exponent is NaN, which would spread to the
       // position. The body moves 0.02 once and then stands still.
       b.damping = -0.5f;
     },
     2, {1.02f, 2.0f}, {0.0f, 0.0f}, 0.0f, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Integrate, ::testing::ValuesIn(IntegrateCases),
                         [](const ::testing::TestParamInfo<IntegrateCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, OneGravityStepFromRestHasTheExactFloatVelocity) {
  auto body = Body("Faller");
  body->gravity = true;
  body->Integrate(0.02f);
  // Compared exactly, so even a change in rounding shows. The two checks below hold the defaults
  // that the table's numbers rely on.
  EXPECT_EQ(body->velocity.y, -0.193301603f);
  EXPECT_EQ(body->gravityAcceleration, Vector2(0.0f, -9.8f));
  EXPECT_EQ(body->damping, 0.5f);
}

}  // namespace
}  // namespace PhysicsTests
