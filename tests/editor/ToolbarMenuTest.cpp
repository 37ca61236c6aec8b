/*
 * Runs the editor in a child process and works its toolbar with injected mouse and key events, to
 * compare menu items, buttons and popups with their shortcuts. The child first builds a list of
 * small steps and then plays them back one per frame inside the main loop. Steps build on the
 * state that earlier ones left, so their order matters. What they observe is recorded as named
 * facts, which the parent process checks once the child has exited.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EditorCommand.h"
#include "EditorRun.h"
#include "ObjectCommands.h"
#include "ToolbarWindow.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "platform/VirtualKeys.h"
#include "scene/Scene.h"
#include "transform/Transform.h"
#include "vorrelengine/SceneApi.h"

namespace {

using namespace VorrelEngine;
using EditorRun::MoveTo;
using EditorRun::OpenWindows;
using EditorRun::Selected;
using EditorRun::State;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;
namespace VK = Platform::VirtualKey;
namespace fs = std::filesystem;

// Shown objects of that name (not the clipboard's hidden clones).
int Count(const std::string& name) {
  int count = 0;
  for (const auto& object : GameObjectManager::GetGameObjectManager()->GetAllGameObjects(HideInEditor)) {
    count += object->GetName() == name ? 1 : 0;
  }
  return count;
}

// The centre of a modal popup's close box, from its title bar.
ImVec2 CloseBox(VorrelEditor::EditorManager& editor, const char* popup) {
  // The window lookup, style and font size below all come from the current ImGui context, so the
  // editor's must be set first.
  ImGui::SetCurrentContext(editor.GetContext());
  const ImGuiWindow* window = ImGui::FindWindowByName(popup);
  // Without the popup the click goes to a point off the window.
  if (!window) return ImVec2(-1.0f, -1.0f);
  const ImGuiStyle& style = ImGui::GetStyle();
  // Half a font size in from the padded top right corner. A popup at (100, 50), 300 wide, with
  // padding 4 and font size 13 gives x = 100 + 300 - 4 - 6.5 = 389.5 and y = 50 + 4 + 6.5 = 60.5.
  return ImVec2(window->Pos.x + window->Size.x - style.FramePadding.x - ImGui::GetFontSize() / 2.0f,
                window->Pos.y + style.FramePadding.y + ImGui::GetFontSize() / 2.0f);
}

void Menus(ProgramRun& run) {
  START_EDITOR_RUN();
  auto& toolbar = static_cast<VorrelEditor::ToolbarWindow&>(*editor->GetWindow("Toolbar"));
  std::shared_ptr<GameObject> thing;
  std::string states;
  const auto left = [](bool down) { Platform::InjectMouseButton(VK::LeftButton, down); };
  const auto key = [](int k, bool down) { Platform::InjectKey(k, down); };
  // A click on the item as it was last drawn: move, press, release over three frames.
  EditorRun::Script script;
  const auto click = [&](const std::string& label, std::function<void()> before = {}) {
    // The label and the callback are copied because the step runs long after this call has
    // returned. The item's centre is looked up only when the step runs, since a menu's items have
    // no drawn position until the menu is open.
    script.push_back([&, label, before] {
      if (before) before();
      MoveTo(toolbar.itemCentres[label]);
    });
    script.push_back([&] { left(true); });
    script.push_back([&] { left(false); });
  };
  const auto then = [&](std::function<void()> step) { script.push_back(std::move(step)); };
  then([&] {
    thing = GameObjectManager::GetGameObjectManager()->Instantiate("Thing");
    // Copying first gives Paste something to work with. Its hidden clone is left out of the count,
    // so one paste brings the number of things to 2.
    VorrelEditor::ExecuteCommand(std::make_shared<VorrelEditor::CopyCommand>(VorrelEditor::ObjectList{thing}), {});
    editor->SelectObject(thing);
  });
  click("Edit");
  click("Paste");
  then([&] { Fact("pasted", std::to_string(Count("Thing")) + " selected '" + Selected(*editor) + "'"); });
  // Pasting left nothing selected, so the object is selected again. Finding it still selected
  // after the next click shows that creating an empty object leaves the selection alone.
  click("GameObjects", [&] { editor->SelectObject(thing); });
  click("Create Empty Object");
  then([&] { Fact("created", std::to_string(Count("Game Object")) + " selected '" + Selected(*editor) + "'"); });
  click("##Translate", [&] { editor->SelectObject(nullptr); });
  then([&] { Fact("dimmed tool", VorrelEditor::sceneTool); });
  // Set in the move step, before the button goes down, so that the pause already sees it.
  click("##Pause", [] { VorrelEditor::maximiseOnPlay = true; });
  then([&] { Fact("pause button", std::string(VorrelEditor::editorPaused ? "paused " : "") + OpenWindows(*editor)); });
  // Puts the layout back after the button maximised the scene view. The setting itself stays on,
  // so the menu item is tested under the same condition; being the second toggle, it also ends the
  // pause.
  click("Edit", [&] { editor->MaximiseWindow(VorrelEditor::SceneViewWindowName, false); });
  click("Pause Scene");
  then([&] { Fact("pause item", std::string(VorrelEditor::editorPaused ? "paused " : "") + OpenWindows(*editor)); });
  // "Yes##Save" while playing only closes.
  then([&] { key(VK::Control, true); });
  then([&] { key('S', true); });
  then([&] { key('S', false); key(VK::Control, false); });
  then([&] { key(VK::Enter, true); });
  then([&] {
    key(VK::Enter, false);
    Fact("save while playing", std::string(VorrelEditor::openSaveConfirmation ? "open " : "closed ") +
                                   (SceneManager::GetSceneManager()->IsRequestPending() ? "asked" : "nothing asked"));
  });
  click("Edit");
  click("Play/Stop Scene");
  // Idle frames between the stop and the reading of the scene's state and name.
  for (int i = 0; i < 4; ++i) then({});
  then([&] {
    Fact("stopped", std::to_string(State()) + " " + GetCurrentScene()->name);
    // With the file gone, finding it later proves that something wrote it. Closing the popup by
    // its box must not, while accepting it with Enter must.
    fs::remove(fs::path("Resources/Scene/Level.json"));
    key(VK::Control, true);
  });
  then([&] { key('N', true); });
  then([&] { key('N', false); key(VK::Control, false); });
  // The position is worked out inside the step, because the popup exists only once the shortcut
  // has opened it.
  then([&] { MoveTo(CloseBox(*editor, "New Confirmation")); });
  then([&] { left(true); });
  then([&] { left(false); });
  then([&] {
    Fact("closed by its box", std::string(VorrelEditor::openNewConfirmation ? "open " : "closed ") +
                                  std::to_string(GetSceneCount()) + " " + std::to_string(fs::exists("Resources/Scene/Level.json")));
    key(VK::Control, true);
  });
  then([&] { key('N', true); });
  then([&] { key('N', false); key(VK::Control, false); });
  then([&] { key(VK::Enter, true); });
  then([&] {
    key(VK::Enter, false);
    Fact("new scene", std::string(VorrelEditor::openNewConfirmation ? "open " : "closed ") + std::to_string(GetSceneCount()) +
                          " written " + std::to_string(fs::exists("Resources/Scene/Level.json")) + " made " +
                          std::to_string(fs::exists("Resources/Scene/2Scene.json")));
  });
  // One state per frame, so the request being handled (5) shows up before the scene settles at 0.
  for (int i = 0; i < 3; ++i) then([&] { states += std::to_string(State()) + " "; });
  then([&] { Fact("after the new scene", states + GetCurrentScene()->name); });
  // One frame more than there are steps, so the last step is not also the last frame. The steps
  // hold references to locals of this function, which stay alive until the main loop returns.
  StepFrames(static_cast<int>(script.size()) + 1, [&](int frame) { EditorRun::RunScript(script, frame); });
  MainLoop();
  ShutDown();
  EndGlChild(0);
}

TEST(ToolbarMenus, MenuItemsButtonsAndPopupsActAsTheirShortcutsDoWithTheirOwnDifferences) {
  ProgramRun run;
  EditorRun::WriteScene(run.Folder(), "Level.json", {EditorRun::ObjectText("Box")});
  // The empty pattern accepts whatever the child prints, so only its exit code counts here.
  EXPECT_EXIT(Menus(run), ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["pasted"], "2 selected ''") << "unlike Ctrl+V, the pasted object is not selected";
  EXPECT_EQ(facts["created"], "1 selected 'Thing'");
  EXPECT_EQ(facts["dimmed tool"], "1") << "dimmed with nothing selected, yet usable";
  EXPECT_EQ(facts["pause button"], "paused Scene View Window+; ") << "the button applies Maximised";
  EXPECT_EQ(facts["pause item"], "Toolbar; Hierachy Window; Scene View Window; File Explorer Window; Inspector Window; ")
      << "the menu item leaves the layout alone";
  EXPECT_EQ(facts["save while playing"], "closed nothing asked");
  EXPECT_EQ(facts["stopped"], "0 Level.json");
  // Still two scenes and no file, so the close box acts as a cancel. In the next fact Enter raises
  // the count to 3 and both files exist.
  EXPECT_EQ(facts["closed by its box"], "closed 2 0");
  EXPECT_EQ(facts["new scene"], "closed 3 written 1 made 1");
  // The write request came first; the new scene's change request was dropped.
  EXPECT_EQ(facts["after the new scene"], "5 0 0 Default");
}

}  // namespace
