/*
 * Checks how frame time turns into fixed passes and what those passes do to bodies, the clock and
 * an emitter. The table-driven test feeds frame lengths to the loop, counts the passes from the
 * clock's advance, and compares what a "FixedUpdate" hook saw with the expected positions and
 * carry. The single tests after it cover pending bodies, step mode, a zero step, profiling,
 * logging and teardown. Most numbers rest on a step of 0.02 s and a body moving 1 unit a second,
 * so one played step is 0.02 units.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "graphics/particles/Emitter.h"
#include "object/PlayState.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace PhysicsTests {
namespace {

// One row of the table: the loop's settings, the frames to feed, and the state expected
// afterwards. A row that does not play expects an empty seenAtFixedUpdate, since the hook is not
// called then.
struct LoopCase {
  const char* name;
  bool play;
  bool firstOfProcess;
  double timeScale;
  // A time scale a "FixedUpdate" handler sets at the first pass; negative for none.
  double scaleSetInFirstHandler;
  std::vector<double> frames;
  // Must have as many entries as frames, as the two are compared frame by frame.
  std::vector<int> passesPerFrame;
  // The body's x at each "FixedUpdate", and after the last frame. It moves 1 unit a second.
  std::vector<float> seenAtFixedUpdate;
  float finalX;
  float carry;
  // The carry to the last bit, where the float steps are worked out by hand.
  bool exactCarry;
  // Scaled time, unlike the count of passes: two passes at a time scale of 0.5 add 0.02, not 0.04.
  double fixedRunTime;
  // False leaves the body in the pending list, which is where it stays while not playing.
  bool bodyJoined;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class FixedStepLoop : public PhysicsFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(FixedStepLoop, RunsWholeStepsOfTheAccumulatedFrameTime) {
  const LoopCase& c = GetParam();
  if (c.firstOfProcess) AsFirstUpdateOfProcess();
  clock->SetTimeScale(c.timeScale);
  auto object = Object("Mover");
  auto body = BodyOn(object);
  body->velocity = Vector2(1.0f, 0.0f);
  // Without damping the speed stays 1, so positions are plain multiples of the step.
  body->damping = 1.0f;
  std::vector<float> seen;
  std::vector<double> deltas;
  Hook(object, [&] {
    // Read before the pass moves the body, so two passes record 0 and 0.02 while the body ends at
    // 0.04.
    seen.push_back(object->GetTransform()->GetPosition().x);
    deltas.push_back(clock->GetFixedDeltaTime());
    // Zero is a real time scale here, so "none" has to be negative. The size is 1 during the first
    // call because the position was pushed above.
    if (seen.size() == 1 && c.scaleSetInFirstHandler >= 0.0) clock->SetTimeScale(c.scaleSetInFirstHandler);
  });
  playing = c.play;

  std::vector<int> passes;
  for (double frame : c.frames) {
    const double before = clock->GetFixedUnscaledRunTime();
    Frame(frame);
    // The unscaled run time grows by 0.02 per pass whatever the time scale is, so it counts passes
    // even when the hook is not called. Rounding absorbs the floating-point error of the
    // subtraction.
    passes.push_back(static_cast<int>(std::lround((clock->GetFixedUnscaledRunTime() - before) / 0.02)));
  }

  EXPECT_EQ(passes, c.passesPerFrame);
  EXPECT_EQ(seen.size(), c.seenAtFixedUpdate.size());
  for (std::size_t i = 0; i < seen.size() && i < c.seenAtFixedUpdate.size(); ++i)
    EXPECT_NEAR(seen[i], c.seenAtFixedUpdate[i], 1e-6) << "pass " << i;
  for (double delta : deltas) EXPECT_DOUBLE_EQ(delta, 0.02) << "handlers read the configured step, the first too";
  EXPECT_NEAR(object->GetTransform()->GetPosition().x, c.finalX, 1e-6);
  // An exact match holds the float arithmetic of the accumulator in place; a change to double or
  // to another order of subtraction could pass the looser check.
  if (c.exactCarry) EXPECT_EQ(fixedStepAccumulator, c.carry);
  else EXPECT_NEAR(fixedStepAccumulator, c.carry, 1e-6);
  EXPECT_NEAR(clock->GetFixedRunTime(), c.fixedRunTime, 1e-9);
  // The body is in exactly one of the two lists: live after a playing pass, otherwise pending.
  EXPECT_EQ(physics->GetBodies().size(), c.bodyJoined ? 1u : 0u);
  EXPECT_EQ(physics->GetPendingBodies().size(), c.bodyJoined ? 0u : 1u);
}

// 0.05 s in float, less two float steps of 0.02.
constexpr float TenMsCarry = 0.0100000016f;

// Quarter-second frames show the carry: 0.25 s holds 12 steps and leaves 0.01, and the next 0.26 s
// holds 13, so four frames make 50 passes. A 2 s frame counts as 0.25 s and gives 12. The
// zero-length first pass moves nothing but still adds 0.02 to the run time, hence 0.06 after three
// passes. A scale of 0 set in the first handler leaves that pass its full 0.02 units and stops the
// second.
const LoopCase LoopCases[] = {
    {"FirstUpdateOfProcessRunsAZeroLengthPassFirst", true, true, 1.0, -1, {0.05}, {3}, {0.0f, 0.0f, 0.02f}, 0.04f,
     TenMsCarry, true, 0.06, true},
    {"FiftyMsRunTwoPassesAndCarryTenMs", true, false, 1.0, -1, {0.05}, {2}, {0.0f, 0.02f}, 0.04f, TenMsCarry, true, 0.04,
     true},
    {"TheCarryCompletesAStepWithTheNextTenMs", true, false, 1.0, -1, {0.05, 0.01}, {2, 1}, {0.0f, 0.02f, 0.04f}, 0.06f,
     TenMsCarry + 0.01f - 0.02f, true, 0.06, true},
    {"QuarterSecondFramesAlternateTwelveAndThirteenPasses", false, false, 1.0, -1, {0.25, 0.25, 0.25, 0.25},
     {12, 13, 12, 13}, {}, 0.0f, 0.25f * 4 - 0.02f * 50, false, 1.0, false},
    {"LongerFramesAreClampedToAQuarterSecond", false, false, 1.0, -1, {2.0}, {12}, {}, 0.0f, 0.25f - 0.02f * 12, false,
     0.24, false},
    {"NotPlayingConsumesTimeAndAdvancesOnlyTheFixedRunTimes", false, false, 0.5, -1, {0.05}, {2}, {}, 0.0f, TenMsCarry,
     true, 0.02, false},
    {"TheTimeScaleScalesTheStepButNotWhatItConsumes", true, false, 0.5, -1, {0.05}, {2}, {0.0f, 0.01f}, 0.02f,
     TenMsCarry, true, 0.02, true},
    {"AScaleSetInAHandlerAppliesFromTheNextPass", true, false, 1.0, 0.0, {0.05}, {2}, {0.0f, 0.02f}, 0.02f,
     TenMsCarry, true, 0.02, true},
};

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepLoop, ::testing::ValuesIn(LoopCases),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ABodyAttachedWhileNotPlayingJoinsAtTheFirstPlayingPassBeforeFixedUpdate) {
  auto object = Object("Late");
  auto body = BodyOn(object);
  body->velocity = Vector2(1.0f, 0.0f);
  std::vector<std::size_t> liveAtFixedUpdate;
  Hook(object, [&] { liveAtFixedUpdate.push_back(physics->GetBodies().size()); });

  // Two passes run while not playing and leave a carry of 10 ms, but the body stays pending.
  Frame(0.05);
  EXPECT_EQ(physics->GetPendingBodies().size(), 1u);
  EXPECT_TRUE(physics->GetBodies().empty());
  EXPECT_EQ(object->GetTransform()->GetPosition(), Vector2(0.0f, 0.0f)) << "not moved while not playing";

  playing = true;
  // The carried 10 ms and these 10 ms make exactly one step, so the hook runs once and already
  // finds the body live.
  Frame(0.01);
  EXPECT_EQ(liveAtFixedUpdate, (std::vector<std::size_t>{1}));
  EXPECT_TRUE(physics->GetPendingBodies().empty());
  // A full 0.02 despite the default damping, because the move comes before the velocity is damped.
  EXPECT_NEAR(object->GetTransform()->GetPosition().x, 0.02f, 1e-6);
}

TEST_F(PhysicsFixture, StepModeRunsAStepOnlyWhenOneIsRequested) {
  auto body = Body("Stepped");
  body->velocity = Vector2(1.0f, 0.0f);
  body->damping = 1.0f;
  physics->stepMode = true;
  playing = true;
  // Two passes run and neither moves the body, because no step was requested.
  Frame(0.04);
  EXPECT_EQ(body->GetTransform()->GetPosition().x, 0.0f);
  physics->stepRequested = true;
  // The first pass uses up the request and clears the flag, so the second one stands still again.
  Frame(0.04);
  physics->stepMode = false;
  EXPECT_NEAR(body->GetTransform()->GetPosition().x, 0.02f, 1e-6) << "one of the two passes";
  EXPECT_FALSE(physics->stepRequested);
}

TEST_F(PhysicsFixture, AClockWithNoFixedStepEndsTheLoopAfterOnePass) {
  // The frame below starts its pass with the 0.02 already read, so the first carry is 0.05 - 0.02
  // = 0.03.
  clock->SetFixedStep(0.0);
  Frame(0.05);
  EXPECT_EQ(clock->GetFixedDeltaTime(), 0.0);
  EXPECT_FLOAT_EQ(fixedStepAccumulator, 0.05f - 0.02f) << "the pass that was under way still consumed its step";
  // Nothing is taken off any more: 0.03 + 0.05 = 0.08.
  Frame(0.05);
  EXPECT_FLOAT_EQ(fixedStepAccumulator, 0.08f);
}

TEST_F(PhysicsFixture, UpdateIsProfiledUnderItsName) {
  Frame(0.02);
  ASSERT_EQ(clock->GetTimings().count("Physics Manager"), 1u);
}

TEST_F(PhysicsFixture, InitialiseAndUninitialiseLogAndUninitialiseLeavesPendingBodies) {
  EXPECT_TRUE(physics->Initialise());
  auto live = Body("Live");
  playing = true;
  Frame(0.02);
  playing = false;
  // No frame runs after this, so the body is still pending when the manager is uninitialised.
  auto waiting = Body("Waiting");
  Manifold held;
  held.bodyA = live;
  held.bodyB = waiting;
  // A manifold that refers to a live and a waiting body shows that the manifolds are emptied even
  // when one of their bodies stays behind in the pending list.
  physics->GetManifolds().push_back(held);
  EXPECT_TRUE(physics->Uninitialise());
  EXPECT_TRUE(physics->GetBodies().empty());
  EXPECT_TRUE(physics->GetManifolds().empty());
  ASSERT_EQ(physics->GetPendingBodies().size(), 1u);
  EXPECT_EQ(physics->GetPendingBodies()[0], waiting);
  EXPECT_EQ(SystemLines(), (std::vector<std::string>{"[SYSTEM_DEBUG] Physics Manager: Initialised Successfully.",
                                                     "[SYSTEM_DEBUG] Physics Manager: Uninitialised Successfully."}));
}

TEST_F(PhysicsFixture, AnEmitterBurstsOnTheRealFixedStep) {
  auto object = Object("Sparks");
  auto emitter = std::make_shared<Emitter>();
  object->AddComponent(std::static_pointer_cast<Component>(emitter));
  // Ten seconds is far longer than the step, so no particle can expire before the count.
  emitter->lifetime = Vector2(10.0f, 0.0f);
  emitter->playing = true;
  emitter->emissionRate = 0.01f;
  playing = true;
  Frame(0.02);
  int alive = 0;
  for (const Particle& particle : emitter->GetParticles()) alive += particle.alive ? 1 : 0;
  EXPECT_EQ(alive, 2) << "a rate of 0.01 s bursts twice in a 0.02 s step";
}

}  // namespace
}  // namespace PhysicsTests
