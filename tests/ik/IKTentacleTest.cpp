/*
 * Tests the tentacle's wave: the base turns with the target, and the joints after it ease toward
 * points of a sine wave laid along a line from the base. The expected positions are worked out
 * here from phase, line spacing and per-joint factors, and compared after each clock step and
 * Update. The phase runs on while the target's direction holds and is calmed when it changes, so
 * the helper sets a target before Start and most tests leave it there.
 */
#include <cmath>

#include "IKFixture.h"
#include "ik/IKTentacle.h"

using namespace VorrelEngine;

namespace IKTests {
namespace {

constexpr float Tolerance = 1e-4f;
constexpr float Pi = 3.1415927f;

// A root at the origin with joints straight up from it, one unit apart, the target below: the
// line the wave is laid on runs up from the base and the side is +x.
class IKTentacleTest : public IKFixture {
protected:
  std::vector<std::shared_ptr<GameObject>> Tentacle(int joints) {
    std::vector<Vector2> points;
    for (int i = 0; i < joints; ++i) points.push_back({0, static_cast<float>(i)});
    // Nesting is only the starting layout: after Start the joints hang below the root, so turning
    // the base does not carry the others along.
    auto bones = NestedChain(tentacle, points);
    tentacle->SetTarget({0, -10});
    tentacle->Start();
    return bones;
  }
  void Frames(int count, double timeScale = 1.0) {
    for (int i = 0; i < count; ++i) {
      Frame(1.0 / 60.0, timeScale);
      tentacle->Update();
    }
  }
  float BaseRotation(const std::vector<std::shared_ptr<GameObject>>& bones) const {
    return bones[0]->GetTransform()->GetLocalRotation();
  }

  std::shared_ptr<IKTentacle> tentacle = std::make_shared<IKTentacle>();
};

TEST_F(IKTentacleTest, FiveJointsWaveWithFactorsVaryingFromBaseToTip) {
  auto bones = Tentacle(5);
  Frames(1);
  // The target direction holds: the phase advances by a frame.
  const float phase = tentacle->GetPhase();
  EXPECT_NEAR(phase, 1.0f / 60.0f, 1e-6f);
  // reach 4 over five joints: line points 0.8 apart; the tip's at 3.2, not at the full reach.
  const struct {
    float u, speedFactor, magnitudeFactor;
  } expected[] = {{0.0f, 1.0f, 0.2f}, {0.2f, 0.84f, 0.36f}, {0.4f, 0.68f, 0.52f}, {0.6f, 0.52f, 0.68f}};
  for (int j = 1; j <= 4; ++j) {
    SCOPED_TRACE(j);
    const auto& e = expected[j - 1];
    const float theta = (j - 1) * 2.0f * (Pi / 5.0f);
    const Vector2 start(0, static_cast<float>(j));
    const Vector2 wave(30.0f * std::sin(theta + phase) * e.magnitudeFactor, 0.8f * j);
    const float w = 10.0f / 60.0f * e.speedFactor;
    // For the third joint after the base, the goal's height is 2.4 and the weight 10/60 * 0.68,
    // about 0.113, so one frame lowers it from 3 to about 2.93.
    EXPECT_VECTOR_NEAR(PositionOf(bones[j]), start + (wave - start) * w, Tolerance);
  }
  EXPECT_NEAR(10.0f / 60.0f * expected[0].speedFactor, 0.167f, 1e-3f);
}

TEST_F(IKTentacleTest, AtTimeScaleZeroTheWaveStandsAndEachJointAlternates) {
  auto bones = Tentacle(5);
  Frames(1);
  const Vector2 first = PositionOf(bones[2]);
  Frames(1);
  const Vector2 second = PositionOf(bones[2]);
  // Without two different positions the alternation below would also pass for a joint that stands
  // still.
  ASSERT_NE(first, second);
  const float phase = tentacle->GetPhase();
  const float rotation = BaseRotation(bones);
  // Each update starts from the position held two frames before. With no time passing the weight
  // is 0, so that older position comes back unchanged and the pair repeats.
  for (const Vector2& position : {first, second, first, second}) {
    Frames(1, 0.0);
    EXPECT_VECTOR_NEAR(PositionOf(bones[2]), position, Tolerance);
  }
  EXPECT_EQ(tentacle->GetPhase(), phase);
  EXPECT_EQ(BaseRotation(bones), rotation);
}

TEST_F(IKTentacleTest, WithThreeJointsTheMiddleStaysAndTheTipWavesAboutTheFirstLinePoint) {
  auto bones = Tentacle(3);
  Frames(1);
  const float phase = tentacle->GetPhase();
  const Vector2 start(0, 2);
  // A reach of 2 over three joints puts the first line point at 2/3. The tip uses the factors of u
  // = 0, which are 0.2 for the magnitude and 1 for the speed.
  const Vector2 wave(30.0f * std::sin(phase) * 0.2f, 2.0f / 3.0f);
  const Vector2 tip = PositionOf(bones[2]);
  EXPECT_VECTOR_NEAR(tip, start + (wave - start) * (10.0f / 60.0f), Tolerance);
  const Vector2 toBase = PositionOf(bones[0]) - tip;
  // The tip's +y faces the base, hence the 90 degrees taken off. The tip is near (0.017, 1.778),
  // so the angle is about -90.5 and the rotation about -180.5; it is not wrapped into a half turn.
  EXPECT_NEAR(bones[2]->GetTransform()->GetLocalRotation(), std::atan2(toBase.y, toBase.x) * 180.0f / Pi - 90.0f,
              Tolerance);
  Frames(20);
  EXPECT_EQ(PositionOf(bones[1]), Vector2(0, 1));
}

TEST_F(IKTentacleTest, WithOneOrTwoJointsOnlyTheBaseTurns) {
  for (const int count : {1, 2}) {
    SCOPED_TRACE(count);
    tentacle = std::make_shared<IKTentacle>();
    auto bones = Tentacle(count);
    tentacle->SetTarget({10, 0});
    Frames(10);
    EXPECT_LT(BaseRotation(bones), 0.0f);
    if (count == 2) {
      EXPECT_EQ(PositionOf(bones[1]), Vector2(0, 1));
      EXPECT_EQ(bones[1]->GetTransform()->GetRotation(), 0.0f) << "under the root since Start, not the base";
    }
  }
}

// Moving the target calms the wave: the phase eases toward the nearest whole multiple of pi,
// negated when the turn's side agrees with that multiple's sine.
TEST_F(IKTentacleTest, AChangedDirectionEasesThePhaseTowardAMultipleOfPi) {
  // The frames before set the phase: 60 bring it to about 1, nearest to 0, and 180 to about 3,
  // nearest to pi. One frame then covers a sixtieth of the way to the goal, from 3 to about 3.002
  // for pi but to about 2.898 for -pi.
  const struct {
    const char* label;
    int framesBefore;
    Vector2 newTarget;
    float goal;
  } cases[] = {
      {"nearest 0", 60, {1, -10}, 0.0f},
      {"nearest pi, turning the other way", 180, {1, -10}, Pi},
      {"nearest pi, turning the same way", 180, {-1, -10}, -Pi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    tentacle = std::make_shared<IKTentacle>();
    Tentacle(4);
    Frames(c.framesBefore);
    const float phase = tentacle->GetPhase();
    tentacle->SetTarget(c.newTarget);
    Frames(1);
    EXPECT_NEAR(tentacle->GetPhase(), phase + (c.goal - phase) / 60.0f, 1e-5f);
  }
}

TEST_F(IKTentacleTest, AJointWhoseObjectWentAwayIsSkipped) {
  auto bones = Tentacle(5);
  Frames(2);
  bones[2]->RemoveComponent("IKJoint");
  const Vector2 left = PositionOf(bones[2]);
  const Vector2 tip = PositionOf(bones[4]);
  Frames(2);
  // The joint's object keeps its place while the tip goes on waving, so one lost joint does not
  // end the update for those after it.
  EXPECT_EQ(PositionOf(bones[2]), left);
  EXPECT_NE(PositionOf(bones[4]), tip);
  bones[0]->RemoveComponent("IKJoint");
  const Vector2 still = PositionOf(bones[4]);
  Frames(2);
  EXPECT_EQ(PositionOf(bones[4]), still) << "without the base nothing moves";
}

}  // namespace
}  // namespace IKTests
