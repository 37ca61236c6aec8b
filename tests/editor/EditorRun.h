#pragma once
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EditorManager.h"
#include "EditorWindow.h"
#include "StartEditor.h"
#include "platform/TestSeams.h"
#include "runtime/Application.h"
#include "runtime/ProgramRun.h"
#include "scene/SceneManager.h"
#include "window/Window.h"

// Helpers for editor runs through the real start-up: scene files written into the run's folder,
// the pointer moved to a screen point, and the editor state read back as short texts.
namespace EditorRun {

// The editor started over the real start-up, whose first frame loads the built-in "Default".
#define START_EDITOR_RUN()                                    \
  TestSupport::ScopedWorkingDir here(run.Folder());           \
  if (!VorrelEngine::StartUp()) TestSupport::EndGlChild(1);   \
  if (!VorrelEditor::StartEditor()) TestSupport::EndGlChild(2); \
  std::shared_ptr<VorrelEditor::EditorManager> editor = VorrelEditor::EditorManager::GetEditorManager()

// One object: a name and a transform at (x, y).
inline std::string ObjectText(const std::string& name, float x = 0.0f, float y = 0.0f) {
  const std::string at = "[{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}]";
  return "{\"Name\": \"" + name + "\", \"Components\": [{\"Name\": \"Transform\", \"Position\": " + at +
         ", \"Local Position\": " + at + "}]}";
}

// "Resources/Scene/<name>" under build index 1 holding the objects.
inline void WriteScene(const std::filesystem::path& folder, const std::string& name,
                       const std::vector<std::string>& objects) {
  std::filesystem::create_directories(folder / "Resources/Scene");
  std::string text = "{\"Type\": \"Scene\", \"Name\": \"" + name +
                     "\", \"Path\": \"Resources/Scene/\", \"Build Index\": 1, \"Game Objects\": [";
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? ", " : "") + objects[i];
  std::ofstream(folder / "Resources/Scene" / name) << text << "]}";
}

inline void MoveTo(ImVec2 point) {
  Platform::InjectCursorPosition(VorrelEngine::Window::GetWindow()->GetHandle(), static_cast<int>(point.x),
                                 static_cast<int>(point.y));
}

inline int State() { return static_cast<int>(VorrelEngine::SceneManager::GetSceneManager()->GetCurrentState()); }

// The names of the open editor windows, in creation order, a maximised one marked with "+".
inline std::string OpenWindows(VorrelEditor::EditorManager& editor) {
  std::vector<std::shared_ptr<VorrelEditor::EditorWindow>> windows = editor.GetWindows();
  std::string text;
  for (const char* name : {"Toolbar", "Hierachy Window", "Scene View Window", "File Explorer Window",
                           "Inspector Window", "Log History Window", "Performance Window", "Sprite Window",
                           "Animation Window", "Material Window", "Scene Window"}) {
    const std::shared_ptr<VorrelEditor::EditorWindow> window = editor.GetWindow(name);
    if (window && window->layout.open) text += std::string(name) + (window->layout.maximised ? "+" : "") + "; ";
  }
  return text;
}

// Whether the ImGui window of that title was drawn in the frame ImGui last ran.
inline bool DrewWindow(VorrelEditor::EditorManager& editor, const char* title) {
  ImGui::SetCurrentContext(editor.GetContext());
  const ImGuiWindow* window = ImGui::FindWindowByName(title);
  return window && window->LastFrameActive == ImGui::GetFrameCount();
}

}  // namespace EditorRun
