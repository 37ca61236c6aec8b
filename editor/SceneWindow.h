#pragma once
#include "EditorWindow.h"

namespace VorrelEditor {

// Stands in for the scene window until its drawing lands: laid out, opened, closed and ordered
// like every editor window, it draws nothing.
class SceneWindow : public EditorWindow {
public:
  using EditorWindow::EditorWindow;
  void Draw() override {}
};

}  // namespace VorrelEditor
