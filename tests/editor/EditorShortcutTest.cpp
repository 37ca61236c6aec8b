/*
 * Checks the editor's command keys by injecting key and mouse events into a running editor inside
 * a child process. StepFrames is given a callback that MainLoop then drives, and the switch in it
 * acts on the frame number: typically one frame presses a key, and the next records the outcome
 * and releases it. The outcomes reach the parent as named texts, compared after the child has
 * exited. One test walks through copy, paste, delete, undo, redo, cut and duplicate; the other
 * shows that a focused text field keeps Delete from the editor.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EditorCommand.h"
#include "EditorManager.h"
#include "EditorWindow.h"
#include "StartEditor.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "platform/TestSeams.h"
#include "platform/VirtualKeys.h"
#include "runtime/Application.h"
#include "runtime/ProgramRun.h"
#include "transform/Transform.h"
#include "window/Window.h"

namespace {

using namespace VorrelEngine;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;
using VorrelEditor::EditorManager;
namespace VK = Platform::VirtualKey;

// Each selected object's name, parent's name ("-" for a root) and scene x.
std::string Describe(const std::vector<std::shared_ptr<GameObject>>& objects) {
  // A child at local x 1 under a parent at x 10 reads Child@Parent:11. Each entry ends with a
  // space, so the expected texts do too.
  std::ostringstream text;
  for (const auto& object : objects) {
    const std::shared_ptr<Transform> parent = object->GetTransform()->GetParent();
    text << object->GetName() << "@" << (parent ? parent->GetGameObject()->GetName() : "-") << ":"
         << object->GetTransform()->GetPosition().x << " ";
  }
  return text.str();
}

// Deletion keeps the object alive but marked and inactive, which is what lets undo bring it back.
// The flags must equal EditorDeleted exactly; an object carrying a further flag does not count.
bool Hidden(const GameObject& object) { return object.GetHideFlags() == EditorDeleted && !object.GetActiveSelf(); }

TEST(EditorShortcuts, TheCommandKeysEditTheSelectionThroughTheHistory) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        if (!VorrelEditor::StartEditor()) EndGlChild(2);
        std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
        std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
        std::shared_ptr<GameObject> parent;
        std::shared_ptr<GameObject> child;
        std::shared_ptr<GameObject> doomed;
        std::shared_ptr<GameObject> cut;
        StepFrames(20, [&](int frame) {
          // The steps depend on one another: selection, clipboard and history carry over from case
          // to case, so a step moved or inserted can change what later facts read. Frames 16 to 20
          // fall to the default and do nothing.
          switch (frame) {
            case 1:
              parent = objects->Instantiate("Parent");
              parent->GetTransform()->SetPosition(Vector2(10.0f, 0.0f));
              child = objects->Instantiate("Child");
              child->GetTransform()->SetParent(parent->GetTransform(), true);
              // Scene x becomes 10 + 1 = 11, which differs from the local 1, so a paste that mixed
              // up the two would show.
              child->GetTransform()->SetLocalPosition(Vector2(1.0f, 0.0f));
              doomed = objects->Instantiate("Doomed");
              cut = objects->Instantiate("Cut");
              editor->SelectObject(child);
              // Control stays down through the copy and both pastes and is released in frame 7,
              // before Delete is pressed alone.
              Platform::InjectKey(VK::Control, true);
              break;
            case 2: Platform::InjectKey('C', true); break;
            case 3:
              Fact("clipboard after copy", Describe(VorrelEditor::clipboard));
              Platform::InjectKey('C', false);
              break;
            case 4: Platform::InjectKey('V', true); break;
            case 5:
              Fact("pasted beside a child", Describe(editor->selection));
              // Releasing V makes the press in the next step a new one rather than a key still
              // held.
              Platform::InjectKey('V', false);
              // With the selection emptied, the next paste has no object to sit beside and is
              // expected at the root.
              editor->selection.clear();
              break;
            case 6: Platform::InjectKey('V', true); break;
            case 7:
              Fact("pasted with nothing selected", Describe(editor->selection));
              Platform::InjectKey('V', false);
              Platform::InjectKey(VK::Control, false);
              editor->SelectObject(doomed);
              editor->SetFollowTarget(doomed);
              break;
            case 8: Platform::InjectKey(VK::Delete, true); break;
            case 9:
              Fact("deleted", Hidden(*doomed));
              Fact("selection after delete", static_cast<int>(editor->selection.size()));
              Fact("following after delete", editor->followTarget != nullptr);
              Platform::InjectKey(VK::Delete, false);
              Platform::InjectKey(VK::Control, true);
              break;
            case 10:
              // Both keys go down in one frame, and the result depends on undo being handled
              // before redo. The other way round, redo would find nothing to do and the undo would
              // leave the object visible.
              Platform::InjectKey('Z', true);
              Platform::InjectKey('Y', true);
              break;
            case 11:
              Fact("hidden after undo then redo", Hidden(*doomed));
              Fact("stacks", std::to_string(VorrelEditor::undoStack.size()) + " " +
                                 std::to_string(VorrelEditor::redoStack.size()));
              Platform::InjectKey('Z', false);
              Platform::InjectKey('Y', false);
              editor->SelectObject(cut);
              editor->SetFollowTarget(cut);
              break;
            case 12: Platform::InjectKey('X', true); break;
            case 13:
              Fact("cut", Hidden(*cut));
              Fact("clipboard after cut", Describe(VorrelEditor::clipboard));
              Fact("selection after cut", static_cast<int>(editor->selection.size()));
              Fact("following after cut", editor->followTarget != nullptr);
              Platform::InjectKey('X', false);
              editor->SelectObject(child);
              break;
            case 14: Platform::InjectKey('D', true); break;
            case 15:
              Fact("duplicated", Describe(editor->selection));
              // A copy of the child describes itself just like the child, so identity is compared
              // to tell a real duplicate from the original left selected.
              Fact("a new object", editor->selection.size() == 1 && editor->selection[0] != child);
              Platform::InjectKey('D', false);
              Platform::InjectKey(VK::Control, false);
              break;
            default: break;
          }
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["clipboard after copy"], "Child@-:11 ");
  EXPECT_EQ(facts["pasted beside a child"], "Child@Parent:11 ") << "a sibling keeping its scene placement";
  EXPECT_EQ(facts["pasted with nothing selected"], "Child@-:11 ");
  EXPECT_EQ(facts["deleted"], "true");
  EXPECT_EQ(facts["selection after delete"], "0");
  EXPECT_EQ(facts["following after delete"], "false");
  EXPECT_EQ(facts["hidden after undo then redo"], "true") << "Ctrl+Z then Ctrl+Y in one frame";
  // The undo moves one entry to the redo stack and the redo moves it back, so the redo stack ends
  // at 0.
  EXPECT_EQ(facts["stacks"], "4 0");
  EXPECT_EQ(facts["cut"], "true");
  EXPECT_EQ(facts["clipboard after cut"], "Cut@-:0 ");
  EXPECT_EQ(facts["selection after cut"], "0");
  EXPECT_EQ(facts["following after cut"], "false");
  EXPECT_EQ(facts["duplicated"], "Child@Parent:11 ");
  EXPECT_EQ(facts["a new object"], "true");
}

// A text field at a known place, to give ImGui the keyboard.
class FieldWindow : public VorrelEditor::EditorWindow {
public:
  FieldWindow() : EditorWindow("Field Window", 0.2f, 0.1f, 0.1f, 0.1f, -10) {}
  void Draw() override {
    // Set before Begin on every frame, so the field stays put and the centre measured in one frame
    // is still right in the next.
    ImGui::SetNextWindowPos(ImVec2(600.0f, 400.0f));
    ImGui::SetNextWindowSize(ImVec2(300.0f, 80.0f));
    ImGui::Begin("Field");
    ImGui::InputText("##field", text, sizeof text);
    // The item rectangle is that of the last widget submitted, so this has to follow InputText
    // directly.
    centre = ImVec2((ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2.0f,
                    (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2.0f);
    ImGui::End();
  }
  // ImGui edits this buffer across frames, so it lives in the window and not in Draw. The sizeof
  // passed to InputText gives the full 64 as long as this stays an array.
  char text[64] = "";
  ImVec2 centre;
};

TEST(EditorShortcuts, DeleteDoesNothingWhileATextFieldHoldsTheKeyboard) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        if (!VorrelEditor::StartEditor()) EndGlChild(2);
        std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
        auto field = std::make_shared<FieldWindow>();
        editor->GetWindows().push_back(field);
        const Platform::WindowHandle window = Window::GetWindow()->GetHandle();
        std::shared_ptr<GameObject> kept;
        StepFrames(14, [&](int frame) {
          switch (frame) {
            case 1:
              kept = GameObjectManager::GetGameObjectManager()->Instantiate("Kept");
              editor->SelectObject(kept);
              Platform::InjectCursorPosition(window, static_cast<int>(field->centre.x), static_cast<int>(field->centre.y));
              break;
            // The pointer is moved a frame earlier, so ImGui already sees it over the field when
            // the button goes down.
            case 2: Platform::InjectMouseButton(VK::LeftButton, true); break;
            case 3: Platform::InjectMouseButton(VK::LeftButton, false); break;
            case 4: Platform::InjectKey(VK::Delete, true); break;
            case 5:
              Fact("typing", ImGui::GetIO().WantCaptureKeyboard);
              Fact("deleted while typing", Hidden(*kept));
              Fact("selection while typing", static_cast<int>(editor->selection.size()));
              Platform::InjectKey(VK::Delete, false);
              break;
            // Escape lets the field go.
            case 6: Platform::InjectKey(VK::Escape, true); break;
            case 7: Platform::InjectKey(VK::Escape, false); break;
            // The same key with the same object still selected; what has changed is who holds the
            // keyboard.
            case 8: Platform::InjectKey(VK::Delete, true); break;
            case 9:
              Fact("deleted", Hidden(*kept));
              Platform::InjectKey(VK::Delete, false);
              break;
            default: break;
          }
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["typing"], "true");
  EXPECT_EQ(facts["deleted while typing"], "false");
  EXPECT_EQ(facts["selection while typing"], "1");
  EXPECT_EQ(facts["deleted"], "true") << "once the field lets the keyboard go";
}

}  // namespace
