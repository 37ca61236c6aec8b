/*
 * Draws the inspector panel for the front entry of the manager's selection and writes edits
 * straight back to that object. Draw checks the selection and passes to DrawObject, which lays out
 * the header row, comment, prefab row, component panels and popups in turn. The helpers each read
 * the object again from the selection, so they need a non-empty selection with a valid front.
 * Whether a prefab template is selected decides which active flag is edited and whether the link
 * row or the save button appears.
 */
#include "InspectorWindow.h"

#include <imgui.h>

#include <memory>
#include <string>

#include "ComponentMenu.h"
#include "EditorManager.h"
#include "EditorWidgets.h"
#include "LayerMaskField.h"
#include "assets/AssetManager.h"
#include "object/GameObject.h"
#include "object/LayerMask.h"
#include "object/LayerTagManager.h"
#include "object/Tag.h"
#include "scene/Prefab.h"

namespace VorrelEditor {

using VorrelEngine::AssetManager;
using VorrelEngine::GameObject;
using VorrelEngine::LayerMask;
using VorrelEngine::LayerTagManager;
using VorrelEngine::Prefab;
using VorrelEngine::Tag;

namespace {

constexpr ImGuiWindowFlags WindowFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBringToFrontOnFocus;

// The "Prefab saved." dialog's close box.
bool prefabSavedOpen = false;

void SavePrefab(const std::shared_ptr<Prefab>& prefab) {
  AssetManager::GetAssetManager()->SaveAssetToFile(prefab, prefab->name, prefab->path);
}

}  // namespace

void InspectorWindow::Draw() {
  if (!layout.open) return;
  // ImGuiCond_Always imposes the layout's place and size every frame, in step with the flags that
  // forbid moving and resizing.
  ImGui::SetNextWindowPos(layout.position, ImGuiCond_Always);
  ImGui::SetNextWindowSize(layout.size, ImGuiCond_Always);
  ImGui::Begin("Inspector", nullptr, WindowFlags);
  // An empty selection still draws the window, only without content.
  if (!manager->selection.empty()) {
    if (!manager->selection.front()) {
      // Nothing to show: the selection is let go and the window ends as usual.
      manager->SelectObject(nullptr);
    } else {
      DrawObject();
    }
  }
  ImGui::NewLine();
  ImGui::NewLine();
  ImGui::NewLine();
  // Reached on every path after Begin, as ImGui requires a matching End.
  ImGui::End();
}

void InspectorWindow::DrawObject() {
  // Held for the frame: a panel may remove the object's components, a command the object.
  const std::shared_ptr<GameObject> object = manager->selection.front();
  DrawHeaderRow();
  // Edited through a copy and written back every frame, whether or not the text changed.
  std::string comment = object->GetComment();
  InputTextMultilineString("Comment", comment);
  object->SetComment(comment);
  if (!manager->selectedPrefab) DrawPrefabRow();
  for (const auto& component : object->GetAllComponents()) {
    component->DrawInspector();
    ImGui::Separator();
  }
  if (ImGui::Button("Add Component")) ImGui::OpenPopup("Components Popup");
  // DrawPrefabRow opens this popup by name. That works because both run at the same level of
  // ImGui's id stack; a PushID around only one of them would break the link.
  if (ImGui::BeginPopup("Prefab Popup", ImGuiWindowFlags_AlwaysVerticalScrollbar)) {
    for (const auto& [name, prefab] : AssetManager::GetAssetManager()->GetPrefabs()) {
      if (ImGui::Button(prefab->name.c_str())) {
        object->SetPrefab(prefab);
        ImGui::CloseCurrentPopup();
      }
    }
    ImGui::EndPopup();
  }
  if (ImGui::BeginPopup("Components Popup", ImGuiWindowFlags_AlwaysVerticalScrollbar)) {
    // A copy: adding a component may not change the selection, but the walk must not see it do so.
    const auto selection = manager->selection;
    DrawComponentMenu(selection);
    ImGui::EndPopup();
  }
  if (manager->selectedPrefab) DrawPrefabSave();
}

void InspectorWindow::DrawHeaderRow() {
  const std::shared_ptr<GameObject> object = manager->selection.front();
  std::string name = object->GetName();
  InputTextString("Name", name);
  object->SetName(name);
  ImGui::SameLine();
  // With a template selected the checkbox writes directly into the prefab, leaving the object's
  // own active state alone. Otherwise it edits a copy that goes back through SetActive.
  if (manager->selectedPrefab) {
    ImGui::Checkbox("Active", &manager->selectedPrefab->active);
  } else {
    bool active = object->GetActiveSelf();
    ImGui::Checkbox("Active", &active);
    object->SetActive(active, false);
  }
  ImGui::Separator();

  // The layer is edited as a copy and set only after a pick, while the tag popup further down
  // changes the object's tag in place through the reference from GetTag.
  LayerMask layer = object->GetLayerMask();
  const bool layerPicked = DrawLayerPopup(layer.GetName().c_str(), layer);
  if (layerPicked) object->SetLayer(layer);
  ImGui::SameLine();
  ImGui::TextUnformatted("Layer");
  ImGui::SameLine();
  const bool tagPicked = DrawTagPopup(object->GetTag());
  ImGui::SameLine();
  ImGui::TextUnformatted("Tag");
  ImGui::SameLine();
  bool isStatic = object->GetIsStatic();
  if (ImGui::Checkbox("Static", &isStatic)) object->SetIsStatic(isStatic);

  // Runs after the first object has taken its new values, so the others copy from it. Null entries
  // and the object itself are skipped.
  for (const auto& other : manager->selection) {
    if (!other || other == object) continue;
    if (layerPicked) other->SetLayer(object->GetLayerMask());
    if (tagPicked) other->SetTag(object->GetTag());
  }
}

void InspectorWindow::DrawPrefabRow() {
  const std::shared_ptr<GameObject> object = manager->selection.front();
  ImGui::Separator();
  const std::shared_ptr<Prefab> prefab = object->GetPrefab();
  if (!prefab) {
    ImGui::TextUnformatted("No Prefab");
    ImGui::SameLine();
    if (ImGui::Button("Link to Prefab")) ImGui::OpenPopup("Prefab Popup");
    return;
  }
  ImGui::TextUnformatted(prefab->name.c_str());
  ImGui::SameLine();
  // The prefab takes this object's state first, so that the instances and the file both get the
  // new contents.
  if (ImGui::Button("Apply")) {
    object->AssignPrefabIds();
    prefab->UpdateFromInstance(object);
    prefab->ApplyToAllInstances();
    SavePrefab(prefab);
  }
  ImGui::SameLine();
  // The opposite direction to Apply: the prefab is put onto this one object, and nothing is saved.
  if (ImGui::Button("Revert")) prefab->ApplyToInstance(object);
  ImGui::SameLine();
  if (ImGui::Button("Unprefab")) object->UnlinkPrefab(true);
}

void InspectorWindow::DrawPrefabSave() {
  if (ImGui::Button("Save Prefab Settings")) {
    SavePrefab(manager->selectedPrefab);
    manager->selectedPrefab->ApplyToAllInstances();
    // The dialog's close box clears this flag, and BeginPopupModal shuts a dialog whose flag is
    // false, so each save has to raise it again.
    prefabSavedOpen = true;
    ImGui::OpenPopup("Save Prefab##Prefab");
  }
  // ImGui hides the text from "##" on but counts it in the id, so this string must equal the one
  // given to OpenPopup.
  if (ImGui::BeginPopupModal("Save Prefab##Prefab", &prefabSavedOpen)) {
    ImGui::TextUnformatted("Prefab saved.");
    if (ImGui::Button("Ok##Prefab")) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
}

bool InspectorWindow::DrawLayerPopup(const char* label, LayerMask& layer) {
  if (ImGui::Button((std::string(label) + "##Selection").c_str())) ImGui::OpenPopup("Layer Selection");
  // EndPopup may be called only when BeginPopup returned true, hence the early return.
  if (!ImGui::BeginPopup("Layer Selection")) return false;
  bool picked = false;
  for (const LayerMask& candidate : LayerTagManager::GetLayerTagManager()->GetLayers()) {
    const std::string item = candidate.GetName() + "##Selection";
    // The flag stops ImGui from closing the popup on a click, so the explicit close below does it.
    // A pick overwrites `layer`, and the rows after it in the same pass are compared with the new
    // mask.
    if (ImGui::Selectable(item.c_str(), LayerShownChosen(candidate, layer), ImGuiSelectableFlags_DontClosePopups)) {
      layer = candidate;
      ImGui::CloseCurrentPopup();
      picked = true;
    }
  }
  ImGui::EndPopup();
  return picked;
}

bool InspectorWindow::DrawTagPopup(Tag& tag) {
  if (ImGui::Button(tag.GetName().c_str())) ImGui::OpenPopup("Tag Selection");
  if (!ImGui::BeginPopup("Tag Selection")) return false;
  bool picked = false;
  for (const Tag& candidate : LayerTagManager::GetLayerTagManager()->GetTags()) {
    const std::string item = candidate.GetName() + "##Selection";
    // Tags are matched by value, not by name as displayed.
    if (ImGui::Selectable(item.c_str(), candidate.GetValue() == tag.GetValue(), ImGuiSelectableFlags_DontClosePopups)) {
      tag = candidate;
      ImGui::CloseCurrentPopup();
      picked = true;
    }
  }
  ImGui::Button("Add Tag");
  ImGui::EndPopup();
  return picked;
}

}  // namespace VorrelEditor
