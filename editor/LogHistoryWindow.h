#pragma once
#include "EditorWindow.h"

namespace VorrelEditor {

// Shows one of the engine's three in-memory log histories (system, error, Lua), oldest line
// first and exactly as stored. The chosen history is shared by the whole run, so it survives
// closing and reopening the window.
class LogHistoryWindow : public EditorWindow {
public:
  using EditorWindow::EditorWindow;
  ~LogHistoryWindow() override;
  void Draw() override;

  enum Tab { SystemTab = 0, ErrorTab = 1, LuaTab = 2 };
  static int GetSelectedTab();
};

}  // namespace VorrelEditor
