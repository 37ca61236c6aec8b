#pragma once
#include <map>
#include <memory>
#include <string>

#include "assets/AssetKindRegistry.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

class Animation;
class Asset;
class AudioClip;
class Folder;
class Font;
class LuaBindManager;
class LuaScript;
class Material;
class Prefab;
class Scene;
class Shader;
class Sprite;
class Texture;

// Finds every asset file under the working directory, turns each into an asset of its kind,
// keeps them in per-kind maps keyed by name and files them in the folder tree the editor shows.
// Saves single assets to JSON files and deletes them. Kinds come from the kind registry.
class AssetManager : public Manager {
public:
  // A manager with the engine's registered kinds; the engine itself uses the singleton.
  AssetManager();
  ~AssetManager() override;

  static std::shared_ptr<AssetManager> GetAssetManager();

  // Takes the working directory as the root and loads everything below it.
  bool Initialise() override;
  // Empties the collections, the folder tree and every map; the root and the icons stay.
  bool Uninitialise() override;
  // Empties everything and loads the whole tree again (the editor's refresh).
  void LoadAllAssets();

  // Look-ups by exact key; an empty pointer when absent (GetSprite: the invalid sprite).
  std::shared_ptr<Texture> GetTexture(const std::string& name);
  std::shared_ptr<Texture> GetTexture(const char* name);
  std::shared_ptr<Shader> GetShader(const std::string& name);
  std::shared_ptr<Shader> GetShader(const char* name);
  std::shared_ptr<Sprite> GetSprite(const std::string& name);
  std::shared_ptr<AudioClip> GetAudioClip(const std::string& name);
  std::shared_ptr<AudioClip> GetAudioClip(const char* name);
  std::shared_ptr<Prefab> GetPrefab(const std::string& name);
  std::shared_ptr<Prefab> GetPrefab(const char* name);
  std::shared_ptr<LuaScript> GetLuaScript(const std::string& name);
  // Made on first use from the "InvalidSprite.dds" texture of that moment; never replaced.
  std::shared_ptr<Sprite> GetInvalidSprite();

  // Writes the asset to `folder` + its name (".json" appended when `name` holds none), then
  // stores it in its kind's map and files it in the tree. `folder` is relative and ends in "/".
  // True when the file was written.
  bool SaveAssetToFile(const std::shared_ptr<Asset>& asset, const std::string& name, const std::string& folder);
  // Unregisters the asset by its kind and removes its file.
  void DeleteAsset(const std::shared_ptr<Asset>& asset);

  // Files the asset at `folderPath` ("/Resources/Textures" or "/Resources/Materials/"); an
  // asset no top-level folder takes stays unfiled.
  void RegisterInFolder(const std::shared_ptr<Asset>& asset, TextureSlot* icon, const std::string& folderPath);
  // Unfiles the asset from "/" + its path.
  void RemoveFromFolder(const std::shared_ptr<Asset>& asset);

  // The maps, for readers that list them in key order or look a key up directly.
  const std::string& GetRootPath() const;
  std::map<std::string, std::shared_ptr<Folder>>& GetFolders();
  std::map<std::string, std::string>& GetIniFiles();
  AssetMap<Texture>& GetTextures();
  AssetMap<Shader>& GetShaders();
  AssetMap<Material>& GetMaterials();
  AssetMap<Sprite>& GetSprites();
  AssetMap<Animation>& GetAnimations();
  AssetMap<AudioClip>& GetAudioClips();
  AssetMap<Scene>& GetScenes();
  AssetMap<Prefab>& GetPrefabs();
  AssetMap<Font>& GetFonts();
  AssetMap<LuaScript>& GetLuaScripts();
  // The generic icons: "File.dds" and "AudioFile.dds" as of the end of the last load.
  TextureSlot& GetFileIcon();
  TextureSlot& GetAudioFileIcon();

  AssetKindRegistry& GetKindRegistry();

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

private:
  struct Impl;
  void WalkDirectory(const std::string& directory);
  void AddFolder(const std::string& rootRelativePath);
  void LoadFile(const std::string& fullPath);
  void LoadFileAsset(AssetFileType type, const std::string& fullPath, const std::string& name);
  void CollectShaderStage(const std::string& fullPath, const std::string& name);
  void BuildShaders();
  std::string RootRelative(const std::string& fullPath) const;

  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
