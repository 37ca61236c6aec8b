/*
 * Checks which objects a click or a dragged box selects in the scene view, and when the box
 * closes. The child places objects, moves the pointer to scene positions, presses and releases
 * over separate frames, and records the selection's names with Fact. The parent compares them
 * after the child exits. The steps build on each other: a selection lasts until the next pick, and
 * that is how the release outside the view is told from a finished one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditorRun.h"
#include "collision/BoxCollider2D.h"
#include "collision/Collider2D.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "platform/VirtualKeys.h"
#include "transform/Transform.h"

namespace {

using namespace VorrelEngine;
using EditorRun::MoveTo;
using EditorRun::ScreenOf;
using EditorRun::Selected;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;
namespace VK = Platform::VirtualKey;

// The object is returned so that the caller can still set its hide flags. One placed without a
// collider can be picked by a drag, as "Point" shows.
std::shared_ptr<GameObject> Place(const std::string& name, Vector2 at, bool collider) {
  std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate(name);
  object->GetTransform()->SetPosition(at);
  if (collider) object->AddComponent(std::static_pointer_cast<Collider2D>(std::make_shared<BoxCollider2D>()));
  return object;
}

// Pixels of the rectangle bluer than the grey background by a margin.
int Bluish(const EditorRun::Redrawn& frame, ImVec2 a, ImVec2 b) {
  // The corners may come in any order. Scene y runs up and screen y down, so the one with the
  // larger scene y has the smaller screen y, and min and max sort that out.
  int count = 0;
  for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y) {
    for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x) {
      // The frame is stored bottom row first, four values a pixel.
      const std::size_t i = (static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4;
      // Grey has about equal red and blue, so the background stays below the margin of 40 and the
      // box's tint passes it.
      count += frame.pixels[i + 2] > frame.pixels[i] + 40 ? 1 : 0;
    }
  }
  return count;
}

// The child's side of the test below.
void Picking(ProgramRun& run) {
  START_EDITOR_RUN();
  VorrelEditor::sceneViewTab = 0;
  // 142 pixels a unit at the test's display; set before the first frame takes it as the
  // wheel's target.
  editor->editorCamera->zoom = 1.0f;
  const auto press = [](bool down) { Platform::InjectMouseButton(VK::LeftButton, down); };
  // Takes scene units and projects them at the time of the call.
  const auto at = [&](float x, float y) { MoveTo(ScreenOf(*editor, Vector2(x, y))); };
  int blueBefore = 0;
  const EditorRun::Script script = {
      [&] {
        Place("Low", Vector2(0.0f, 0.0f), true);
        Place("High", Vector2(0.3f, 0.0f), true);
        Place("Point", Vector2(2.0f, 0.0f), false);
        Place("Hidden", Vector2(0.0f, 0.0f), true)->SetHideFlags(HideInEditor);
        // Inside both boxes: Low spans -0.5 to 0.5 and High -0.2 to 0.8. Low was created first,
        // and the hidden object on the same spot must not win either.
        at(0.1f, 0.0f);
      },
      [&] { press(true); },
      [&] { press(false); },
      [&] {
        Fact("click on an overlap", Selected(*editor));
        // Clear of everything, as the boxes end at y = 0.5. The click is expected to empty the
        // selection.
        at(1.0f, 1.2f);
      },
      [&] { press(true); },
      [&] { press(false); },
      [&] {
        Fact("click on nothing", Selected(*editor));
        // The box will run from here to (2.2, -0.3). Low begins at -0.5, left of it, so it is only
        // partly covered and still has to be picked. The origin lies inside too, where the hidden
        // object and the editor camera sit.
        at(-0.2f, 0.3f);
      },
      [&] { press(true); },
      [&] { at(2.2f, -0.3f); },
      [&] {},
      [&] { press(false); },
      [&] {
        Fact("drag", Selected(*editor));
        // Runs to (2.5, -0.3) and holds Point alone, since High ends at 0.8.
        at(1.5f, 0.3f);
      },
      [&] { press(true); },
      [&] { at(2.5f, -0.3f); },
      [&] { MoveTo(ImVec2(5.0f, 1000.0f)); },
      [&] {
        // The button is still down and the pointer already outside the image. The rectangle
        // measured lies 0.1 units within the box at the sides, away from its border.
        blueBefore = Bluish(EditorRun::Redrawn(*editor), ScreenOf(*editor, Vector2(1.6f, 0.25f)),
                            ScreenOf(*editor, Vector2(2.4f, -0.25f)));
        // Released off the image, so the new pick must not happen yet.
        press(false);
      },
      [&] {},
      [&] {
        // Still the result of the previous drag.
        Fact("released outside", Selected(*editor));
        // Needs the tint both before and after the release, which shows that the box stayed open.
        Fact("box drawn", blueBefore > 100 &&
                              Bluish(EditorRun::Redrawn(*editor), ScreenOf(*editor, Vector2(1.6f, 0.25f)),
                                     ScreenOf(*editor, Vector2(2.4f, -0.25f))) > 100);
        // Hovering the image again with the button up is what completes the pick and closes the
        // box.
        at(-1.0f, -1.0f);
      },
      [&] {},
      [&] {
        Fact("hovered with the button up", Selected(*editor));
        // A raw count, expected to be exactly 0 over the same rectangle that passed 100 before.
        Fact("box gone", Bluish(EditorRun::Redrawn(*editor), ScreenOf(*editor, Vector2(1.6f, 0.25f)),
                                ScreenOf(*editor, Vector2(2.4f, -0.25f))));
      },
  };
  StepFrames(static_cast<int>(script.size()) + 1, [&](int frame) { EditorRun::RunScript(script, frame); });
  MainLoop();
  ShutDown();
  EndGlChild(0);
}

// Unit boxes "Low" at (0, 0) and "High" at (0.3, 0), "Point" without a collider at (2, 0),
// "Hidden" (flag 0x01) on top of Low; the editor camera's own object sits at the origin.
TEST(SceneViewPicking, ClicksPickTheLowestIdDragsPickEverythingTouchedAndABoxWaitsForAHoveredRelease) {
  ProgramRun run;
  EXPECT_EXIT(Picking(run), ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["click on an overlap"], "Low");
  EXPECT_EQ(facts["click on nothing"], "");
  EXPECT_EQ(facts["drag"], "Low High Point") << "never the hidden object or the editor camera";
  EXPECT_EQ(facts["released outside"], "Low High Point") << "the box stays open";
  EXPECT_EQ(facts["box drawn"], "true");
  EXPECT_EQ(facts["hovered with the button up"], "Point");
  EXPECT_EQ(facts["box gone"], "0");
}

}  // namespace
