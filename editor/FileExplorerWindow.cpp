/*
 * Draws the asset browser: a folder pane on the left and an icon grid of the current folder's
 * assets on the right. Choosing a folder sets `currentFolder`, which both panes read; without one,
 * the left pane lists the asset manager's folders and the grid stays empty. From the grid an asset
 * can be dragged out by name, opened by a double click according to its kind, or marked by a right
 * press in `selectedAsset` for the popup's delete button.
 */
#include "FileExplorerWindow.h"

#include <imgui.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "AnimationWindow.h"
#include "EditorCommand.h"
#include "EditorImage.h"
#include "EditorManager.h"
#include "MaterialWindow.h"
#include "SpriteWindow.h"
#include "assets/Asset.h"
#include "assets/AssetManager.h"
#include "assets/Folder.h"
#include "audio/AudioClip.h"
#include "graphics/Material.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "graphics/animation/Animation.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaScript.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

constexpr std::size_t LabelLength = 10;
constexpr std::size_t LongestUncutName = 12;
constexpr float PaneHeight = 0.775f;
constexpr float DirectoriesWidth = 0.2f;
// The files pane begins 0.025 of the width after the folder pane ends, and itself ends at 0.975.
constexpr float FilesX = 0.225f;
constexpr float FilesWidth = 0.75f;

// Also true for classes derived from Kind, which is why the order of PayloadKinds matters.
template <typename Kind>
bool Is(const Asset& asset) {
  return dynamic_cast<const Kind*>(&asset) != nullptr;
}

// Tested in this order: the first kind that matches names the payload.
struct PayloadKind {
  bool (*matches)(const Asset&);
  const char* type;
};
// A drop target accepts a payload by this exact string, as the scene window does with "Prefab", so
// both sides must change together. An asset that matches no entry cannot be dragged.
const PayloadKind PayloadKinds[] = {
    {&Is<Texture>, "Texture"},     {&Is<Material>, "Material"},   {&Is<Sprite>, "Sprite"},
    {&Is<Animation>, "Animation"}, {&Is<AudioClip>, "AudioClip"}, {&Is<LuaScript>, "LuaScript"},
    {&Is<Prefab>, "Prefab"},
};

}  // namespace

FileExplorerWindow::FileExplorerWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                                       float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      assetManager(AssetManager::GetAssetManager()) {}

FileExplorerWindow::~FileExplorerWindow() = default;

// Steps one column right, or to the start of the next row when another icon would not fit. With
// cells 100 wide, icons 64 wide, x0 of 8 and a pane of 400, column 3 starts at 308 and fits, while
// column 4 would start at 408 and wraps. Column 0 is used without a test, so a very narrow pane
// still gets one icon per row.
FileExplorerWindow::Cell FileExplorerWindow::NextCell(float paneWidth, float x0, Cell cell) {
  if (paneWidth - (x0 + static_cast<float>(cell.column + 1) * CellWidth) < IconSize) return {0, cell.row + 1};
  return {cell.column + 1, cell.row};
}

// A name of 20 characters shows as its first ten and three dots.
std::string FileExplorerWindow::GridLabel(const std::string& name) {
  std::string label = name.substr(0, LabelLength);
  if (name.size() > LongestUncutName) label += "...";
  return label;
}

const char* FileExplorerWindow::PayloadType(const Asset& asset) {
  for (const PayloadKind& kind : PayloadKinds) {
    if (kind.matches(asset)) return kind.type;
  }
  return nullptr;
}

const std::shared_ptr<Folder>& FileExplorerWindow::GetCurrentFolder() const { return currentFolder; }
const std::shared_ptr<Asset>& FileExplorerWindow::GetSelectedAsset() const { return selectedAsset; }
void FileExplorerWindow::ShowFolder(std::shared_ptr<Folder> folder) { currentFolder = std::move(folder); }

void FileExplorerWindow::Draw() {
  if (!layout.open) return;
  ImGui::SetNextWindowPos(layout.position, ImGuiCond_Always);
  ImGui::SetNextWindowSize(layout.size, ImGuiCond_Always);
  ImGui::Begin("File Explorer", nullptr,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  // Kept because the folder pane moves the cursor below itself, and the files pane must start at
  // the same height.
  const float top = ImGui::GetCursorPosY();
  DrawDirectories();
  ImGui::SetCursorPos(ImVec2(FilesX * layout.size.x, top));
  DrawFiles();
  ImGui::End();
}

void FileExplorerWindow::DrawDirectories() {
  ImGui::BeginChild("Directories", ImVec2(DirectoriesWidth * layout.size.x, PaneHeight * layout.size.y), true);
  ImGui::TextUnformatted("Directories");
  if (currentFolder) {
    // This frame lists the folder it began with: "..." or a choice replaces the current one.
    const std::shared_ptr<Folder> shown = currentFolder;
    // An empty parent leads back to the asset manager's list of folders on the next frame.
    if (ImGui::Button("...")) currentFolder = currentFolder->parent;
    for (const std::shared_ptr<Folder>& sub : shown->subFolders) {
      ImGui::Button(sub->name.c_str());
      if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) ImGui::OpenPopup("Directory Popup");
      // On the press itself, not the release.
      if (ImGui::IsItemHovered() && ImGui::GetIO().MouseDownDuration[ImGuiMouseButton_Left] == 0.0f) {
        currentFolder = sub;
        break;
      }
    }
  } else {
    for (const auto& [name, folder] : assetManager->GetFolders()) {
      if (ImGui::Button(name.c_str())) {
        currentFolder = folder;
        break;
      }
    }
  }
  if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right) &&
      !ImGui::IsPopupOpen("Directory Popup")) {
    ImGui::OpenPopup("Directory Popup");
  }
  if (ImGui::BeginPopup("Directory Popup")) ImGui::EndPopup();
  ImGui::EndChild();
}

void FileExplorerWindow::DrawFiles() {
  ImGui::BeginChild("Files", ImVec2(FilesWidth * layout.size.x, PaneHeight * layout.size.y), true);
  ImGui::TextUnformatted("Files");
  if (currentFolder && !currentFolder->assets.empty()) {
    // A copy: opening an asset may refresh or change the folder's lists.
    const std::shared_ptr<Folder> folder = currentFolder;
    const ImVec2 start = ImGui::GetCursorPos();
    const float paneWidth = ImGui::GetWindowWidth();
    Cell cell{0, 0};
    for (std::size_t i = 0; i < folder->assets.size(); ++i) {
      const std::shared_ptr<Asset>& asset = folder->assets[i];
      const float x = start.x + static_cast<float>(cell.column) * CellWidth;
      const float y = start.y + static_cast<float>(cell.row) * CellHeight;
      ImGui::SetCursorPos(ImVec2(x, y));
      // Buttons with the same picture, or with the shared "##Icon" label, would otherwise get the
      // same ImGui ID.
      ImGui::PushID(static_cast<int>(i));
      // A slot can be empty (no "File.dds" loaded, a sprite saved without a texture): the button
      // then has no picture.
      const std::shared_ptr<Texture>* icon = i < folder->icons.size() ? folder->icons[i] : nullptr;
      if (icon != nullptr && *icon) {
        ImGui::ImageButton(ToTextureId((*icon)->GetId()), ImVec2(IconSize, IconSize), ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f), -1,
                           ImVec4(0.0f, 0.0f, 0.0f, 0.0f), ImVec4(1.0f, 1.0f, 1.0f, 1.0f));
      } else {
        // An image button adds the frame padding around its picture, while a plain button takes
        // its size as given; adding the padding here keeps both the same size.
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        ImGui::Button("##Icon", ImVec2(IconSize + 2.0f * padding.x, IconSize + 2.0f * padding.y));
      }
      ImGui::PopID();
      const char* type = PayloadType(*asset);
      // A name that cannot fit the payload with its terminating zero offers no drag.
      if (type != nullptr && asset->name.size() < PayloadSize &&
          ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceAllowNullID)) {
        // Zero-filled and longer than the name, so the copied name stays terminated. ImGui keeps
        // its own copy of the payload, so this buffer may go out of scope.
        char payload[PayloadSize] = {};
        std::memcpy(payload, asset->name.data(), asset->name.size());
        ImGui::SetDragDropPayload(type, payload, PayloadSize);
        ImGui::TextUnformatted(asset->name.c_str());
        ImGui::EndDragDropSource();
      }
      if (ImGui::IsItemHovered()) {
        if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
          OpenAsset(asset);
          // Opening may have changed the folder's list, into which `asset` refers, so the loop
          // must not go on.
          break;
        }
        // Kept after the press, since the popup's delete button reads it in later frames.
        if (ImGui::IsMouseDown(ImGuiMouseButton_Right)) selectedAsset = asset;
      }
      ImGui::SetCursorPos(ImVec2(x, y + LabelOffset));
      const std::string label = GridLabel(asset->name);
      ImGui::TextUnformatted(label.c_str());
      cell = NextCell(paneWidth, start.x, cell);
    }
  }
  if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right) && !ImGui::IsPopupOpen("File Popup")) {
    ImGui::OpenPopup("File Popup");
  }
  // Drawn inside the child window, because ImGui finds a popup only under the ID stack it was
  // opened in.
  DrawFilePopup();
  ImGui::EndChild();
}

void FileExplorerWindow::DrawFilePopup() {
  if (!ImGui::BeginPopup("File Popup")) return;
  // Each button leaves the popup open; a click outside closes it.
  if (ImGui::Button("Create Material")) manager->OpenWindow("Material Window");
  if (ImGui::Button("Create Sprite")) manager->OpenWindow("Sprite Window");
  if (ImGui::Button("Create Animation")) manager->OpenWindow("Animation Window");
  if (ImGui::Button("Create Scene")) {
    // Selection and undo history belong to the scene being left, so both go before the new one is
    // made.
    manager->SelectObject(nullptr);
    ClearCommandHistory();
    std::shared_ptr<SceneManager> scenes = SceneManager::GetSceneManager();
    scenes->NewScene(static_cast<std::int32_t>(scenes->GetSceneCount() + 1));
  }
  if (ImGui::Button("Refresh Assets")) {
    assetManager->LoadAllAssets();
    // Both would hold objects of the scan just dropped.
    currentFolder.reset();
    selectedAsset.reset();
  }
  if (selectedAsset && ImGui::Button("Delete Asset")) assetManager->DeleteAsset(selectedAsset);
  ImGui::EndPopup();
}

// Finds the asset's kind by casting, and the first match wins. A material, sprite or animation
// goes to its editor window, looked up by name and passed over if it is missing or of another
// class; a scene is loaded and a prefab selected. Other kinds are ignored.
void FileExplorerWindow::OpenAsset(const std::shared_ptr<Asset>& asset) {
  if (!asset) return;
  if (auto material = std::dynamic_pointer_cast<Material>(asset)) {
    if (!materialWindow) materialWindow = manager->GetWindow("Material Window");
    if (auto window = std::dynamic_pointer_cast<MaterialWindow>(materialWindow)) {
      window->LoadSelected(material);
      // `wasOpen` is set too, so that restoring a maximised window does not close this one again.
      window->layout.open = window->layout.wasOpen = true;
    }
  } else if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) {
    if (auto window = std::dynamic_pointer_cast<SpriteWindow>(manager->GetWindow("Sprite Window"))) {
      window->EditSprite(sprite);
    }
  } else if (auto animation = std::dynamic_pointer_cast<Animation>(asset)) {
    if (auto window = std::dynamic_pointer_cast<AnimationWindow>(manager->GetWindow("Animation Window"))) {
      window->EditAnimation(animation);
    }
  } else if (auto scene = std::dynamic_pointer_cast<Scene>(asset)) {
    // While the editor is playing, a double click on a scene does nothing.
    if (editorPlaying) return;
    manager->SelectObject(nullptr);
    ClearCommandHistory();
    SceneManager::GetSceneManager()->LoadSceneByIndex(static_cast<std::int32_t>(scene->GetBuildIndex()));
  } else if (auto prefab = std::dynamic_pointer_cast<Prefab>(asset)) {
    manager->SelectObject(prefab->gameObject, prefab);
  }
}

}  // namespace VorrelEditor
