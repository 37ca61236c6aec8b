#pragma once
#include "EditorWindow.h"

namespace VorrelEditor {

// The hierarchy's context menu "Hierachy Popup": creates objects and edits the selection
// through the history. The hierarchy window draws it inside its tree column, where the popup is
// opened; the editor manager never lays it out, so it fits its buttons.
class HierachyPopupWindow : public EditorWindow {
public:
  HierachyPopupWindow();
  void Draw() override;

private:
  void DrawSelectionButtons();
};

}  // namespace VorrelEditor
