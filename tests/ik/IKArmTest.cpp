#include <cmath>
#include <random>

#include "IKFixture.h"
#include "ik/IKArm.h"

using namespace VorrelEngine;

namespace IKTests {
namespace {

constexpr float Tolerance = 1e-4f;

// A root at the origin with shoulder (0, 0), elbow (0, 1) and hand (0, 2) nested below it.
class IKArmTest : public IKFixture {
protected:
  void SetUp() override {
    IKFixture::SetUp();
    bones = NestedChain(arm, {{0, 0}, {0, 1}, {0, 2}});
    arm->Start();
  }
  float Local(std::size_t bone) const { return bones[bone]->GetTransform()->GetLocalRotation(); }
  float RootRotation() const { return root->GetTransform()->GetRotation(); }

  std::shared_ptr<IKArm> arm = std::make_shared<IKArm>();
  std::vector<std::shared_ptr<GameObject>> bones;
};

TEST_F(IKArmTest, PosesTheTwoBonesByTheLawOfCosines) {
  EXPECT_FLOAT_EQ(arm->GetReach(), 2.0f);
  const struct {
    const char* label;
    Vector2 target;
    bool clockwise;
    float root, shoulder, elbow;
  } cases[] = {
      {"straight up, beyond reach", {0, 4}, true, 0, 0, 0},
      {"at the square root of two, clockwise", {1, 1}, true, -45, 45, -90},
      {"at the square root of two, counter-clockwise", {1, 1}, false, -45, -45, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    arm->rotateClockwise = c.clockwise;
    arm->SetTarget(c.target);
    Frame();
    arm->Update();
    EXPECT_NEAR(RootRotation(), c.root, Tolerance);
    EXPECT_NEAR(Local(0), c.shoulder, Tolerance);
    EXPECT_NEAR(Local(1), c.elbow, Tolerance);
    EXPECT_NEAR(Local(2), 0.0f, Tolerance) << "the hand is never turned";
  }
  // Reachable: the hand lands on the target.
  EXPECT_VECTOR_NEAR(PositionOf(bones[2]), Vector2(1, 1), Tolerance);
}

TEST_F(IKArmTest, TheSpeedSettingsChangeNothing) {
  arm->SetTarget({1, 1});
  arm->Update();
  const float shoulder = Local(0), elbow = Local(1);
  for (const float speed : {0.0f, 0.5f, 100.0f}) {
    arm->handMoveSpeed = speed;
    arm->jointTurnSpeed = speed * 3;
    arm->Update();
    EXPECT_FLOAT_EQ(Local(0), shoulder);
    EXPECT_FLOAT_EQ(Local(1), elbow);
  }
}

TEST_F(IKArmTest, WithoutExactlyThreeJointsNothingMovesNotEvenTheFacing) {
  // Four joints: one more below the hand.
  auto finger = Bone("Finger", {0, 3}, bones[2]);
  arm->Start();
  ASSERT_EQ(arm->GetJoints().size(), 4u);
  arm->SetTarget({1, 1});
  arm->Update();
  EXPECT_EQ(RootRotation(), 0.0f);
  EXPECT_EQ(Local(0), 0.0f);
  EXPECT_EQ(Local(1), 0.0f);
  // Two joints: shoulder and hand.
  finger->RemoveComponent("IKJoint");
  bones[1]->RemoveComponent("IKJoint");
  arm->Start();
  ASSERT_EQ(arm->GetJoints().size(), 2u);
  arm->Update();
  EXPECT_EQ(RootRotation(), 0.0f);
  EXPECT_EQ(Local(0), 0.0f);
  // A new arm that never started.
  auto idle = std::make_shared<IKArm>();
  MakeObject("Idle")->AddComponent(std::static_pointer_cast<Component>(idle));
  idle->SetTarget({1, 1});
  idle->Update();
  EXPECT_EQ(idle->GetGameObject()->GetTransform()->GetRotation(), 0.0f);
}

// Rounding puts the cosine ratios just past 1 or -1 for many bone pairs with the target beyond
// reach; the arm then lies straight instead of taking NaN. Float cancellation in the elbow's
// ratio leaves a tenth of a degree or so for very unequal bones.
TEST_F(IKArmTest, ATargetBeyondReachGivesAStraightArmForAnyBoneLengths) {
  std::mt19937 random(28);
  std::uniform_real_distribution<float> length(0.5f, 20.0f);
  for (int i = 0; i < 2000; ++i) {
    const float upper = length(random), lower = length(random);
    for (std::size_t bone = 0; bone < 3; ++bone) bones[bone]->GetTransform()->SetLocalRotation(0);
    bones[1]->GetTransform()->SetPosition({0, upper});
    bones[2]->GetTransform()->SetPosition({0, upper + lower});
    arm->Start();
    arm->SetTarget({0, 1000});
    arm->Update();
    ASSERT_FALSE(std::isnan(Local(0)) || std::isnan(Local(1))) << upper << ", " << lower;
    ASSERT_NEAR(Local(0), 0.0f, 0.5f) << upper << ", " << lower;
    ASSERT_NEAR(Local(1), 0.0f, 0.5f) << upper << ", " << lower;
  }
}

TEST_F(IKArmTest, WithNoTriangleTheArmKeepsItsPoseAndStillFaces) {
  arm->SetTarget({1, 1});
  arm->Update();
  // The target on the shoulder.
  arm->SetTarget({0, 0});
  arm->Update();
  EXPECT_NEAR(Local(0), 45.0f, Tolerance);
  EXPECT_NEAR(Local(1), -90.0f, Tolerance);
  EXPECT_NEAR(RootRotation(), -90.0f, Tolerance) << "a zero direction gives atan2 0";
  // A bone of length 0, measured at Start.
  bones[1]->GetTransform()->SetPosition(PositionOf(bones[0]));
  arm->Start();
  arm->SetTarget({0, -5});
  arm->Update();
  EXPECT_NEAR(RootRotation(), -180.0f, Tolerance);
  EXPECT_FALSE(std::isnan(Local(0)) || std::isnan(Local(1)));
  EXPECT_NEAR(Local(1), -90.0f, Tolerance);
}

}  // namespace
}  // namespace IKTests
