#pragma once
#include <imgui.h>

#include <string>

namespace VorrelEditor {

class EditorManager;

// Base of the editor's windows: a name the editor manager finds it by, its place as fractions
// of the program window's client area, its draw order and its open and maximised state.
class EditorWindow {
public:
  struct Layout {
    std::string name;
    ImVec2 relativeSize;
    ImVec2 relativePosition;
    // In pixels, computed from displaySize; zero until the window is first laid out.
    ImVec2 size;
    ImVec2 position;
    ImVec2 displaySize;
    // Windows of higher order are drawn first.
    int order = 0;
    bool open = true;
    // The open state to go back to when a maximised window is restored.
    bool wasOpen = true;
    // Fills the area below the toolbar.
    bool maximised = false;
  };

  EditorWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
               int order);
  virtual ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // One frame of the window; called every frame, open or not (a closed window draws nothing).
  virtual void Draw() = 0;

  // A change of the flag re-lays an open window out over its last display size; a closed one
  // only keeps the flag.
  void SetMaximised(bool maximised);
  // Takes the display size and recomputes the pixel rectangle from it.
  void LayOut(ImVec2 displaySize);

  // Not owned: the manager owns its windows.
  EditorManager* manager;
  Layout layout;

private:
  void ComputeRectangle();
};

}  // namespace VorrelEditor
