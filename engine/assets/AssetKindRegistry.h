#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "assets/AssetFileType.h"
#include "assets/ShaderSourceFiles.h"

namespace VorrelEngine {

class Asset;
class AssetManager;
class Sprite;
class Texture;

template <typename T>
using AssetMap = std::map<std::string, std::shared_ptr<T>>;

// An icon slot: a shared texture owned elsewhere (a texture's own map entry, a material's or
// sprite's texture member, or one of the manager's generic icons) that the folder tree points at.
using TextureSlot = std::shared_ptr<Texture>;

// A file of a loadable kind met by the walk.
struct AssetFile {
  std::string fullPath;  // as the walk found it
  std::string name;      // file name with extension: the key it is stored under
  std::string folder;    // file form: "/Resources/Textures", "" in the root folder
};

// How textures, audio clips, fonts and scripts come from their files. The first file found
// under a name is the one kept.
struct FileAssetKind {
  std::function<bool(AssetManager&, const std::string& name)> isStored;
  // Makes the asset from its file; the manager then sets its name and path.
  std::function<std::shared_ptr<Asset>(const AssetFile&)> make;
  // Stores it under `name`; answers its icon slot (null: the generic file icon).
  std::function<TextureSlot*(AssetManager&, const std::shared_ptr<Asset>&, const std::string& name)> store;
};

// How a JSON file whose "Type" names this kind is read.
struct JsonAssetKind {
  int pass = 0;              // 0, 1 or 2: later passes can refer to what earlier ones loaded
  std::string failureName;   // "Sprite" logs "Failure to Load Sprite: <file>"
  // The default asset the file's keys are read into, one key per Deserialize call.
  std::function<std::shared_ptr<Asset>()> make;
  // After a successful read: finishes the asset, stores it under the file name and answers its
  // icon slot (null: the generic file icon).
  std::function<TextureSlot*(AssetManager&, const std::shared_ptr<Asset>&, const std::string& fileName)> store;
};

// How a shader is built from its collected stage files (three stages when the geometry path is
// set, else two) and stored under its shader name.
struct ShaderAssetKind {
  std::function<std::shared_ptr<Asset>(const ShaderSourceFiles&)> make;
  std::function<void(AssetManager&, const std::shared_ptr<Asset>&, const std::string& shaderName)> store;
};

// The kinds saving registers and deletion unregisters, in the order they are tried.
enum class StoredAssetKind { Material, Sprite, Animation, Scene, Prefab, Font, LuaScript, Count };

struct StoredAssetHandlers {
  // Saving: when the asset is of this kind, stores it under its name, sets `icon` (null: the
  // generic file icon) and answers true. Empty for kinds saving does not register.
  std::function<bool(AssetManager&, const std::shared_ptr<Asset>&, TextureSlot*& icon)> save;
  // Deletion: when the asset is of this kind, erases its map entry and answers true.
  std::function<bool(AssetManager&, const std::shared_ptr<Asset>&)> erase;
};

// Every asset kind the manager can load, save or delete. Each subsystem fills its entries as it
// lands (see registration/EngineAssetKinds.cpp); until a kind is registered its files are passed over
// silently, as a file naming no kind is.
class AssetKindRegistry {
public:
  // Texture, DdsTexture, AudioClip, Font or LuaScript; the manager handles the other file types.
  void RegisterFileKind(AssetFileType type, FileAssetKind kind);
  // Keyed by the "Type" value ("Material", "Sprite", ...); registering a type again replaces it.
  void RegisterJsonKind(const std::string& type, JsonAssetKind kind);
  void RegisterShaderKind(ShaderAssetKind kind);
  void RegisterStoredKind(StoredAssetKind kind, StoredAssetHandlers handlers);
  // Makes the one invalid sprite from the "InvalidSprite.dds" texture (or none).
  void RegisterInvalidSpriteMaker(std::function<std::shared_ptr<Sprite>(const std::shared_ptr<Texture>&)> make);
  // Relinks the transform parents read during the JSON passes, once after all of them.
  void RegisterTransformRelinker(std::function<void()> relink);

  const FileAssetKind* FindFileKind(AssetFileType type) const;
  const JsonAssetKind* FindJsonKind(const std::string& type) const;
  const ShaderAssetKind* FindShaderKind() const;
  const StoredAssetHandlers& GetStoredKind(StoredAssetKind kind) const;
  const std::function<std::shared_ptr<Sprite>(const std::shared_ptr<Texture>&)>& GetInvalidSpriteMaker() const;
  const std::function<void()>& GetTransformRelinker() const;

private:
  std::map<AssetFileType, FileAssetKind> fileKinds_;
  std::map<std::string, JsonAssetKind> jsonKinds_;
  std::optional<ShaderAssetKind> shaderKind_;
  std::array<StoredAssetHandlers, static_cast<std::size_t>(StoredAssetKind::Count)> storedKinds_;
  std::function<std::shared_ptr<Sprite>(const std::shared_ptr<Texture>&)> makeInvalidSprite_;
  std::function<void()> relinkTransforms_;
};

}  // namespace VorrelEngine
