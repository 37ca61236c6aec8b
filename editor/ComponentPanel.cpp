#include "ComponentPanel.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace VorrelEditor {

bool PanelCanDraw() {
  const ImGuiContext* context = ImGui::GetCurrentContext();
  return context && context->WithinFrameScope && context->CurrentWindow;
}

PanelIdScope::PanelIdScope(const VorrelEngine::Component& component) { ImGui::PushID(component.GetTypeName()); }

PanelIdScope::~PanelIdScope() { ImGui::PopID(); }

PanelState DrawComponentFrame(VorrelEngine::Component& component, const char* label) {
  const std::string name(label);
  if (!ImGui::CollapsingHeader(label, ImGuiTreeNodeFlags_DefaultOpen)) return PanelState::Closed;
  const std::string popup = "Component Popup##" + name;
  if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) ImGui::OpenPopup(popup.c_str());
  if (ImGui::BeginPopup(popup.c_str())) {
    if (ImGui::Button("Remove Component")) {
      const auto owner = component.GetGameObject();
      if (owner) {
        // Held here, so the component outlives its removal until the panel has returned.
        const auto removed = owner->GetComponent(std::string(component.GetTypeName()));
        owner->RemoveComponent(removed);
      }
      ImGui::CloseCurrentPopup();
      ImGui::EndPopup();
      return PanelState::Removed;
    }
    ImGui::EndPopup();
  }
  bool enabled = component.IsEnabled();
  if (ImGui::Checkbox(("Enabled##123" + name).c_str(), &enabled)) component.SetEnabled(enabled);
  return PanelState::Open;
}

bool DrawFrameOnlyPanel(VorrelEngine::Component& component) {
  if (!PanelCanDraw()) return true;
  PanelIdScope scope(component);
  return DrawComponentFrame(component, component.GetTypeName()) != PanelState::Removed;
}

}  // namespace VorrelEditor
