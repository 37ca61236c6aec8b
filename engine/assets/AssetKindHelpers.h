#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "assets/Asset.h"
#include "assets/AssetKindRegistry.h"
#include "assets/AssetManager.h"

// Builders for registry entries of one asset class T, for the usual case of a kind kept in one
// of the manager's maps. Instantiate them where T is a complete type, for instance:
//   registry.RegisterJsonKind("Sprite", AssetKinds::JsonKind<Sprite>(0, "Sprite", &AssetManager::GetSprites,
//       [] { return std::make_shared<Sprite>(); }, SpriteIcon, FinishSprite));
namespace VorrelEngine::AssetKinds {

// Where the kind's assets are kept, usually a manager getter such as &AssetManager::GetSprites.
template <typename T>
using MapAccess = std::function<AssetMap<T>&(AssetManager&)>;

// The icon slot of a stored asset; an empty function or a null answer means the generic file icon.
template <typename T>
using IconOf = std::function<TextureSlot*(AssetManager&, T&)>;

// A file kind stored under its file name. `icon` gets the map entry itself, so a texture can
// answer its own entry.
template <typename T>
FileAssetKind FileKind(MapAccess<T> map, std::function<std::shared_ptr<T>(const AssetFile&)> make,
                       std::function<TextureSlot*(AssetManager&, std::shared_ptr<T>& entry)> icon = {}) {
  FileAssetKind kind;
  kind.isStored = [map](AssetManager& manager, const std::string& name) { return map(manager).count(name) != 0; };
  kind.make = [make = std::move(make)](const AssetFile& file) -> std::shared_ptr<Asset> { return make(file); };
  kind.store = [map, icon = std::move(icon)](AssetManager& manager, const std::shared_ptr<Asset>& asset,
                                             const std::string& name) -> TextureSlot* {
    std::shared_ptr<T>& entry = map(manager)[name];
    entry = std::static_pointer_cast<T>(asset);
    return icon ? icon(manager, entry) : nullptr;
  };
  return kind;
}

// A JSON kind read in `pass` and stored under its file name; `finish` runs after a successful read.
template <typename T>
JsonAssetKind JsonKind(int pass, std::string failureName, MapAccess<T> map, std::function<std::shared_ptr<T>()> make,
                       IconOf<T> icon = {}, std::function<void(T&)> finish = {}) {
  JsonAssetKind kind;
  kind.pass = pass;
  kind.failureName = std::move(failureName);
  kind.make = [make = std::move(make)]() -> std::shared_ptr<Asset> { return make(); };
  kind.store = [map = std::move(map), icon = std::move(icon), finish = std::move(finish)](
                   AssetManager& manager, const std::shared_ptr<Asset>& asset, const std::string& fileName) -> TextureSlot* {
    auto typed = std::static_pointer_cast<T>(asset);
    if (finish) {
      finish(*typed);
    }
    map(manager)[fileName] = typed;
    return icon ? icon(manager, *typed) : nullptr;
  };
  return kind;
}

// Deletion erases assets of class T (or derived from it) from the map.
template <typename T>
StoredAssetHandlers DeletedKind(MapAccess<T> map) {
  StoredAssetHandlers handlers;
  handlers.erase = [map = std::move(map)](AssetManager& manager, const std::shared_ptr<Asset>& asset) {
    if (!std::dynamic_pointer_cast<T>(asset)) {
      return false;
    }
    map(manager).erase(asset->name);
    return true;
  };
  return handlers;
}

// Saving stores assets of class T (or derived from it) under their name; deletion erases them.
template <typename T>
StoredAssetHandlers SavedAndDeletedKind(MapAccess<T> map, IconOf<T> icon = {}) {
  StoredAssetHandlers handlers = DeletedKind<T>(map);
  handlers.save = [map, icon = std::move(icon)](AssetManager& manager, const std::shared_ptr<Asset>& asset,
                                                TextureSlot*& slot) {
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
      return false;
    }
    map(manager)[typed->name] = typed;
    slot = icon ? icon(manager, *typed) : nullptr;
    return true;
  };
  return handlers;
}

}  // namespace VorrelEngine::AssetKinds
