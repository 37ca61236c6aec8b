/*
 * Keeps a window's pixel rectangle in step with the display size and the maximised flag. LayOut
 * and SetMaximised both end in ComputeRectangle, which derives size and position afresh from the
 * stored fractions, so rounding never builds up.
 */
#include "EditorWindow.h"

#include <utility>

#include "EditorManager.h"

namespace VorrelEditor {

namespace {

// A maximised window leaves the top 4 % of the area below it to the toolbar.
constexpr float MaximisedHeight = 0.96f;
constexpr float ToolbarShare = 0.04f;

}  // namespace

EditorWindow::EditorWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                           float relativeY, int order)
    : manager(EditorManager::GetEditorManager().get()) {
  layout.name = std::move(name);
  layout.relativeSize = ImVec2(relativeWidth, relativeHeight);
  layout.relativePosition = ImVec2(relativeX, relativeY);
  layout.order = order;
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::SetMaximised(bool maximised) {
  if (maximised == layout.maximised) return;
  layout.maximised = maximised;
  // A closed window keeps its old rectangle until the next LayOut call.
  if (!layout.open) return;
  ComputeRectangle();
}

void EditorWindow::LayOut(ImVec2 displaySize) {
  layout.displaySize = displaySize;
  ComputeRectangle();
}

void EditorWindow::ComputeRectangle() {
  const ImVec2 display = layout.displaySize;
  if (layout.maximised) {
    // On a display 1000 pixels high the window is 960 high and starts at 38.4, because the
    // toolbar's share is taken from the window's height.
    const float height = MaximisedHeight * display.y;
    layout.size = ImVec2(display.x, height);
    layout.position = ImVec2(0.0f, ToolbarShare * height);
    return;
  }
  layout.size = ImVec2(layout.relativeSize.x * display.x, layout.relativeSize.y * display.y);
  layout.position = ImVec2(layout.relativePosition.x * display.x, layout.relativePosition.y * display.y);
}

}  // namespace VorrelEditor
