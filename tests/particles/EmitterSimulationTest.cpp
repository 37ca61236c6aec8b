/*
 * Drives emitters through bursts and fixed steps and checks the resulting particles: how many
 * live, where they spawn, how they move, their colours and random ranges, and when they die. A
 * typical test takes an emitter from the fixture, sets its public fields, calls PlayOnce or sets a
 * step and calls FixedUpdate, then reads the pool. Since the fixture turns continuous emission
 * off, tests of the emission interval set playing themselves. The last tests cover cloning,
 * registration with the graphics manager and creation by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "EmitterFixture.h"
#include "component/ComponentManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Texture.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;
using ParticleTests::EmitterFixture;

namespace {

constexpr float Pi = 3.14159265f;

// One row of the burst table. The test applies setup, makes playOnces calls to PlayOnce, then runs
// steps fixed updates of step seconds, and compares the living particles and the gathered time
// left over.
struct BurstCase {
  const char* name;
  std::function<void(Emitter&)> setup;
  int playOnces;
  double step;
  int steps;
  int expectedAlive;
  double expectedAccumulator;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class EmitterBurstTest : public EmitterFixture, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(EmitterBurstTest, FillsPoolAsExpected) {
  const BurstCase& c = GetParam();
  auto emitter = EmitterOn();
  // Ten seconds outlasts the longest run in the table, 0.5 seconds, so no particle dies and the
  // alive count equals the number spawned. It is set before setup, which may override it.
  emitter->lifetime = Vector2(10.0f, 0.0f);
  c.setup(*emitter);
  SetStep(c.step);
  for (int i = 0; i < c.playOnces; ++i) emitter->PlayOnce();
  for (int i = 0; i < c.steps; ++i) emitter->FixedUpdate();
  EXPECT_EQ(AliveCount(*emitter), c.expectedAlive);
  EXPECT_NEAR(emitter->GetSpawnAccumulator(), c.expectedAccumulator, 1e-9);
}

const BurstCase BurstCases[] = {
    {"PoolKeepsFirst512OfBurstOf600", [](Emitter& e) { e.baseStrength = 600; }, 1, 0.02, 0, 512, 0.0},
    {"FullPoolDropsLaterBurst", [](Emitter& e) { e.baseStrength = 512; }, 2, 0.02, 0, 512, 0.0},
    {"RateShorterThanStepGivesTwoBursts",
     [](Emitter& e) {
       // emissionRate is the interval in seconds between bursts, not a frequency: a step of 0.02
       // pays for two intervals of 0.01, giving two bursts of one particle and nothing left over.
       e.playing = true;
       e.emissionRate = 0.01f;
     },
     0, 0.02, 1, 2, 0.0},
    {"BurstWaitsForRateToGather",
     [](Emitter& e) {
       // One step gathers 0.25 of the 0.5 needed, so nothing spawns and the 0.25 is kept for later
       // steps.
       e.playing = true;
       e.emissionRate = 0.5f;
     },
     0, 0.25, 1, 0, 0.25},
    {"BurstOnceRateGathered",
     [](Emitter& e) {
       // Two steps of 0.25 gather exactly 0.5, which one burst of three spends completely.
       e.playing = true;
       e.emissionRate = 0.5f;
       e.baseStrength = 3;
     },
     0, 0.25, 2, 3, 0.0},
    {"ZeroRateEmitsOnlyByPlayOnce",
     [](Emitter& e) {
       // An interval of zero turns continuous emission off: after ten steps the one living
       // particle is the one from PlayOnce, and no time has been gathered.
       e.playing = true;
       e.emissionRate = 0.0f;
     },
     1, 0.02, 10, 1, 0.0},
    {"NegativeRateGathersNothing",
     [](Emitter& e) {
       e.playing = true;
       e.emissionRate = -1.0f;
     },
     0, 0.02, 10, 0, 0.0},
    {"StoppedEmitterGathersNothing", [](Emitter& e) { e.emissionRate = 0.01f; }, 0, 0.02, 5, 0, 0.0},
    {"ControlledEmissionBurstsOnlyOnRequest",
     [](Emitter& e) {
       // At this interval five steps would otherwise give ten bursts. With playOnce set they add
       // none, although playing is on, and the single particle comes from the PlayOnce call.
       e.playing = true;
       e.playOnce = true;
       e.emissionRate = 0.01f;
     },
     1, 0.02, 5, 1, 0.0},
    {"ZeroStrength", [](Emitter& e) { e.baseStrength = 0; }, 3, 0.02, 0, 0, 0.0},
    {"NegativeStrength", [](Emitter& e) { e.baseStrength = -4; }, 3, 0.02, 0, 0, 0.0},
    {"UnknownEmitterTypeSpawnsNothing", [](Emitter& e) { e.emitterType = static_cast<EmitterType>(7); }, 2, 0.02, 0,
     0, 0.0},
    {"EdgeBurstsFillTheirCount", [](Emitter& e) { e.emitterType = EDGE_EMITTER; e.baseStrength = 4; }, 2, 0.02, 0, 8,
     0.0},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EmitterBurstTest, ::testing::ValuesIn(BurstCases),
                         [](const ::testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

// An interval far below the step: the first step fills the pool and ends, leaving less than one
// interval gathered; a full pool spends the next step's bursts without hanging either.
TEST_F(EmitterFixture, ATinyIntervalFillsThePoolAndEndsTheStep) {
  // A step of 0.02 holds 200,000 intervals of 1e-7, far more than the pool can take. With 1e-20 a
  // plain subtraction loop would never finish, because 0.02 minus 1e-20 is still 0.02 in a double.
  for (const float rate : {1e-20f, 1e-7f}) {
    SCOPED_TRACE(rate);
    auto emitter = EmitterOn();
    emitter->lifetime = Vector2(10.0f, 0.0f);
    emitter->playing = true;
    emitter->emissionRate = rate;
    SetStep(0.02);
    emitter->FixedUpdate();
    EXPECT_EQ(AliveCount(*emitter), Emitter::PoolSize);
    EXPECT_GE(emitter->GetSpawnAccumulator(), 0.0);
    EXPECT_LT(emitter->GetSpawnAccumulator(), rate);
    emitter->FixedUpdate();
    EXPECT_EQ(AliveCount(*emitter), Emitter::PoolSize);
    EXPECT_LT(emitter->GetSpawnAccumulator(), rate);
  }
}

TEST_F(EmitterFixture, RandomStrengthDrawsEveryCountBetweenTheTwoWhicheverIsLarger) {
  auto emitter = EmitterOn();
  emitter->randomBetweenTwoStrength = true;
  // The base is deliberately the larger bound. Both ends belong to the range, so 5 and 2 give the
  // counts 2, 3, 4 and 5.
  emitter->baseStrength = 5;
  emitter->maxStrength = 2;
  std::set<int> counts;
  for (int i = 0; i < 200; ++i) {
    // Empties the pool first, so the count below belongs to one burst and not to the sum of
    // earlier ones.
    emitter->OnDisable();
    emitter->PlayOnce();
    counts.insert(AliveCount(*emitter));
  }
  EXPECT_EQ(counts, (std::set<int>{2, 3, 4, 5}));
}

TEST_F(EmitterFixture, ZeroLifetimeLivesForNoStepAndNeverMoves) {
  auto emitter = EmitterOn(Vector2(3.0f, 4.0f));
  // The box type is expected to spawn at the object's position plus the offset, without scatter,
  // which allows exact comparisons of position.
  emitter->emitterType = BOX_EMITTER;
  emitter->lifetime = Vector2(0.0f, 0.0f);
  emitter->PlayOnce();
  // The particle does come alive at birth. The first step then kills it before moving it, so the
  // slot still holds the spawn position.
  ASSERT_EQ(AliveCount(*emitter), 1);
  SetStep(0.02);
  emitter->FixedUpdate();
  const Particle& particle = emitter->GetParticles()[0];
  EXPECT_FALSE(particle.alive);
  EXPECT_FLOAT_EQ(particle.position.x, 3.0f);
  EXPECT_FLOAT_EQ(particle.position.y, 4.0f);
}

TEST_F(EmitterFixture, ParticlesAreBornStillThenMoveWithAcceleratedVelocity) {
  auto emitter = EmitterOn(Vector2(1.0f, 2.0f));
  emitter->emitterType = BOX_EMITTER;
  emitter->sprayAngle = 0.0f;
  emitter->speed = Vector2(2.0f, 0.0f);
  emitter->acceleration = Vector2(1.0f, 0.0f);
  emitter->playing = true;
  // The interval equals the step, so the first update makes exactly one burst. Both velocity and
  // position can then be followed by hand.
  emitter->emissionRate = 0.5f;
  SetStep(0.5);
  emitter->FixedUpdate();  // the burst of this step does not move yet
  const Particle& particle = emitter->GetParticles()[0];
  ASSERT_TRUE(particle.alive);
  EXPECT_FLOAT_EQ(particle.position.x, 1.0f);
  EXPECT_FLOAT_EQ(particle.position.y, 2.0f);
  EXPECT_FLOAT_EQ(particle.remaining, 1.0f);

  // Without this, later steps would burst again and could refill slot 0, which the particle
  // reference still points at, once its first particle has died.
  emitter->playing = false;
  emitter->FixedUpdate();
  // velocity 2 grows by 2 x 1 x 0.5 to 3, and the position moves with the new velocity.
  EXPECT_FLOAT_EQ(particle.velocity.x, 3.0f);
  // The new velocity 3 over 0.5 seconds adds 1.5 to the starting 1. Moving with the old velocity
  // of 2 would give 2.0 instead.
  EXPECT_FLOAT_EQ(particle.position.x, 2.5f);
  EXPECT_NEAR(particle.position.y, 2.0f, 1e-6);
  EXPECT_FLOAT_EQ(particle.remaining, 0.5f);
  emitter->FixedUpdate();
  emitter->FixedUpdate();  // remaining reached 0 on the step before: dies now
  EXPECT_FALSE(particle.alive);
}

TEST_F(EmitterFixture, TurnedObjectTurnsOffsetSprayAndRotation) {
  auto emitter = EmitterOn(Vector2(1.0f, 2.0f), 90.0f);
  emitter->emitterType = BOX_EMITTER;
  emitter->particlePosition = Vector2(1.0f, 0.0f);
  emitter->sprayAngle = 0.0f;
  emitter->direction = 10.0f;
  emitter->particleRotation = 15.0f;
  emitter->PlayOnce();
  const Particle& particle = emitter->GetParticles()[0];
  // Turning the offset (1, 0) by 90 degrees makes it (0, 1), which takes the spawn point from (1,
  // 2) to (1, 3).
  EXPECT_NEAR(particle.position.x, 1.0f, 1e-5);
  EXPECT_NEAR(particle.position.y, 3.0f, 1e-5);
  // The object's 90 degrees add to the emitter's own angles: 10 becomes 100 for the direction and
  // 15 becomes 105 for the rotation. A particle keeps its direction in radians but its rotation in
  // degrees.
  EXPECT_NEAR(particle.direction, 100.0f * Pi / 180.0f, 1e-5);
  EXPECT_FLOAT_EQ(particle.rotation, 105.0f);
  EXPECT_NEAR(particle.velocity.x, std::cos(100.0f * Pi / 180.0f), 1e-5);
  EXPECT_NEAR(particle.velocity.y, std::sin(100.0f * Pi / 180.0f), 1e-5);
}

TEST_F(EmitterFixture, SprayArcRunsFromDirectionByItsSignedWidth) {
  struct Case {
    float spray;
    float lo;
    float hi;
  };
  // The arc starts at direction 30 and extends by the spray angle, sign included: -90 covers -60
  // to 30, 45 covers 30 to 75, and 0 leaves the single angle 30. The arc is not centred on the
  // direction.
  for (const Case& c : {Case{0.0f, 30.0f, 30.0f}, Case{-90.0f, -60.0f, 30.0f}, Case{45.0f, 30.0f, 75.0f}}) {
    auto emitter = EmitterOn();
    emitter->emitterType = EDGE_EMITTER;
    emitter->direction = 30.0f;
    emitter->sprayAngle = c.spray;
    emitter->baseStrength = 100;
    emitter->PlayOnce();
    for (const Particle* particle : Alive(*emitter)) {
      // Converted back to degrees for the comparison; the margin of 1e-3 below absorbs the float
      // rounding of the trip there and back.
      const float degrees = particle->direction * 180.0f / Pi;
      EXPECT_GE(degrees, c.lo - 1e-3f) << c.spray;
      EXPECT_LE(degrees, c.hi + 1e-3f) << c.spray;
    }
  }
}

TEST_F(EmitterFixture, BoxBringsDirectionIntoOneTurnAtItsBurst) {
  struct Case {
    float stored;
    float expected;
  };
  // One turn is added or taken off as needed: -30 becomes 330 and 400 becomes 40. The upper end
  // belongs to the range, so 360 stays 360 and does not wrap to 0.
  for (const Case& c : {Case{-30.0f, 330.0f}, Case{400.0f, 40.0f}, Case{360.0f, 360.0f}, Case{100.0f, 100.0f}}) {
    auto emitter = EmitterOn();
    emitter->emitterType = BOX_EMITTER;
    emitter->direction = c.stored;
    emitter->PlayOnce();
    // The check reads the emitter's own field, since the burst rewrites the stored setting and not
    // just the particle's angle.
    EXPECT_FLOAT_EQ(emitter->direction, c.expected) << c.stored;
  }
  // An emitter left on its default type keeps the stored -30, so the rewrite belongs to the box
  // type.
  auto circle = EmitterOn();
  circle->direction = -30.0f;
  circle->PlayOnce();
  EXPECT_FLOAT_EQ(circle->direction, -30.0f);
}

TEST_F(EmitterFixture, EdgeSpawnsAlongTheTurnedSegment) {
  auto emitter = EmitterOn(Vector2(5.0f, 1.0f), 90.0f);
  emitter->emitterType = EDGE_EMITTER;
  // The edge takes its length from x alone. A length of 4 centred on (5, 1) and turned by 90
  // degrees runs from y = -1 to y = 3 at x = 5; the 99 would show up as stray positions if y were
  // used.
  emitter->boxSize = Vector2(4.0f, 99.0f);
  emitter->baseStrength = 100;
  emitter->PlayOnce();
  // Both starting values lie outside the segment on the wrong side, so the first particle replaces
  // them.
  float lowest = 10.0f;
  float highest = -10.0f;
  for (const Particle* particle : Alive(*emitter)) {
    EXPECT_NEAR(particle->position.x, 5.0f, 1e-5);
    lowest = std::min(lowest, particle->position.y);
    highest = std::max(highest, particle->position.y);
  }
  EXPECT_GE(lowest, -1.0f - 1e-5f);
  EXPECT_LE(highest, 3.0f + 1e-5f);
  // These two checks demand a real spread towards both ends; particles all sitting at the middle,
  // y = 1, would pass the bounds above.
  EXPECT_LT(lowest, 0.0f);
  EXPECT_GT(highest, 2.0f);
}

TEST_F(EmitterFixture, CircleRadiusBoundsTheSpawnDistance) {
  struct Case {
    float radius;
    float far;
  };
  // The sign of the radius does not matter, so -2 reaches as far as 2, and a radius of 0 puts the
  // whole burst on the centre.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{2.0f, 2.0f}, Case{-2.0f, 2.0f}}) {
    auto emitter = EmitterOn(Vector2(1.0f, 1.0f));
    emitter->particlePosition = Vector2(0.0f, 1.0f);
    // For a circle, boxSize.x is the radius.
    emitter->boxSize = Vector2(c.radius, 0.0f);
    emitter->baseStrength = 50;
    emitter->PlayOnce();
    for (const Particle* particle : Alive(*emitter)) {
      // The offset (0, 1) moves the circle's centre from the object's (1, 1) to (1, 2), so
      // distances are measured from there.
      const float dx = particle->position.x - 1.0f;
      const float dy = particle->position.y - 2.0f;
      EXPECT_LE(std::sqrt(dx * dx + dy * dy), c.far + 1e-5f) << c.radius;
    }
  }
}

TEST_F(EmitterFixture, SpawnFromCenterPlacesAtObjectAndLogsBothPositions) {
  auto emitter = EmitterOn(Vector2(1.0f, 2.0f), 0.0f, "Torch");
  emitter->spawnFromCenter = true;
  // A radius of 5 would normally scatter the particle. With spawnFromCenter it has no effect, and
  // the position is just the object's 1 plus the offset 0.5.
  emitter->boxSize = Vector2(5.0f, 0.0f);
  emitter->particlePosition = Vector2(0.5f, 0.0f);
  emitter->PlayOnce();
  const Particle& particle = emitter->GetParticles()[0];
  EXPECT_FLOAT_EQ(particle.position.x, 1.5f);
  EXPECT_FLOAT_EQ(particle.position.y, 2.0f);
  const auto& lines = Debug::GetSystemHistory();
  // Exactly two lines are expected, so an extra log line during setup or the burst fails this
  // test. The offset shows up in the second line, while the first gives the object's position
  // twice.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[SYSTEM_DEBUG] Torch, position : (1.000000, 2.000000) | (1.000000, 2.000000)");
  EXPECT_EQ(lines[1], "[SYSTEM_DEBUG] Torch, particle position : (1.500000, 2.000000)");
}

TEST_F(EmitterFixture, StartAndEndColoursFollowTheColourOption) {
  const Colour red(1.0f, 0.0f, 0.0f, 1.0f);
  const Colour blue(0.0f, 0.0f, 1.0f, 1.0f);

  auto single = EmitterOn();
  single->baseStartColour = Colour(1.0f, 0.5f, 0.0f, 1.0f);
  single->endColour = Colour(0.2f, 0.2f, 0.2f, 0.0f);
  single->PlayOnce();
  EXPECT_EQ(single->GetParticles()[0].startColour, Colour(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(single->GetParticles()[0].endColour, Colour(0.2f, 0.2f, 0.2f, 0.0f));
  // With alpha blending the particle fades out in its own colour: the end takes red, green and
  // blue from the start colour, and an alpha of 0, in place of the emitter's endColour.
  single->alphaBlend = true;
  // Clears the pool so that the next burst lands in slot 0, which is the slot checked here.
  single->OnDisable();
  single->PlayOnce();
  EXPECT_EQ(single->GetParticles()[0].endColour, Colour(1.0f, 0.5f, 0.0f, 0.0f));

  auto either = EmitterOn();
  either->colourOption = RANDOM_BETWEEN_TWO_COLOUR;
  either->baseStartColour = red;
  either->alternateStartColour = blue;
  either->baseStrength = 200;
  either->PlayOnce();
  int reds = 0;
  for (const Particle* particle : Alive(*either)) {
    ASSERT_TRUE(particle->startColour == red || particle->startColour == blue);
    if (particle->startColour == red) ++reds;
  }
  // An even choice gives about 100 reds in 200, with a standard deviation near 7. The limits leave
  // wide room for chance but still catch a choice that favours one colour.
  EXPECT_GT(reds, 60);
  EXPECT_LT(reds, 140);

  auto gradient = EmitterOn();
  gradient->colourOption = RANDOM_BETWEEN_TWO_GRADIENT;
  gradient->baseStartColour = red;
  gradient->alternateStartColour = blue;
  gradient->baseStrength = 50;
  gradient->PlayOnce();
  std::set<float> hues;
  for (const Particle* particle : Alive(*gradient)) {
    // Works on a copy because ToHSV converts in place, leaving hue in r, saturation in g and value
    // in b.
    Colour hsv = particle->startColour;
    hsv.ToHSV();
    EXPECT_GE(hsv.r, -1e-3f);
    EXPECT_LE(hsv.r, 240.0f + 1e-3f);
    // Red has hue 0 and blue hue 240, both with full saturation and value. A mix made in RGB would
    // fail here: halfway it is (0.5, 0, 0.5), whose value is 0.5.
    EXPECT_NEAR(hsv.g, 1.0f, 1e-4);
    EXPECT_NEAR(hsv.b, 1.0f, 1e-4);
    hues.insert(hsv.r);
  }
  // Many distinct hues show that colours are drawn along the gradient, not picked from its two
  // ends.
  EXPECT_GT(hues.size(), 10u);

  auto unknown = EmitterOn();
  unknown->colourOption = static_cast<ParticleColourOption>(9);
  unknown->PlayOnce();
  // For an option value of 9 the start colour ends up zero in all four channels, alpha included.
  EXPECT_EQ(unknown->GetParticles()[0].startColour, Colour(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(EmitterFixture, RandomRangesBoundLifetimeScaleSpeedAndAcceleration) {
  auto emitter = EmitterOn();
  emitter->emitterType = BOX_EMITTER;
  emitter->sprayAngle = 0.0f;
  emitter->randomLifetime = true;
  // The larger bound comes first here, so the range has to work in either order.
  emitter->lifetime = Vector2(3.0f, 1.0f);
  emitter->randomBetweenTwoScales = true;
  emitter->particleScale = Vector2(0.5f, 2.0f);
  emitter->randomBetweenTwoSpeed = true;
  emitter->speed = Vector2(4.0f, 6.0f);
  emitter->randomBetweenTwoAcceleration = true;
  emitter->acceleration = Vector2(-1.0f, 1.0f);
  emitter->baseStrength = 100;
  emitter->PlayOnce();
  for (const Particle* particle : Alive(*emitter)) {
    EXPECT_GE(particle->lifetime, 1.0f);
    EXPECT_LE(particle->lifetime, 3.0f);
    EXPECT_EQ(particle->lifetime, particle->remaining);
    EXPECT_GE(particle->scale.x, 0.5f);
    EXPECT_LE(particle->scale.x, 2.0f);
    // Both axes share one draw, which keeps the particle's proportions.
    EXPECT_EQ(particle->scale.x, particle->scale.y);
    // With no spray and no turn, the whole speed lies along x, so velocity.x can be held against
    // the speed range directly.
    EXPECT_GE(particle->velocity.x, 4.0f - 1e-4f);
    EXPECT_LE(particle->velocity.x, 6.0f + 1e-4f);
    EXPECT_GE(particle->acceleration, -1.0f);
    EXPECT_LE(particle->acceleration, 1.0f);
  }
}

TEST_F(EmitterFixture, UnscaledStepKeepsParticlesMovingAtTimeScaleZero) {
  for (const bool unscaled : {true, false}) {
    auto emitter = EmitterOn();
    emitter->emitterType = BOX_EMITTER;
    emitter->sprayAngle = 0.0f;
    emitter->usingUnscaledDeltaTime = unscaled;
    emitter->PlayOnce();
    // The burst comes before the clock is stopped. At time scale 0 the unscaled emitter still
    // advances by 0.5 seconds, moving 0.5 at speed 1 and leaving 0.5 of its lifetime, while the
    // scaled one advances by nothing.
    SetStep(0.5, 0.0);
    emitter->FixedUpdate();
    const Particle& particle = emitter->GetParticles()[0];
    EXPECT_FLOAT_EQ(particle.position.x, unscaled ? 0.5f : 0.0f) << unscaled;
    EXPECT_FLOAT_EQ(particle.remaining, unscaled ? 0.5f : 1.0f) << unscaled;
  }
}

TEST_F(EmitterFixture, DisablingEmptiesPoolAndForgetsGatheredTime) {
  auto emitter = EmitterOn();
  emitter->playing = true;
  emitter->emissionRate = 0.5f;
  emitter->baseStrength = 10;
  // Two steps gather 0.6 seconds: one burst of ten spends 0.5, and about 0.1 is left for OnDisable
  // to forget.
  SetStep(0.3);
  emitter->FixedUpdate();
  emitter->FixedUpdate();
  ASSERT_EQ(AliveCount(*emitter), 10);
  ASSERT_GT(emitter->GetSpawnAccumulator(), 0.0);
  emitter->OnDisable();
  EXPECT_EQ(AliveCount(*emitter), 0);
  EXPECT_EQ(emitter->GetSpawnAccumulator(), 0.0);
  // Stop and Play switch emission only; living particles stay.
  emitter->PlayOnce();
  emitter->Stop();
  EXPECT_FALSE(emitter->playing);
  EXPECT_EQ(AliveCount(*emitter), 10);
  emitter->Play();
  EXPECT_TRUE(emitter->playing);
}

TEST_F(EmitterFixture, CloneCopiesSettingsButNotStateFlagsOrParticlesAndPlays) {
  auto original = EmitterOn();
  original->baseStrength = 4;
  original->maxStrength = 9;
  original->direction = 12.0f;
  original->emissionRate = 0.01f;
  original->speed = Vector2(3.0f, 5.0f);
  original->colourOption = RANDOM_BETWEEN_TWO_COLOUR;
  original->endColour = Colour(0.1f, 0.2f, 0.3f, 0.4f);
  original->emitterType = EDGE_EMITTER;
  original->playOnce = false;
  original->blendMode = ADDITION;
  original->sortingOrder = 6;
  original->texture1 = std::make_shared<Texture>("missing.png", false);  // a GL-free stand-in
  original->preview = true;
  original->previewShown = true;
  // From here on the original gains living particles, a disabled state and hide flags, none of
  // which the copy may take over.
  original->PlayOnce();
  original->SetEnabled(false);
  original->SetHideFlags(HideFlags(0x01));

  auto copy = std::dynamic_pointer_cast<Emitter>(original->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->baseStrength, 4);
  EXPECT_EQ(copy->maxStrength, 9);
  EXPECT_FLOAT_EQ(copy->direction, 12.0f);
  EXPECT_FLOAT_EQ(copy->speed.y, 5.0f);
  EXPECT_EQ(copy->colourOption, RANDOM_BETWEEN_TWO_COLOUR);
  EXPECT_EQ(copy->endColour, Colour(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(copy->emitterType, EDGE_EMITTER);
  EXPECT_EQ(copy->blendMode, ADDITION);
  EXPECT_EQ(copy->sortingOrder, 6);
  EXPECT_EQ(copy->GetPreviousSortingOrder(), 6);
  // The pointers are compared, so the texture is shared and not duplicated.
  EXPECT_EQ(copy->texture1, original->texture1);
  EXPECT_FALSE(copy->preview);
  EXPECT_FALSE(copy->previewShown);
  // The fixture had switched the original off, so a clone starts playing whatever its source was
  // doing.
  EXPECT_TRUE(copy->playing);
  EXPECT_TRUE(copy->IsEnabled());
  EXPECT_EQ(copy->GetHideFlags(), HideFlags(0));
  EXPECT_EQ(copy->GetGameObject(), nullptr);
  EXPECT_NE(copy->GetObjectID(), original->GetObjectID());
  EXPECT_EQ(AliveCount(*copy), 0);

  // The clone belongs to no object yet, so it gets one before it is stepped. Listing the holder in
  // objects lets TearDown detach it.
  auto holder = std::make_shared<GameObject>("Copy");
  objects.push_back(holder);
  holder->AddComponent(std::static_pointer_cast<Component>(copy));
  SetStep(0.02);
  copy->FixedUpdate();
  // The copied interval of 0.01 fits twice into the 0.02 step, and two bursts of the copied
  // strength 4 make 8.
  EXPECT_EQ(AliveCount(*copy), 8);
}

TEST_F(EmitterFixture, AttachingFilesTheEmitterAsADrawableAndDetachingTakesItOut) {
  auto emitter = EmitterOn();
  const auto& buckets = GraphicsManager::GetGraphicsManager()->GetLayerBuckets();
  // Counts across all layers instead of stopping at the first match, so an emitter filed twice
  // fails as well as one not filed at all.
  const auto filed = [&] {
    int count = 0;
    for (const auto& [layer, bucket] : buckets) {
      for (const auto& renderable : bucket) count += renderable.get() == emitter.get() ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(filed(), 1);
  emitter->GetGameObject()->RemoveComponent("Emitter");
  EXPECT_EQ(filed(), 0);
}

TEST_F(EmitterFixture, FactoryMakesTheEmitterByName) {
  auto made = ComponentManager::GetComponentManager()->CreateComponent("Emitter", nullptr);
  auto emitter = std::dynamic_pointer_cast<Emitter>(made);
  ASSERT_NE(emitter, nullptr);
  EXPECT_STREQ(emitter->GetTypeName(), "Emitter");
  EXPECT_EQ(emitter->GetName(), "Emitter");
  // Other tests lean on these defaults when they leave a field alone; the time scale test, for
  // example, relies on the lifetime of 1.
  EXPECT_EQ(emitter->sprayAngle, 360.0f);
  EXPECT_EQ(emitter->emissionRate, 0.5f);
  EXPECT_EQ(emitter->lifetime.x, 1.0f);
  EXPECT_EQ(emitter->boxSize.y, 1.0f);
  EXPECT_TRUE(emitter->playing);
  EXPECT_EQ(emitter->GetMatrixBuffer(), 0u);  // no GL object before the first draw
}

}  // namespace
