#pragma once
#include <memory>
#include <string>
#include <vector>

namespace VorrelEngine {

class Asset;
class Texture;

// One node of the asset folder tree the editor's file explorer shows. Every directory below a
// top-level folder is a direct sub-folder of it, named by the rest of its path. Each asset keeps
// the icon it is shown with as a pointer to a texture slot owned elsewhere, so the icon follows
// later changes of that slot.
class Folder : public std::enable_shared_from_this<Folder> {
public:
  explicit Folder(std::string folderName);
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Files `folder` under this one: its name loses this folder's name from its front and its
  // parent becomes this folder.
  void AddSubFolder(const std::shared_ptr<Folder>& folder);
  // Files the asset in the folder whose full name (`prefix` + name) equals `folderPath`, with or
  // without a trailing "/", searching sub-folders first. The same asset object is filed once;
  // filing it again only points its icon at the new slot.
  bool AddAsset(const std::shared_ptr<Asset>& asset, std::shared_ptr<Texture>* icon,
                const std::string& folderPath, const std::string& prefix);
  // The reverse of AddAsset: false when the asset is not filed at that folder.
  bool RemoveAsset(const std::shared_ptr<Asset>& asset, const std::string& folderPath, const std::string& prefix);
  // Empties this folder and, first, every sub-folder below it, breaking the parent links.
  void Clear();

  std::string name;
  std::shared_ptr<Folder> parent;
  std::vector<std::shared_ptr<Folder>> subFolders;
  std::vector<std::shared_ptr<Asset>> assets;
  std::vector<std::shared_ptr<Texture>*> icons;  // icons[i] belongs to assets[i]
};

}  // namespace VorrelEngine
