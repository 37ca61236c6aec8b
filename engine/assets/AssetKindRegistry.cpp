/*
 * Holds the functions by which each asset kind is made, stored, saved and erased. Registering
 * moves the handlers in and replaces earlier ones; the lookups hand out pointers or references
 * into the registry's own storage. A file, JSON or shader kind that was not registered gives null,
 * while the other getters give empty functions, which callers must test before calling.
 */
#include "assets/AssetKindRegistry.h"

#include <utility>

namespace VorrelEngine {

void AssetKindRegistry::RegisterFileKind(AssetFileType type, FileAssetKind kind) {
  fileKinds_[type] = std::move(kind);
}

void AssetKindRegistry::RegisterJsonKind(const std::string& type, JsonAssetKind kind) {
  jsonKinds_[type] = std::move(kind);
}

void AssetKindRegistry::RegisterShaderKind(ShaderAssetKind kind) { shaderKind_ = std::move(kind); }

void AssetKindRegistry::RegisterStoredKind(StoredAssetKind kind, StoredAssetHandlers handlers) {
  // Count is the array's size, not a kind; passing it would index one past the end.
  storedKinds_[static_cast<std::size_t>(kind)] = std::move(handlers);
}

void AssetKindRegistry::RegisterInvalidSpriteMaker(
    std::function<std::shared_ptr<Sprite>(const std::shared_ptr<Texture>&)> make) {
  makeInvalidSprite_ = std::move(make);
}

void AssetKindRegistry::RegisterTransformRelinker(std::function<void()> relink) {
  relinkTransforms_ = std::move(relink);
}

const FileAssetKind* AssetKindRegistry::FindFileKind(AssetFileType type) const {
  auto found = fileKinds_.find(type);
  // Map entries do not move, so this pointer stays good while other types are registered.
  return found == fileKinds_.end() ? nullptr : &found->second;
}

const JsonAssetKind* AssetKindRegistry::FindJsonKind(const std::string& type) const {
  auto found = jsonKinds_.find(type);
  return found == jsonKinds_.end() ? nullptr : &found->second;
}

const ShaderAssetKind* AssetKindRegistry::FindShaderKind() const {
  return shaderKind_ ? &*shaderKind_ : nullptr;
}

const StoredAssetHandlers& AssetKindRegistry::GetStoredKind(StoredAssetKind kind) const {
  return storedKinds_[static_cast<std::size_t>(kind)];
}

const std::function<std::shared_ptr<Sprite>(const std::shared_ptr<Texture>&)>&
AssetKindRegistry::GetInvalidSpriteMaker() const {
  return makeInvalidSprite_;
}

const std::function<void()>& AssetKindRegistry::GetTransformRelinker() const { return relinkTransforms_; }

}  // namespace VorrelEngine
