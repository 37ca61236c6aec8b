/*
 * Runs the real start-up in child processes and checks how the editor comes up beside the game:
 * not at all unless asked for, refused when the window link or its own shader is missing, and
 * otherwise with a camera, eleven windows and the play state. Each child enters the run's folder,
 * starts the game, records facts and ends with an exit code. The parent then reads the facts, the
 * logs and the files left in that folder. A start that fails where it is required ends the child
 * with a non-zero code, which the expected 0 turns into a test failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "EditorManager.h"
#include "EditorWindow.h"
#include "ImGuiRenderer.h"
#include "StartEditor.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Shader.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "platform/Cursor.h"
#include "runtime/Application.h"
#include "runtime/ProgramRun.h"
#include "runtime/ServiceHolders.h"
#include "window/Window.h"

namespace {

using namespace VorrelEngine;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using VorrelEditor::EditorManager;
using VorrelEditor::EditorWindow;

// Returns the first object of that name in the list for index 0, or null when there is none, which
// the tests take as the sign that the editor camera was not made.
std::shared_ptr<GameObject> FindObject(const std::string& name) {
  for (const std::shared_ptr<GameObject>& object : GameObjectManager::GetGameObjectManager()->GetAllGameObjects(0)) {
    if (object->GetName() == name) return object;
  }
  return nullptr;
}

// For the cases that expect no handler: a single one that is set is enough to fail them.
bool AnyWindowHandler() {
  return WindowKeyHandler || WindowCharHandler || WindowMouseButtonHandler || WindowMouseWheelHandler;
}

// Not the opposite of AnyWindowHandler: with two of the four set, that one is true and this one
// false. A successful start needs all four.
bool AllWindowHandlers() {
  return WindowKeyHandler && WindowCharHandler && WindowMouseButtonHandler && WindowMouseWheelHandler;
}

// Default stream formatting gives up to six significant digits, so 720 * 0.695f reads 500.4 and
// float noise stays out of the compared text.
std::string Rectangle(const EditorWindow& window) {
  std::ostringstream text;
  text << window.layout.size.x << " x " << window.layout.size.y << " at (" << window.layout.position.x << ", "
       << window.layout.position.y << ")";
  return text.str();
}

// Every window's name, ratios, order and open flags, in list order.
std::string WindowTable(EditorManager& editor) {
  std::ostringstream text;
  for (const std::shared_ptr<EditorWindow>& window : editor.GetWindows()) {
    const EditorWindow::Layout& l = window->layout;
    // The remark on wasOpen shows up just when it disagrees with open, so the expected table,
    // which has no such remark, checks that field as well.
    text << l.name << " " << l.relativeSize.x << "," << l.relativeSize.y << " " << l.relativePosition.x << ","
         << l.relativePosition.y << " " << l.order << " " << (l.open ? "open" : "closed")
         << (l.wasOpen == l.open ? "" : " (remembered otherwise)") << "; ";
  }
  return text.str();
}

TEST(EditorStart, TheGameAloneNeverCreatesTheEditor) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) TestSupport::EndGlChild(1);
        StepFrames(3);
        MainLoop();
        Fact("slot empty", GraphicsManager::GetGraphicsManager()->GetEditor() == nullptr);
        Fact("handlers empty", !AnyWindowHandler());
        Fact("editor camera", FindObject("Editor Camera") != nullptr);
        ShutDown();
        TestSupport::EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  // No Fact call in this test writes frames; it comes with the stepped run, and 3 matches the
  // count given to StepFrames.
  EXPECT_EQ(facts["frames"], "3");
  EXPECT_EQ(facts["slot empty"], "true");
  EXPECT_EQ(facts["handlers empty"], "true");
  EXPECT_EQ(facts["editor camera"], "false");
  // ImGui by default writes this file to the working folder, here the run's folder, so its absence
  // shows that no ImGui settings were saved.
  EXPECT_FALSE(std::filesystem::exists(run.Folder() / "imgui.ini"));
}

// Both attempts use the same manager in one process, so the second shows that the refusal left
// nothing behind that blocks a later start.
TEST(EditorStart, InitialiseRefusesWithoutTheWindowLinkAndGoesOnOnceItIsSet) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) TestSupport::EndGlChild(1);
        std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
        Fact("first", editor->Initialise());
        Fact("windows after refusal", static_cast<int>(editor->GetWindows().size()));
        Fact("handlers after refusal", AnyWindowHandler());
        Fact("camera after refusal", FindObject("Editor Camera") != nullptr);
        editor->SetWindowLink(Window::GetWindow());
        Fact("second", editor->Initialise());
        Fact("windows", static_cast<int>(editor->GetWindows().size()));
        Fact("handlers", AllWindowHandlers());
        Fact("camera", FindObject("Editor Camera") != nullptr);
        ShutDown();
        TestSupport::EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["first"], "false");
  EXPECT_EQ(facts["windows after refusal"], "0");
  EXPECT_EQ(facts["handlers after refusal"], "false");
  EXPECT_EQ(facts["camera after refusal"], "false");
  EXPECT_EQ(facts["second"], "true");
  EXPECT_EQ(facts["windows"], "11");
  EXPECT_EQ(facts["handlers"], "true");
  EXPECT_EQ(facts["camera"], "true");
  // The logs are read once the child has ended, and searched rather than compared whole, so other
  // lines may stand around this one.
  const std::string errors = run.Text("LogHistory/SystemErrorLog.txt");
  EXPECT_NE(errors.find("[SYSTEM_ERROR] Editor Error: Window does not exist.\n"), std::string::npos) << errors;
  const std::string debug = run.Text("LogHistory/SystemDebugLog.txt");
  EXPECT_NE(debug.find("[SYSTEM_DEBUG] Editor Manager: Initialised Successfully.\n"), std::string::npos) << debug;
}

TEST(EditorStart, StartEditorMakesTheCameraTheWindowsAndThePlayStateOverTheStartedGame) {
  ProgramRun run;
  // The order inside matters: the window table and the starting rectangle are recorded before
  // OnResize and MaximiseWindow change the layout. Exit code 2 means that the camera object or its
  // Camera component was missing; the child stops there because the later facts read through it.
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) TestSupport::EndGlChild(1);
        Fact("started", VorrelEditor::StartEditor());
        std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
        std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
        Fact("slot holds the editor", graphics->GetEditor() == editor);
        Fact("unit scale", editor->unitScale);
        Fact("cursor shown", Platform::IsCursorShown());
        Fact("playing", VorrelEditor::editorPlaying);
        Fact("tab", VorrelEditor::sceneViewTab);
        Fact("tab before play", VorrelEditor::sceneViewTabBeforePlay);

        std::shared_ptr<GameObject> object = FindObject("Editor Camera");
        std::shared_ptr<Camera> camera = object ? object->GetComponent<Camera>() : nullptr;
        if (!camera) TestSupport::EndGlChild(2);
        Fact("camera is the editor's", camera == editor->editorCamera);
        Fact("hide flags", static_cast<int>(object->GetHideFlags()));
        Fact("sorting order", camera->sortingOrder);
        Fact("mask", camera->layerMask.GetName());
        std::ostringstream clear;
        clear << camera->clearColour.r << " " << camera->clearColour.g << " " << camera->clearColour.b << " "
              << camera->clearColour.a;
        Fact("clear colour", clear.str());
        Fact("zoom", camera->zoom);
        Fact("post processor", camera->postProcessor ? camera->postProcessor->name : "none");
        const auto& cameras = graphics->GetCameras();
        Fact("registered", std::find(cameras.begin(), cameras.end(), camera) != cameras.end());
        Fact("windows", WindowTable(*editor));

        std::shared_ptr<Window> window = Window::GetWindow();
        std::ostringstream client;
        client << window->GetClientWidth() << " " << window->GetClientHeight();
        Fact("client", client.str());
        Fact("hierarchy at start", Rectangle(*editor->GetWindow("Hierachy Window")));

        // A resize lays every window out from the size the message carries.
        graphics->OnResize(1280, 720);
        Fact("hierarchy", Rectangle(*editor->GetWindow("Hierachy Window")));
        Fact("inspector", Rectangle(*editor->GetWindow("Inspector Window")));
        Fact("sprite window", Rectangle(*editor->GetWindow("Sprite Window")));
        editor->MaximiseWindow("Scene View Window", true);
        Fact("maximised", Rectangle(*editor->GetWindow("Scene View Window")));
        ShutDown();
        TestSupport::EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["started"], "true");
  EXPECT_EQ(facts["slot holds the editor"], "true");
  EXPECT_EQ(facts["unit scale"], "256");
  EXPECT_EQ(facts["cursor shown"], "true") << "start-up hid it for the game";
  EXPECT_EQ(facts["playing"], "true");
  EXPECT_EQ(facts["tab"], "1");
  EXPECT_EQ(facts["tab before play"], "0");

  EXPECT_EQ(facts["camera is the editor's"], "true");
  EXPECT_EQ(facts["hide flags"], "53");
  EXPECT_EQ(facts["sorting order"], "10");
  EXPECT_EQ(facts["mask"], "Everything");
  EXPECT_EQ(facts["clear colour"], "0.2 0.2 0.2 1");
  EXPECT_EQ(facts["zoom"], "0.1");
  EXPECT_EQ(facts["post processor"], "Grid.shader");
  EXPECT_EQ(facts["registered"], "true");
  // The list order is checked too, so adding, moving or resizing a window means changing this
  // text. The three columns fill the width: 0.175 + 0.525 + 0.3 = 1, and the inspector starts at
  // 0.175 + 0.525 = 0.7.
  EXPECT_EQ(facts["windows"],
            "Toolbar 1,0.01 0,0 -2 open; "
            "Hierachy Window 0.175,0.695 0,0.03 2 open; "
            "Scene View Window 0.525,0.7 0.175,0.03 -1 open; "
            "File Explorer Window 0.65,0.275 0,0.725 -1 open; "
            "Inspector Window 0.3,0.97 0.7,0.03 -1 open; "
            "Log History Window 0.3,0.6 0.5,0.55 3 closed; "
            "Performance Window 0.4,0.19 0.35,0.6 3 closed; "
            "Sprite Window 0.4,0.3 0.1,0.1 3 closed; "
            "Animation Window 0.4,0.3 0.1,0.1 3 closed; "
            "Material Window 0.4,0.3 0.1,0.1 3 closed; "
            "Scene Window 0.4,0.3 0.1,0.1 3 closed; ");

  // Laid out over the client area at first.
  std::istringstream client(facts["client"]);
  // The size comes from the child's real window, so the expected text is computed instead of
  // fixed. Width stays 0 if the fact cannot be read, which the ASSERT below catches.
  float width = 0.0f;
  float height = 0.0f;
  client >> width >> height;
  ASSERT_GT(width, 0.0f);
  std::ostringstream expected;
  expected << 0.175f * width << " x " << 0.695f * height << " at (0, " << 0.03f * height << ")";
  EXPECT_EQ(facts["hierarchy at start"], expected.str());

  // 1280 * 0.175 = 224 wide, 720 * 0.695 = 500.4 high, and 720 * 0.03 = 21.6 from the top.
  EXPECT_EQ(facts["hierarchy"], "224 x 500.4 at (0, 21.6)");
  EXPECT_EQ(facts["inspector"], "384 x 698.4 at (896, 21.6)");
  EXPECT_EQ(facts["sprite window"], "512 x 216 at (128, 72)") << "closed windows are laid out too";
  // Maximising sets the window's own ratios aside: 691.2 is 720 * 0.96, and 27.648 equals 0.04 of
  // that reduced height, not of 720.
  EXPECT_EQ(facts["maximised"], "1280 x 691.2 at (0, 27.648)");
}

// One row per stage file removed. The expected values are texts because they are compared with
// facts, which arrive as text.
struct MissingShader {
  const char* stage;  // the stage file taken out of the shipped shaders
  const char* initialised;
  const char* postProcessor;
  const char* errorLine;
};

class EditorWithoutAShader : public ::testing::TestWithParam<MissingShader> {};

TEST_P(EditorWithoutAShader, RefusesWithoutItsOwnShaderAndGoesWithoutTheGrid) {
  const MissingShader c = GetParam();
  ProgramRun run;
  // Has to happen before the child starts, as the child loads its shaders from this folder. Each
  // case has its own ProgramRun, so the other one still finds the file.
  std::filesystem::remove(run.Folder() / "Resources/Shaders" / c.stage);
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) TestSupport::EndGlChild(1);
        Fact("initialised", VorrelEditor::StartEditor());
        std::shared_ptr<GameObject> object = FindObject("Editor Camera");
        std::shared_ptr<Camera> camera = object ? object->GetComponent<Camera>() : nullptr;
        Fact("post processor", !camera ? "no camera" : camera->postProcessor ? camera->postProcessor->name : "none");
        Fact("windows", static_cast<int>(EditorManager::GetEditorManager()->GetWindows().size()));
        StepFrames(2);
        MainLoop();
        ShutDown();
        TestSupport::EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  // Losing the editor's shader makes StartEditor fail with no camera made; losing the grid's costs
  // the camera its post processor, and the start succeeds.
  EXPECT_EQ(facts["initialised"], c.initialised);
  EXPECT_EQ(facts["post processor"], c.postProcessor);
  EXPECT_EQ(facts["frames"], "2") << "frames run either way";
  const std::string errors = run.Text("LogHistory/SystemErrorLog.txt");
  // A row with an empty error line skips the log check; it does not claim that the log is empty.
  if (*c.errorLine) {
    EXPECT_NE(errors.find(c.errorLine), std::string::npos) << errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EditorAssets, EditorWithoutAShader,
    ::testing::Values(MissingShader{"EditorFragment.shader", "false", "no camera",
                                    "[SYSTEM_ERROR] Editor Error: Missing shader Editor.shader\n"},
                      MissingShader{"GridFragment.shader", "true", "none", ""}),
    [](const ::testing::TestParamInfo<MissingShader>& info) {
      // Test names may hold letters, digits and underscores, so the file name with its dot cannot
      // serve. GridFragment.shader gives Grid and any other stage gives Editor; a further row
      // would need a name of its own, as duplicates are rejected.
      return std::string(info.param.stage).substr(0, 4) == "Grid" ? "Grid" : "Editor";
    });

// Start-up never fills the slot, but when something did, start-up hands it the view scale; and an
// editor that was never initialised draws nothing rather than an ImGui frame without fonts.
TEST(EditorStart, AnEditorInTheSlotBeforeStartUpGetsTheViewScaleAndDrawsNothingUninitialised) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
        GraphicsManager::GetGraphicsManager()->SetEditor(editor);
        if (!StartUp()) TestSupport::EndGlChild(1);
        Fact("unit scale", editor->unitScale);
        Fact("initialise", editor->Initialise());
        StepFrames(3);
        MainLoop();
        Fact("initialised", editor->IsInitialised());
        ShutDown();
        TestSupport::EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  // Recorded before Initialise was called, so the scale comes from StartUp and not from the
  // editor's own initialisation.
  EXPECT_EQ(facts["unit scale"], "256");
  EXPECT_EQ(facts["initialise"], "false") << "no window link";
  EXPECT_EQ(facts["frames"], "3");
  EXPECT_EQ(facts["initialised"], "false");
}

// The one run that leaves through the statics, as the program does: the editor's destructor
// uninitialises after shut-down, with the game-object manager still there and the GL names
// already released. The leak check runs first, so it does not race the exit.
TEST(EditorStart, TheEditorProgramLeavesThroughItsStaticsCleanly) {
  ProgramRun run;
  // std::exit runs the destructors of statics, and the expected code 0 depends on them: a crash in
  // one ends the child another way and fails the test.
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) TestSupport::EndGlChild(1);
        if (!VorrelEditor::StartEditor()) TestSupport::EndGlChild(2);
        StepFrames(2);
        MainLoop();
        ShutDown();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_do_leak_check();
#endif
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(run.Facts()["frames"], "2");
  EXPECT_TRUE(std::filesystem::exists(run.Folder() / "imgui.ini")) << "ImGui keeps its settings in the working folder";
}

}  // namespace
