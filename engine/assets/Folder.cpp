#include "assets/Folder.h"

#include <algorithm>

namespace VorrelEngine {

namespace {

bool IsFolderItself(const std::string& folderPath, const std::string& full) {
  return folderPath == full || folderPath == full + "/";
}

}  // namespace

Folder::Folder(std::string folderName) : name(std::move(folderName)) {}

Folder::~Folder() {
  parent.reset();
  Clear();
}

void Folder::AddSubFolder(const std::shared_ptr<Folder>& folder) {
  folder->name.erase(0, std::min(name.size(), folder->name.size()));
  folder->parent = shared_from_this();
  subFolders.push_back(folder);
}

bool Folder::AddAsset(const std::shared_ptr<Asset>& asset, std::shared_ptr<Texture>* icon,
                      const std::string& folderPath, const std::string& prefix) {
  const std::string full = prefix + name;
  if (folderPath.find(full) == std::string::npos) {
    return false;
  }
  for (const auto& sub : subFolders) {
    if (sub->AddAsset(asset, icon, folderPath, full)) {
      return true;
    }
  }
  if (!IsFolderItself(folderPath, full)) {
    return false;
  }
  auto filed = std::find(assets.begin(), assets.end(), asset);
  if (filed == assets.end()) {
    assets.push_back(asset);
    icons.push_back(icon);
  } else {
    // Filed again when saved again: its icon slot may now be another object's (an animation's
    // new sprite), and the old one may be gone.
    icons[static_cast<std::size_t>(filed - assets.begin())] = icon;
  }
  return true;
}

bool Folder::RemoveAsset(const std::shared_ptr<Asset>& asset, const std::string& folderPath, const std::string& prefix) {
  const std::string full = prefix + name;
  if (folderPath.find(full) == std::string::npos) {
    return false;
  }
  for (const auto& sub : subFolders) {
    if (sub->RemoveAsset(asset, folderPath, full)) {
      return true;
    }
  }
  if (!IsFolderItself(folderPath, full)) {
    return false;
  }
  auto found = std::find(assets.begin(), assets.end(), asset);
  if (found == assets.end()) {
    return false;
  }
  const auto index = found - assets.begin();
  assets.erase(found);
  icons.erase(icons.begin() + index);
  return true;
}

void Folder::Clear() {
  for (const auto& sub : subFolders) {
    sub->Clear();
  }
  subFolders.clear();
  assets.clear();
  // The icon slots belong to assets and maps that are going away: keep none behind.
  icons.clear();
}

}  // namespace VorrelEngine
