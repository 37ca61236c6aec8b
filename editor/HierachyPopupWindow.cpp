/*
 * Draws a popup of buttons that act on the editor manager's selection. Draw can run every frame
 * but shows the buttons only while the popup is open; the owner opens it and sets layout.position
 * beforehand. Pressing a button closes the popup and performs its action in the same call, so
 * nothing is remembered here between frames. The buttons that need a selected object appear only
 * when the selection is not empty.
 */
#include "HierachyPopupWindow.h"

#include <imgui.h>

#include "EditorManager.h"
#include "SelectionEdits.h"
#include "assets/AssetManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "scene/Prefab.h"
#include "transform/Transform.h"
#include "vorrelengine/SceneApi.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

// ImGui finds the popup by this text within the current id scope, so it must equal the name the
// hierarchy window passes to OpenPopup.
const char* const PopupName = "Hierachy Popup";
const char* const NewObjectName = "Game Object";
const char* const PrefabFolder = "Resources/Prefabs/";

// A button that closes the popup when pressed.
bool MenuButton(const char* label) {
  if (!ImGui::Button(label)) return false;
  ImGui::CloseCurrentPopup();
  return true;
}

}  // namespace

HierachyPopupWindow::HierachyPopupWindow() : EditorWindow(PopupName, 0.15f, 0.3f, 0.0f, 0.0f, -1) {}

void HierachyPopupWindow::Draw() {
  ImGui::SetNextWindowPos(layout.position, ImGuiCond_Always);
  ImGui::SetNextWindowSize(layout.size, ImGuiCond_Always);
  if (!ImGui::BeginPopup(PopupName)) return;
  if (MenuButton("Create GameObject")) manager->SelectObject(CreateGameObjectByName(NewObjectName));
  if (MenuButton("Paste GameObject(s)")) {
    manager->SelectObject(nullptr);
    PasteAsSelection(*manager);
  }
  if (!manager->selection.empty()) DrawSelectionButtons();
  ImGui::EndPopup();
}

void HierachyPopupWindow::DrawSelectionButtons() {
  EditorManager& editor = *manager;
  if (MenuButton("Create Child GameObject")) {
    // Loops over a copy, so a change to the selection while children are made cannot upset the
    // iteration.
    for (const std::shared_ptr<GameObject>& parent : ObjectList(editor.selection)) {
      const std::shared_ptr<GameObject> child = editor.GetGameObjectManager()->Instantiate(NewObjectName);
      child->GetTransform()->SetParent(parent->GetTransform(), true);
    }
  }
  if (MenuButton("Cut GameObject(s)")) CutSelection(editor);
  if (MenuButton("Copy GameObject(s)")) CopySelection(editor);
  if (MenuButton("Duplicate GameObject(s)")) DuplicateSelection(editor);
  if (MenuButton("Delete GameObject(s)")) DeleteSelection(editor);
  if (MenuButton("Create Prefab")) {
    for (const std::shared_ptr<GameObject>& object : ObjectList(editor.selection)) {
      AssetManager::GetAssetManager()->SaveAssetToFile(object->CreatePrefab(), object->GetName(), PrefabFolder);
    }
  }
}

}  // namespace VorrelEditor
