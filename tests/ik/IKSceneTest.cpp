/*
 * Runs the arm, snake and tentacle as a game would: a level is written as JSON, loaded and put
 * into play, and Lua scripts then change the components. SetUp writes the scene and assets, enters
 * the play state and binds the scripts, in that order. Each frame advances the test clock and
 * broadcasts Update to the objects, so the components run through the engine's messages and not
 * through direct calls. The tests then read back transforms, joint counts and script globals.
 */
#include <cmath>

#include "IKFixture.h"
#include "ik/IKArm.h"
#include "ik/IKSnake.h"
#include "ik/IKTentacle.h"
#include "scene/SceneFixture.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"

using namespace VorrelEngine;

namespace IKTests {
namespace {

constexpr float Tolerance = 1e-4f;

std::string VectorText(float x, float y) {
  return "[{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}]";
}

// A game object's body: a transform at `position` (`local` relative to its parent) and one
// more component, `ids` holding the transform's own and parent ids when given.
std::string ObjectText(const std::string& name, Vector2 position, Vector2 local, const std::string& component,
                       const std::string& ids = "") {
  // Both positions are written out, so the caller has to keep them in agreement. The elbow stands
  // at (0, 1) and the hand at (0, 2), which makes the hand's local position (0, 1).
  return "{\"Name\": \"" + name + "\", \"Components\": [{\"Name\": \"Transform\", \"Position\": " +
         VectorText(position.x, position.y) + ", \"Local Position\": " + VectorText(local.x, local.y) +
         ", \"Scale\": " + VectorText(1, 1) + ", \"Local Scale\": " + VectorText(1, 1) + ids + "}, {\"Name\": \"" +
         component + "\"}]}";
}

// Zero means that the key is left out. The text starts with a comma because it is appended after
// the transform's last key.
std::string Ids(int own, int parent) {
  std::string text;
  if (own) text += ", \"Transform ID\": " + std::to_string(own);
  if (parent) text += ", \"Parent ID\": " + std::to_string(parent);
  return text;
}

// An arm, a snake and a tentacle loaded for play; the scene manager's Start pass gathers their
// joints, and scripts reach the arm and the snake through the engine's own state.
class IKSceneTest : public SceneTests::SceneFixture {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The arm's joints are nested, each naming the one before as its parent, while those of the
    // snake and the tentacle hang directly below their chain's object.
    WriteScene("Level1.json", 1,
               {ObjectText("Arm", {0, 0}, {0, 0}, "IKArm", Ids(1, 0)),
                ObjectText("Shoulder", {0, 0}, {0, 0}, "IKJoint", Ids(2, 1)),
                ObjectText("Elbow", {0, 1}, {0, 1}, "IKJoint", Ids(3, 2)),
                ObjectText("Hand", {0, 2}, {0, 1}, "IKJoint", Ids(0, 3)),
                ObjectText("Snake", {10, 0}, {10, 0}, "IKSnake", Ids(4, 0)),
                ObjectText("Head", {10, 0}, {0, 0}, "IKJoint", Ids(0, 4)),
                ObjectText("Tail", {10, -1}, {0, -1}, "IKJoint", Ids(0, 4)),
                ObjectText("Tentacle", {-10, 0}, {-10, 0}, "IKTentacle", Ids(5, 0)),
                ObjectText("Base", {-10, 0}, {0, 0}, "IKJoint", Ids(0, 5)),
                ObjectText("Middle", {-10, 1}, {0, 1}, "IKJoint", Ids(0, 5)),
                ObjectText("Tip", {-10, 2}, {0, 2}, "IKJoint", Ids(0, 5))});
    dir.Write("Resources/LuaScripts/InputKeys.lua", "");
    LoadAssets();
    scenes = std::make_shared<SceneManager>();
    scenes->RequestState(SceneState::Play);
    scenes->ApplyStateChange();
    bind->BindAll();
  }
  void TearDown() override {
    // The script state is closed first, while the fixture's objects still stand, in the reverse
    // order of SetUp.
    bind->CloseState();
    SceneFixture::TearDown();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The clock moves before the broadcast, so that Update sees the time of the frame it belongs
      // to.
      clock.Frame();
      objects->BroadcastMessage(&Message::Update);
    }
  }
  float Local(const std::string& name) { return Find(name)->GetTransform()->GetLocalRotation(); }

  TestFrameClock clock;
  std::shared_ptr<SceneManager> scenes;
  std::shared_ptr<LuaBindManager> bind = std::make_shared<LuaBindManager>();
};

TEST_F(IKSceneTest, TheStartPassGathersTheJointsAndAScriptSetsTheArmsTarget) {
  ASSERT_TRUE(playing);
  ASSERT_NE(Find("Arm"), nullptr);
  EXPECT_EQ(Find("Arm")->GetComponent<IKArm>()->GetJoints().size(), 3u);
  EXPECT_EQ(Find("Snake")->GetComponent<IKSnake>()->GetJoints().size(), 2u);
  EXPECT_EQ(Find("Tentacle")->GetComponent<IKTentacle>()->GetJoints().size(), 3u);
  EXPECT_TRUE(ErrorLines().empty());

  bind->GetState()->RunString(
      "local objects = GameObjectManager.GetGameObjectManager()\n"
      "objects:GetGameObjectByName('Arm'):GetIKArmComponent():SetTarget(Vector2.new(0, 4))\n"
      "objects:GetGameObjectByName('Snake'):GetIKSnakeComponent().speedTurn = 0\n");
  // The target at (0, 4) lies straight above and out of reach, as the arm is two units long, so it
  // stays stretched with all rotations at 0.
  Frames(3);
  EXPECT_NEAR(Find("Arm")->GetTransform()->GetRotation(), 0.0f, Tolerance);
  EXPECT_NEAR(Local("Shoulder"), 0.0f, Tolerance);
  EXPECT_NEAR(Local("Elbow"), 0.0f, Tolerance);
  EXPECT_EQ(Find("Snake")->GetTransform()->GetRotation(), 0.0f) << "the script stopped its turning";

  bind->GetState()->RunString(
      "local arm = GameObjectManager.GetGameObjectManager():GetGameObjectByName('Arm'):GetIKArmComponent()\n"
      "arm.rotateClockwise = false\n"
      "arm:SetTarget(Vector2.new(1, 1))\n");
  Frames(1);
  // Bones point along their own +y. The root faces the target at -45 degrees and the shoulder adds
  // -45, so the upper bone points along +x and puts the elbow at (1, 0). The elbow's +90 turns the
  // lower bone upright again, which ends at (1, 1). One frame is enough to get there.
  EXPECT_NEAR(Local("Shoulder"), -45.0f, Tolerance);
  EXPECT_NEAR(Local("Elbow"), 90.0f, Tolerance);
  EXPECT_VECTOR_NEAR(Find("Hand")->GetTransform()->GetPosition(), Vector2(1, 1), Tolerance);
}

TEST_F(IKSceneTest, ScriptsMakeArmsAndSnakesAndTuneThem) {
  auto& lua = *bind->GetState();
  // Results go into globals because a chunk's locals are gone when it ends. The SetTarget call
  // stands before the last assignment, so an error in it would stop the chunk before noTentacle is
  // set.
  lua.RunString(
      "local arm = IKArm.new()\n"
      "arm.handMoveSpeed = 2\n"
      "arm.jointTurnSpeed = 3\n"
      "armValues = string.format('%g %g %s', arm.handMoveSpeed, arm.jointTurnSpeed, tostring(arm.rotateClockwise))\n"
      "local snake = IKSnake.new()\n"
      "snake.speedBend = 4\n"
      "snake.magnitudeBend = 5\n"
      "snakeValues = string.format('%g %g %g', snake.speedBend, snake.magnitudeBend, snake.speedTurn)\n"
      "snake:SetTarget(Vector2.new(1, 2))\n"
      "noTentacle = IKTentacle == nil\n");
  EXPECT_EQ(lua.Get<std::string>("armValues"), "2 3 true");
  // The script does not touch speedTurn, so 120 is the default of a new snake.
  EXPECT_EQ(lua.Get<std::string>("snakeValues"), "4 5 120");
  EXPECT_TRUE(lua.Get<bool>("noTentacle")) << "the tentacle has no script class";
}

}  // namespace
}  // namespace IKTests
