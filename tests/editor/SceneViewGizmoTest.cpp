/*
 * Plays a scripted mouse session on the scene view's handles in a child process and compares the
 * facts it reports with expected values. Each script entry supplies input or reads what earlier
 * input did, so a drag is spread over several entries: move to the handle, press, move, release,
 * then read. The entries share the objects, the last pointer position, the current tool and the
 * undo history, so their order can't be changed freely. Moving, snapping and turning use one box,
 * scaling uses a child of a scaled parent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "EditorCommand.h"
#include "EditorRun.h"
#include "TransformCommands.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "platform/VirtualKeys.h"
#include "transform/Transform.h"

namespace {

using namespace VorrelEngine;
using EditorRun::MoveTo;
using EditorRun::Offset;
using EditorRun::ScreenOf;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;
namespace VK = Platform::VirtualKey;

// To 1e-6, which the half-unit and 1 / 128 steps are exact in.
std::string Text(Vector2 v) {
  // Adding 0.0f turns a negative zero into a positive one, which would otherwise print as "-0" and
  // fail the text comparison.
  const auto rounded = [](float f) { return std::round(f * 1e6f) / 1e6f + 0.0f; };
  std::ostringstream text;
  text << rounded(v.x) << "," << rounded(v.y);
  return text.str();
}

// The newest command of the history and what it records.
std::string LastCommand() {
  if (VorrelEditor::undoStack.empty()) return "none";
  const auto& command = VorrelEditor::undoStack.back();
  if (const auto* move = dynamic_cast<const VorrelEditor::TranslateCommand*>(command.get())) return "move " + Text(move->delta);
  if (const auto* turn = dynamic_cast<const VorrelEditor::RotateCommand*>(command.get())) {
    std::ostringstream text;
    // Rounded to whole degrees, since the angle comes from a pointer that sits on whole pixels.
    text << "turn " << std::lround(turn->delta);
    return text.str();
  }
  if (const auto* scale = dynamic_cast<const VorrelEditor::ScaleCommand*>(command.get())) return "scale " + Text(scale->delta);
  return "other";
}

// At zoom 1 and 256 units of scale, a pixel of mouse motion is 1 / 128 of a unit.
void Gizmo(ProgramRun& run) {
  START_EDITOR_RUN();
  VorrelEditor::sceneViewTab = 0;
  editor->editorCamera->zoom = 1.0f;
  std::shared_ptr<GameObject> box;
  std::shared_ptr<GameObject> parent;
  std::shared_ptr<GameObject> child;
  ImVec2 grab;
  std::string snapped;
  const auto press = [](bool down) { Platform::InjectMouseButton(VK::LeftButton, down); };
  const auto handle = [&](float dx, float dy) {
    // Offsets are screen pixels from where the box is drawn, with negative y upwards. The point is
    // kept in grab so that by() can continue from it.
    grab = Offset(ScreenOf(*editor, box->GetTransform()->GetPosition()), dx, dy);
    MoveTo(grab);
  };
  const auto by = [&](float dx, float dy) {
    grab = Offset(grab, dx, dy);
    MoveTo(grab);
  };
  const auto position = [&] { return Text(box->GetTransform()->GetPosition()); };
  const EditorRun::Script script = {
      [&] {
        box = GameObjectManager::GetGameObjectManager()->Instantiate("Box");
        editor->SelectObject(box);
        VorrelEditor::sceneTool = 1;
      },
      // Where the centre handle's edge meets the x arrow: the centre wins and moves both ways.
      [&] { handle(32.0f, 0.0f); },
      [&] { press(true); },
      [&] { by(12.0f, -4.0f); },
      [&] { by(8.0f, -6.0f); },
      [&] { press(false); },
      [&] {
        // The two motions add up to 20 pixels right and 10 up: 20 / 128 = 0.15625 and 10 / 128 =
        // 0.078125. Screen y runs downwards, so the upward motion gives a positive y.
        Fact("moved", position());
        Fact("move recorded", LastCommand());
        VorrelEditor::UndoCommand();
        Fact("undone", position());
        handle(0.0f, 0.0f);
      },
      [&] { press(true); },
      [&] { press(false); },
      [&] {
        // The undo above took the first move off the stack, so the size of 1 counts only the drag
        // without motion.
        Fact("still drag", LastCommand() + " " + std::to_string(VorrelEditor::undoStack.size()));
        // Turned a quarter, the x arrow points up on screen; rightward motion moves along it.
        box->GetTransform()->SetLocalRotation(90.0f);
        // 70 pixels above the box is on the turned arrow and well away from the centre handle,
        // which would move the box along both axes.
        handle(0.0f, -70.0f);
      },
      [&] { press(true); },
      [&] { by(20.0f, 0.0f); },
      [&] { press(false); },
      [&] {
        Fact("along the turned arrow", position());
        box->GetTransform()->SetLocalRotation(0.0f);
        // Starts off the half-unit grid, so that the snap on pressing is visible as 0.3 becoming
        // 0.5.
        box->GetTransform()->SetPosition(Vector2(0.3f, 0.0f));
        handle(0.0f, 0.0f);
      },
      [&] {
        // Held from here, so the jump to the handle collects no motion.
        Platform::InjectKey(VK::Control, true);
        press(true);
      },
      [&] {
        snapped += position() + " ";
        by(10.0f, 0.0f);
      },
      [&] {
        // 10 pixels are about 0.078 of a unit, too little for a step. The next 30 bring the total
        // to 40 pixels or 0.3125, past the quarter unit, and x goes from 0.5 to 1.
        snapped += position() + " ";
        by(30.0f, 0.0f);
      },
      [&] {
        snapped += position() + " ";
        press(false);
      },
      [&] {
        Fact("snapped", snapped);
        // The delta runs from the position before the press, so it includes the first snap: 1 -
        // 0.3 = 0.7.
        Fact("snap recorded", LastCommand());
        // Released only after the snapped drag has ended; left down, the key would still be held
        // in the turning and scaling steps.
        Platform::InjectKey(VK::Control, false);
        box->GetTransform()->SetPosition(Vector2(0.0f, 0.0f));
        VorrelEditor::sceneTool = 2;
        // As far right as up from the centre, which makes the expected angle 45 degrees.
        handle(40.0f, -40.0f);
      },
      [&] { press(true); },
      [&] {
        // Towards the mouse, to within the pixel rounding of the pointer.
        Fact("turned on the first frame", static_cast<int>(std::lround(box->GetTransform()->GetLocalRotation())));
        press(false);
      },
      [&] {
        Fact("turn recorded", LastCommand());
        parent = GameObjectManager::GetGameObjectManager()->Instantiate("Parent");
        parent->GetTransform()->SetScale(Vector2(2.0f, 2.0f));
        child = GameObjectManager::GetGameObjectManager()->Instantiate("Child");
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        parent->GetTransform()->SetPosition(Vector2(-1.0f, 0.0f));
        // Under a parent of scale 2, a local scale of 0.5 leaves the child at its former scene
        // scale of 1.
        Fact("child before", Text(child->GetTransform()->GetLocalScale()));
        editor->SelectObject(child);
        VorrelEditor::sceneTool = 3;
      },
      [&] {
        // handle() measures from the box, so the child's own screen position is worked out here.
        grab = ScreenOf(*editor, child->GetTransform()->GetPosition());
        MoveTo(grab);
      },
      [&] { press(true); },
      [&] { by(20.0f, 0.0f); },
      [&] { press(false); },
      [&] {
        // 20 pixels add 20 / 128 = 0.15625 to the local scale, 0.5 becoming 0.65625, with no
        // correction for the parent's scale.
        Fact("child scaled locally", Text(child->GetTransform()->GetLocalScale()));
        Fact("scale recorded", LastCommand());
      },
  };
  StepFrames(static_cast<int>(script.size()) + 1, [&](int frame) { EditorRun::RunScript(script, frame); });
  MainLoop();
  ShutDown();
  // Ends the child with the exit code 0 that the test expects.
  EndGlChild(0);
}

TEST(SceneViewGizmo, HandlesMoveTurnAndScaleTheSelectionAndTheReleaseRecordsTheDelta) {
  // Created before the child process starts, as the facts are written there and read here; objects
  // and undo history stay in the child.
  ProgramRun run;
  EXPECT_EXIT(Gizmo(run), ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["moved"], "0.15625,0.078125") << "the centre handle moves along both axes";
  EXPECT_EQ(facts["move recorded"], "move 0.15625,0.078125");
  EXPECT_EQ(facts["undone"], "0,0");
  EXPECT_EQ(facts["still drag"], "move 0,0 1") << "a drag without motion records a zero move";
  EXPECT_EQ(facts["along the turned arrow"], "0,0.15625");
  // Snapped at once, kept while less than a quarter unit collects, then a half-unit step.
  EXPECT_EQ(facts["snapped"], "0.5,0 0.5,0 1,0 ");
  EXPECT_EQ(facts["snap recorded"], "move 0.7,0");
  EXPECT_EQ(facts["turned on the first frame"], "45");
  EXPECT_EQ(facts["turn recorded"], "turn 45");
  EXPECT_EQ(facts["child before"], "0.5,0.5") << "the parent's scale of 2 kept its scene scale";
  EXPECT_EQ(facts["child scaled locally"], "0.65625,0.65625") << "both axes grow with rightward motion";
  EXPECT_EQ(facts["scale recorded"], "scale 0.15625,0.15625");
}

}  // namespace
