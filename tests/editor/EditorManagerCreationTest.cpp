/*
 * Checks that making the editor manager sets its own ImGui context current when there was none,
 * and leaves a caller's context current otherwise.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

#include "EditorManager.h"

namespace {

using VorrelEditor::EditorManager;

// Each case in a child of its own: the editor manager is made once per process.
TEST(EditorManagerCreation, MakesItsContextCurrentOnlyWhenNoneWas) {
  // Threadsafe style runs the test binary anew for each child, so neither child inherits a manager
  // already made.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
        const bool current = ImGui::GetCurrentContext() == editor->GetContext();
        std::exit(current ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        ImGuiContext* own = ImGui::CreateContext();
        std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
        const bool kept = ImGui::GetCurrentContext() == own && editor->GetContext() != own;
        std::exit(kept ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // Runs in the parent, whose manager is separate from those of both children.
  EXPECT_EQ(EditorManager::GetEditorManager()->GetName(), "Editor Manager");
  EXPECT_FALSE(EditorManager::GetEditorManager()->IsProfiling());
}

}  // namespace
