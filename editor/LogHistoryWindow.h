#pragma once
#include "EditorWindow.h"

namespace VorrelEditor {

// Stands in for the log history window until its drawing lands: laid out, opened, closed and
// ordered like every editor window, it draws nothing.
class LogHistoryWindow : public EditorWindow {
public:
  using EditorWindow::EditorWindow;
  void Draw() override {}
};

}  // namespace VorrelEditor
