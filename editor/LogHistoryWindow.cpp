/*
 * Draws a row of tab buttons and, below it, the log history of the chosen tab in a scrolling
 * child. The table Tabs ties each button to its child name and to the function that fetches its
 * lines.
 */
#include "LogHistoryWindow.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "utilities/Debug.h"

namespace VorrelEditor {

using VorrelEngine::Debug;

namespace {

int selectedTab = LogHistoryWindow::SystemTab;

constexpr float TabButtonWidth = 100.0f;
constexpr float TabSpacing = 0.5f;
// Saturates to an opaque background, as every editor window's does.
constexpr float BackgroundAlpha = 2080.0f;

struct TabView {
  const char* button;
  const char* child;
  const std::vector<std::string>& (*history)();
};

// The order must match the Tab enum, because the loop index in Draw becomes the selected tab and
// indexes this table.
const TabView Tabs[] = {
    {"System Debug", "System Debug Messages", &Debug::GetSystemHistory},
    {"System Error", "System Error Messages", &Debug::GetErrorHistory},
    {"Lua", "Lua History Messages", &Debug::GetLuaHistory},
};

}  // namespace

LogHistoryWindow::~LogHistoryWindow() = default;

int LogHistoryWindow::GetSelectedTab() { return selectedTab; }

void LogHistoryWindow::Draw() {
  if (!layout.open) return;
  // Applies only when ImGui has no size for the window yet, so a user's resize is kept.
  if (layout.size.x != 0.0f || layout.size.y != 0.0f) ImGui::SetNextWindowSize(layout.size, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(BackgroundAlpha);
  // The close box clears layout.open, and the next Draw returns early.
  ImGui::Begin("Log History", &layout.open);
  for (int tab = 0; tab < 3; ++tab) {
    if (tab > 0) ImGui::SameLine(0.0f, TabSpacing);
    if (ImGui::Button(Tabs[tab].button, ImVec2(TabButtonWidth, 0.0f))) selectedTab = tab;
  }
  const TabView& view = Tabs[selectedTab];
  // Each tab has its own child name, so ImGui keeps a separate scroll position for each.
  ImGui::BeginChild(view.child, ImVec2(0.0f, 0.0f), false);
  // Lines are shown as stored: a "%" in a log line is text, never a format.
  for (const std::string& line : view.history()) ImGui::TextUnformatted(line.c_str(), line.c_str() + line.size());
  ImGui::EndChild();
  ImGui::End();
}

}  // namespace VorrelEditor
