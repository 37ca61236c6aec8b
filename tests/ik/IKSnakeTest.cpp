/*
 * Tests the snake's movement frame by frame: the root turns toward the target, the head sways from
 * side to side, and the other joints follow the trail of points the head leaves behind. Each test
 * places the joints, calls Start once, and then alternates between advancing the clock and calling
 * Update. Phase and turning follow scaled time, while the head's easing takes a fixed share per
 * Update, so the number of frames matters as well as the time.
 */
#include <cmath>

#include "IKFixture.h"
#include "ik/IKSnake.h"

using namespace VorrelEngine;

namespace IKTests {
namespace {

constexpr float Tolerance = 1e-4f;

class IKSnakeTest : public IKFixture {
protected:
  // A root at the origin with one direct child per point.
  std::vector<std::shared_ptr<GameObject>> FlatSnake(const std::vector<Vector2>& points) {
    root = MakeObject("Root");
    root->AddComponent(std::static_pointer_cast<Component>(snake));
    std::vector<std::shared_ptr<GameObject>> bones;
    // The bones are siblings below a root at the origin, so each point is both the world and the
    // local position.
    for (std::size_t i = 0; i < points.size(); ++i) bones.push_back(Bone("Bone" + std::to_string(i), points[i], root));
    return bones;
  }
  void Frames(int count, double timeScale = 1.0) {
    for (int i = 0; i < count; ++i) {
      Frame(1.0 / 60.0, timeScale);
      snake->Update();
    }
  }
  float RootRotation() const { return root->GetTransform()->GetRotation(); }

  std::shared_ptr<IKSnake> snake = std::make_shared<IKSnake>();
};

TEST_F(IKSnakeTest, OneJointTurnsTheRootAndSwaysTheHeadWithATrailOfTwoAtMost) {
  auto bones = FlatSnake({{0, 0}});
  snake->SetTarget({10, 0});
  snake->Start();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_LE(snake->GetTrail().size(), 2u);
  }
  EXPECT_LT(RootRotation(), 0.0f) << "turning clockwise toward the target on the right";
  EXPECT_GT(RootRotation(), -90.0f) << "at a limited rate";
  // After 30 frames the phase has only reached about 0.5, and its sine is positive all the way up
  // to pi, so the sway cannot have changed sides yet.
  EXPECT_GT(bones[0]->GetTransform()->GetLocalPosition().x, 0.0f) << "swayed to the positive side";
}

TEST_F(IKSnakeTest, WithoutJointsNothingHappensNotEvenTurning) {
  FlatSnake({});
  snake->SetTarget({10, 0});
  snake->Start();
  Frames(10);
  EXPECT_EQ(RootRotation(), 0.0f);
  // The phase stays at 0 as well, so an update without joints ends before any state advances.
  EXPECT_EQ(snake->GetPhase(), 0.0f);
}

TEST_F(IKSnakeTest, TheSettingsShapeTheTurnTheSwayAndThePhase) {
  auto bones = FlatSnake({{10, 5}});
  snake->speedTurn = 0;
  snake->magnitudeBend = 0;
  snake->SetTarget({10, 0});
  snake->Start();
  Frames(1);
  // With no bend the head's goal is the local origin, and each Update covers a tenth of what is
  // left: 10 becomes 9 and then 8.1, 5 becomes 4.5 and then 4.05.
  EXPECT_VECTOR_NEAR(bones[0]->GetTransform()->GetLocalPosition(), Vector2(9, 4.5f), Tolerance);
  Frames(1);
  EXPECT_VECTOR_NEAR(bones[0]->GetTransform()->GetLocalPosition(), Vector2(8.1f, 4.05f), Tolerance);
  // The phase keeps running even though the sway it drives has no magnitude.
  EXPECT_NEAR(snake->GetPhase(), 2.0f / 60.0f, 1e-6f);
  Frames(200);
  EXPECT_EQ(RootRotation(), 0.0f) << "speed 0 never turns";
  EXPECT_VECTOR_NEAR(bones[0]->GetTransform()->GetLocalPosition(), Vector2(0, 0), 1e-3f);
}

TEST_F(IKSnakeTest, AtTimeScaleZeroNeitherPhaseNorTurnAdvanceWhileTheHeadStillEases) {
  auto bones = FlatSnake({{0, 0}, {0, -1}});
  snake->SetTarget({10, 0});
  snake->Start();
  Frames(30);
  const float phase = snake->GetPhase();
  const float rotation = RootRotation();
  EXPECT_NEAR(phase, 30.0f / 60.0f, 1e-5f);
  const float before = bones[0]->GetTransform()->GetLocalPosition().x;
  Frames(1, 0.0);
  EXPECT_EQ(snake->GetPhase(), phase);
  EXPECT_EQ(RootRotation(), rotation);
  // The goal depends on the phase alone, here sin(0.5) * 30, or about 14.4. Since it stands still
  // with the phase, the head's tenth of the remaining way can be worked out exactly.
  const float goal = std::sin(phase) * 30.0f;
  EXPECT_NEAR(bones[0]->GetTransform()->GetLocalPosition().x, before + (goal - before) * 0.1f, Tolerance);
}

TEST_F(IKSnakeTest, StartPutsEveryJointUnderTheRootKeepingItsScale) {
  root = MakeObject("Root");
  root->AddComponent(std::static_pointer_cast<Component>(snake));
  auto head = Bone("Head", {0, 0}, root);
  auto middle = Bone("Middle", {0, -1}, head);
  auto tail = Bone("Tail", {0, -2}, middle);
  // Scales are set from the head down, so that a parent's change can no longer affect a child
  // whose scale is already set.
  head->GetTransform()->SetScale({2, 2});
  middle->GetTransform()->SetScale({3, 1});
  tail->GetTransform()->SetScale({0.5f, 4});
  snake->Start();
  const struct {
    std::shared_ptr<GameObject> object;
    Vector2 scale;
  } expected[] = {{head, {2, 2}}, {middle, {3, 1}}, {tail, {0.5f, 4}}};
  for (const auto& e : expected) {
    EXPECT_EQ(e.object->GetTransform()->GetParent(), root->GetTransform()) << e.object->GetName();
    EXPECT_VECTOR_NEAR(e.object->GetTransform()->GetScale(), e.scale, Tolerance);
  }
}

TEST_F(IKSnakeTest, TheFirstFrameAfterStartPutsTheBodyOnTheHead) {
  auto bones = FlatSnake({{0, 0}, {3, -1}, {-4, -7}});
  bones[1]->GetTransform()->SetRotation(30);
  snake->Start();
  Frames(1);
  for (std::size_t i = 1; i < bones.size(); ++i) {
    // The trail holds no segment to walk in the first frame, so every other joint takes the head's
    // position and rotation, whatever it had before.
    EXPECT_VECTOR_NEAR(PositionOf(bones[i]), PositionOf(bones[0]), Tolerance);
    EXPECT_NEAR(bones[i]->GetTransform()->GetRotation(), bones[0]->GetTransform()->GetRotation(), Tolerance);
  }
  EXPECT_EQ(snake->GetTrail().size(), 1u);
}

// The body follows a trail laid by moving the root one unit along x a frame, the head held on it
// (no sway, no turn), so the trail is the root's path: x = 4, 3, 2, 1, 0 when the sixth frame
// places the body.
TEST_F(IKSnakeTest, TheBodyWalksTheTrailOncePerFrame) {
  // The rests are distances behind the head. For a rest of 0.5 the walk goes from 4 to 3, and the
  // joint lies half a unit beyond, at 2.5. For 1.5 it reaches 2 and ends at 1.5; for 2.0 it ends
  // exactly on 2. Each joint faces the one before it, so the third, at 2, looks back toward 1.5
  // with +90. Points older than the last one reached are dropped, and the head's new point 5 is
  // added afterwards.
  const struct {
    const char* label;
    std::vector<float> rests;
    std::vector<Vector2> positions;
    std::vector<float> rotations;
    std::vector<float> trail;
  } cases[] = {
      {"beyond the last point reached by its share of the last segment; none walked sits on it",
       {0.5f, 1.5f, 2.0f},
       {{2.5f, 0}, {1.5f, 0}, {2, 0}},
       {-90, -90, 90},
       {5, 4, 3, 2}},
      // Snapped to the head in the first frame, then carried only by the moving root.
      {"beyond the trail's end a joint stays; nothing is cut",
       {0.5f, 6.0f},
       {{2.5f, 0}, {5, 0}},
       {-90, 0},
       {5, 4, 3, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    snake = std::make_shared<IKSnake>();
    snake->magnitudeBend = 0;
    snake->speedTurn = 0;
    std::vector<Vector2> points{{0, 0}};
    // The distances have to be in place before the first frame, which moves the body onto the head
    // and would leave nothing to measure.
    for (const float rest : c.rests) points.push_back({-rest, 0});
    auto bones = FlatSnake(points);
    snake->Start();
    for (int frame = 0; frame < 6; ++frame) {
      root->GetTransform()->SetPosition({static_cast<float>(frame), 0});
      Frames(1);
    }
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      // Index 0 is the head, so the expected values start at the second bone.
      EXPECT_VECTOR_NEAR(PositionOf(bones[i + 1]), c.positions[i], Tolerance);
      EXPECT_NEAR(bones[i + 1]->GetTransform()->GetRotation(), c.rotations[i], Tolerance) << i;
    }
    std::vector<float> trail;
    for (const Vector2& point : snake->GetTrail()) trail.push_back(point.x);
    EXPECT_EQ(trail, c.trail);
  }
}

// While the head stands still every frame adds the same point; the trail stays bounded and the
// body as it was.
TEST_F(IKSnakeTest, ATrailAtRestStaysBounded) {
  // The last joint rests farther back than the head travels in this test, so the trail does not
  // reach it and the bound has to hold without the cut that a reached joint brings.
  auto bones = FlatSnake({{0, 0}, {0, -1}, {0, -2}, {0, -40}});
  snake->SetTarget({10, 0});
  snake->Start();
  Frames(30);
  // A thousand frames let the easing die out, so that the much longer run below starts with the
  // head at a standstill. Fewer than 300 of these points are kept.
  Frames(1000, 0.0);
  const std::size_t settled = snake->GetTrail().size();
  const Vector2 tail = PositionOf(bones[3]);
  Frames(100000, 0.0);
  EXPECT_EQ(snake->GetTrail().size(), settled);
  EXPECT_LT(settled, 300u);
  EXPECT_EQ(PositionOf(bones[3]), tail);
}

TEST_F(IKSnakeTest, AJointWhoseObjectWentAwayIsSkipped) {
  auto bones = FlatSnake({{0, 0}, {0, -1}, {0, -2}});
  snake->SetTarget({10, 0});
  snake->Start();
  Frames(5);
  // The bones vector still holds the object, so its position can be read after the joint is gone.
  bones[1]->RemoveComponent("IKJoint");
  Frames(30);
  EXPECT_GT(Vector2::Magnitude(PositionOf(bones[2])), 0.0f);
  // Without the head's object, nothing moves.
  bones[0]->RemoveComponent("IKJoint");
  // Taken after the head's joint is removed, so that the comparison covers only frames without a
  // head.
  const float rotation = RootRotation();
  const Vector2 tail = PositionOf(bones[2]);
  Frames(5);
  EXPECT_EQ(RootRotation(), rotation);
  EXPECT_EQ(PositionOf(bones[2]), tail);
}

}  // namespace
}  // namespace IKTests
