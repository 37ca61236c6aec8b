/*
 * Plays a drag in the scene view and a click on the play button through real editor frames, with
 * three icon files gone from the run's folder, and checks that both still take effect. A child
 * process runs a script of one step per frame and records what it saw as facts. The parent
 * compares those texts once the child has exited.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "EditorRun.h"
#include "ToolbarWindow.h"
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
namespace fs = std::filesystem;

void WithoutIcons(ProgramRun& run) {
  START_EDITOR_RUN();
  // The editor starts on tab 1; the drag takes place on tab 0.
  VorrelEditor::sceneViewTab = 0;
  editor->editorCamera->zoom = 1.0f;
  auto& toolbar = static_cast<VorrelEditor::ToolbarWindow&>(*editor->GetWindow("Toolbar"));
  std::shared_ptr<GameObject> box;
  ImVec2 grab;
  const auto left = [](bool down) { Platform::InjectMouseButton(VK::LeftButton, down); };
  const EditorRun::Script script = {
      [&] {
        box = GameObjectManager::GetGameObjectManager()->Instantiate("Box");
        editor->SelectObject(box);
        VorrelEditor::sceneTool = 1;
      },
      [&] {
        // Measured a frame after the selection, because ScreenOf uses the layout of the last frame
        // drawn.
        grab = ScreenOf(*editor, Vector2(0.0f, 0.0f));
        MoveTo(grab);
      },
      [&] { left(true); },
      [&] { MoveTo(Offset(grab, 16.0f, 0.0f)); },
      [&] { left(false); },
      [&] {
        std::ostringstream text;
        text << box->GetTransform()->GetPosition().x;
        Fact("moved without its image", text.str());
        MoveTo(toolbar.itemCentres["##Play"]);
      },
      [&] { left(true); },
      [&] { left(false); },
      [&] { Fact("play button without its icon", VorrelEditor::editorPlaying); },
  };
  // Nine steps take ten frames: RunScript maps frame 1 to the first step and ignores a frame past
  // the end.
  StepFrames(static_cast<int>(script.size()) + 1, [&](int frame) { EditorRun::RunScript(script, frame); });
  MainLoop();
  ShutDown();
  EndGlChild(0);
}

// A missing icon leaves its image out; the handle and the button still work.
TEST(EditorIcons, AHandleAndAButtonWhoseIconFileIsMissingStillWork) {
  ProgramRun run;
  for (const char* icon : {"Center.dds", "TranslationRight.dds", "PlayButton.dds"}) {
    fs::remove(run.Folder() / "Resources/Textures/Editor" / icon);
  }
  EXPECT_EXIT(WithoutIcons(run), ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  // A drag of 16 pixels giving 0.125 units means 128 pixels per unit at zoom 1.
  EXPECT_EQ(facts["moved without its image"], "0.125");
  EXPECT_EQ(facts["play button without its icon"], "false") << "playing since start-up, the button stopped it";
}

}  // namespace
