#pragma once
#include <imgui.h>

#include "EditorWindow.h"

namespace VorrelEditor {

// The frame the material, sprite and animation windows share: a window of the layout's first-use
// size over an opaque background, a preview pane on the left and a settings pane beside it, each
// 0.475 x 0.9 of the window, bordered, headed "Preview" and "Settings".
struct AssetPanes {
  ImVec2 window;
  ImVec2 pane;
  float top = 0.0f;
};

// Begins the window and its preview pane; only while the layout is open.
AssetPanes BeginAssetWindow(EditorWindow::Layout& layout, const char* title, const char* previewPane);
// Ends the preview pane and begins the settings pane beside it, level with it.
void BeginSettingsPane(const AssetPanes& panes, const char* settingsPane);
// Ends the settings pane and the window.
void EndAssetWindow();

// The two mode selectables of a settings pane, `share` of its width each and `spacing` apart:
// the mode clicked while not already selected, or -1.
int ModeRow(int mode, const char* createLabel, const char* editLabel, float share, float spacing);

}  // namespace VorrelEditor
