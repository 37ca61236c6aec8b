#include "AssetWindowFrame.h"

namespace VorrelEditor {

namespace {

// Saturates to an opaque background.
constexpr float BackgroundAlpha = 32.0f;
constexpr float PaneWidth = 0.475f;
constexpr float PaneHeight = 0.9f;
constexpr float SettingsX = 0.5f;

}  // namespace

AssetPanes BeginAssetWindow(EditorWindow::Layout& layout, const char* title, const char* previewPane) {
  if (layout.size.x != 0.0f || layout.size.y != 0.0f) ImGui::SetNextWindowSize(layout.size, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(BackgroundAlpha);
  ImGui::Begin(title, &layout.open);
  AssetPanes panes;
  panes.window = ImGui::GetWindowSize();
  panes.pane = ImVec2(PaneWidth * panes.window.x, PaneHeight * panes.window.y);
  panes.top = ImGui::GetCursorPosY();
  ImGui::BeginChild(previewPane, panes.pane, true);
  ImGui::TextUnformatted("Preview");
  return panes;
}

void BeginSettingsPane(const AssetPanes& panes, const char* settingsPane) {
  ImGui::EndChild();
  ImGui::SetCursorPos(ImVec2(SettingsX * panes.window.x, panes.top));
  ImGui::BeginChild(settingsPane, panes.pane, true);
  ImGui::TextUnformatted("Settings");
}

void EndAssetWindow() {
  ImGui::EndChild();
  ImGui::End();
}

int ModeRow(int mode, const char* createLabel, const char* editLabel, float share, float spacing) {
  const ImVec2 size(share * ImGui::GetWindowWidth(), 0.0f);
  int clicked = -1;
  if (ImGui::Selectable(createLabel, mode == 0, 0, size) && mode != 0) clicked = 0;
  ImGui::SameLine(0.0f, spacing);
  if (ImGui::Selectable(editLabel, mode == 1, 0, size) && mode != 1) clicked = 1;
  return clicked;
}

}  // namespace VorrelEditor
