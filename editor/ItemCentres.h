#pragma once
#include <imgui.h>

#include <map>
#include <string>

namespace VorrelEditor {

// Screen centres of a window's labelled items as last drawn, by label: where a click on one
// lands.
struct ItemCentres {
  // The item ImGui drew last.
  void RememberLast(const std::string& label) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    centres[label] = ImVec2((min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f);
  }
  ImVec2 operator[](const std::string& label) const {
    const auto found = centres.find(label);
    return found == centres.end() ? ImVec2(-1.0f, -1.0f) : found->second;
  }

  std::map<std::string, ImVec2> centres;
};

}  // namespace VorrelEditor
