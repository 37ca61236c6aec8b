#pragma once
#include <GL/glew.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorManager.h"
#include "EditorWindow.h"
#include "EditorSceneWindow.h"
#include "ImGuiRenderer.h"
#include "SceneViewWindow.h"
#include "graphics/Camera.h"
#include "math/Vector2.h"
#include "StartEditor.h"
#include "object/GameObject.h"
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

inline VorrelEditor::SceneViewWindow& SceneView(VorrelEditor::EditorManager& editor) {
  return static_cast<VorrelEditor::SceneViewWindow&>(*editor.GetWindow(VorrelEditor::SceneViewWindowName));
}

// The screen point where the editor tab drew a scene point in the last frame.
inline ImVec2 ScreenOf(VorrelEditor::EditorManager& editor, VorrelEngine::Vector2 point) {
  VorrelEditor::SceneViewWindow& view = SceneView(editor);
  const VorrelEditor::EditorSceneWindow& scene = view.GetEditorScene();
  const VorrelEngine::Vector2 p = editor.editorCamera->WorldToScreen(point);
  return ImVec2(view.layout.position.x + scene.imageOffset.x + (p.x + 0.5f) * scene.imageSize.x,
                view.layout.position.y + scene.imageOffset.y + (p.y + 0.5f) * scene.imageSize.y);
}

inline ImVec2 Offset(ImVec2 point, float dx, float dy) { return ImVec2(point.x + dx, point.y + dy); }

// Names of the selected objects, space-separated.
inline std::string Selected(const VorrelEditor::EditorManager& editor) {
  std::string text;
  for (const auto& object : editor.selection) text += (text.empty() ? "" : " ") + object->GetName();
  return text;
}

// Runs the frame's step, when the script has one; frame 1 is the first.
using Script = std::vector<std::function<void()>>;
inline void RunScript(const Script& script, int frame) {
  if (frame >= 1 && frame <= static_cast<int>(script.size()) && script[frame - 1]) script[frame - 1]();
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

// The last frame's ImGui output drawn again into a target of the display's size (the window's
// own buffer is already swapped), read back as RGBA rows from the top.
class Redrawn {
public:
  explicit Redrawn(VorrelEditor::EditorManager& editor) {
    ImGui::SetCurrentContext(editor.GetContext());
    ImDrawData* data = ImGui::GetDrawData();
    width = static_cast<int>(data->DisplaySize.x);
    height = static_cast<int>(data->DisplaySize.y);
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    editor.GetRenderer().RenderDrawData(data);
    pixels.resize(static_cast<std::size_t>(width * height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
  }

  // Red, green and blue of the screen pixel as "r,g,b".
  std::string At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return std::to_string(pixels[i]) + "," + std::to_string(pixels[i + 1]) + "," + std::to_string(pixels[i + 2]);
  }
  // How many pixels of the rectangle have the channel above 150 and the other two below 100.
  int Count(int x0, int y0, int x1, int y1, int channel) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        bool match = pixels[i + channel] > 150;
        for (int c = 0; c < 3; ++c) match = match && (c == channel || pixels[i + c] < 100);
        count += match ? 1 : 0;
      }
    }
    return count;
  }

  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
};

}  // namespace EditorRun
