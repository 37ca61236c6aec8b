#pragma once
#include <memory>
#include <string>

#include "EditorWindow.h"

namespace VorrelEngine {
class Asset;
class AssetManager;
class Folder;
}  // namespace VorrelEngine

namespace VorrelEditor {

// Browses the asset folder tree: the folders on the left, the current folder's assets on the
// right as a grid of icons that can be dragged onto other windows, double-clicked to open them
// in their editor window, and right-clicked for a menu that creates, reloads and deletes assets.
class FileExplorerWindow : public EditorWindow {
public:
  FileExplorerWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
                     int order = -1);
  ~FileExplorerWindow() override;
  void Draw() override;

  static constexpr float CellWidth = 100.0f;
  static constexpr float CellHeight = 120.0f;
  static constexpr float IconSize = 80.0f;
  static constexpr float LabelOffset = 91.0f;
  static constexpr std::size_t PayloadSize = 128;

  // The grid cell after (column, row): a new row when less than an icon's width is left of a
  // pane `paneWidth` wide whose grid starts at `x0`.
  struct Cell {
    int column;
    int row;
  };
  static Cell NextCell(float paneWidth, float x0, Cell cell);
  // An asset's name under its icon: 10 characters, and "..." when the name has more than 12.
  static std::string GridLabel(const std::string& name);
  // The drag-and-drop type an asset of this kind offers, or null for none.
  static const char* PayloadType(const VorrelEngine::Asset& asset);
  // Opens the asset in its editor window, by kind; nothing for a kind without one.
  void OpenAsset(const std::shared_ptr<VorrelEngine::Asset>& asset);

  const std::shared_ptr<VorrelEngine::Folder>& GetCurrentFolder() const;
  // Empty: the top level.
  void ShowFolder(std::shared_ptr<VorrelEngine::Folder> folder);
  const std::shared_ptr<VorrelEngine::Asset>& GetSelectedAsset() const;

private:
  void DrawDirectories();
  void DrawFiles();
  void DrawFilePopup();

  // The editor manager is the base's `manager`: it owns this window, so a shared pointer to it
  // here would keep both alive for ever.
  std::shared_ptr<VorrelEngine::AssetManager> assetManager;
  // Empty: the top level.
  std::shared_ptr<VorrelEngine::Folder> currentFolder;
  // The asset last right-pressed: what "Delete Asset" deletes.
  std::shared_ptr<VorrelEngine::Asset> selectedAsset;
  std::shared_ptr<EditorWindow> materialWindow;
};

}  // namespace VorrelEditor
