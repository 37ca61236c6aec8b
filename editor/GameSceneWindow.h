#pragma once
#include <imgui.h>

#include "EditorWindow.h"

namespace VorrelEditor {

// The scene view's game tab: every game camera's post-processed image, fitted to the content
// region and centred, later cameras covering earlier ones. Drawn by the scene view inside its
// own window; it has no window of its own.
class GameSceneWindow : public EditorWindow {
public:
  using EditorWindow::EditorWindow;
  ~GameSceneWindow() override;
  void Draw() override {}

  // size: the scene view's full size; contentHeight and contentWidth: its content region.
  void UpdateViewport(ImVec2 size, float contentHeight, float contentWidth);
};

}  // namespace VorrelEditor
