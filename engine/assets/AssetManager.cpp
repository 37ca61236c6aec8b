/*
 * Loads, looks up, saves and deletes the program's assets. A load walks the root folder and makes
 * textures, sounds, fonts and scripts on the way, but only collects shader stages and JSON files,
 * which are built once the walk is done. The registry supplies the functions that make and store
 * each kind, and the maps in Impl hold the results by name. Assets are also entered in a folder
 * tree, together with the address of their icon slot.
 */
#include "assets/AssetManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "assets/Asset.h"
#include "assets/AssetPaths.h"
#include "assets/EngineAssetKinds.h"
#include "assets/Folder.h"
#include "assets/JsonAssetReader.h"
#include "assets/ReplacingJsonFileWriter.h"
#include "assets/ShaderSourceFiles.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

namespace fs = std::filesystem;

struct AssetManager::Impl {
  // The prefix RootRelative cuts from full paths; Uninitialise leaves it in place.
  std::string rootPath;
  std::map<std::string, std::shared_ptr<Folder>> folders;
  std::map<std::string, std::string> iniFiles;
  AssetMap<Texture> textures;
  AssetMap<Shader> shaders;
  AssetMap<Material> materials;
  AssetMap<Sprite> sprites;
  AssetMap<Animation> animations;
  AssetMap<AudioClip> audioClips;
  AssetMap<Scene> scenes;
  AssetMap<Prefab> prefabs;
  AssetMap<Font> fonts;
  AssetMap<LuaScript> luaScripts;
  // These two collections serve a single load: the walk fills them and LoadAllAssets empties them
  // at its end.
  std::map<std::string, ShaderSourceFiles> shaderSources;
  std::map<std::string, std::string> jsonFiles;
  // The folder tree is given this slot's address, not the texture, so assets can be registered
  // before the icon itself is loaded.
  TextureSlot fileIcon;
  TextureSlot audioFileIcon;
  AssetKindRegistry registry;
};

namespace {

template <typename T>
std::shared_ptr<T> Find(const AssetMap<T>& map, const std::string& name) {
  auto found = map.find(name);
  return found == map.end() ? nullptr : found->second;
}

// Saving and deleting try the kinds in this order and stop at the first that accepts the asset. A
// new StoredAssetKind must be added here too, or its handlers are never tried.
constexpr StoredAssetKind StoredKindOrder[] = {
    StoredAssetKind::Material, StoredAssetKind::Sprite, StoredAssetKind::Animation, StoredAssetKind::Scene,
    StoredAssetKind::Prefab,   StoredAssetKind::Font,   StoredAssetKind::LuaScript,
};

}  // namespace

AssetManager::AssetManager() : Manager("Asset Manager", false), impl(std::make_unique<Impl>()) {
  // The kinds must be registered before a load, because files of an unknown kind are skipped.
  RegisterEngineAssetKinds(impl->registry);
}

AssetManager::~AssetManager() { Uninitialise(); }

std::shared_ptr<AssetManager> AssetManager::GetAssetManager() {
  static std::shared_ptr<AssetManager> instance = std::make_shared<AssetManager>();
  return instance;
}

bool AssetManager::Initialise() {
  std::error_code ec;
  // With an error code the call does not throw; on failure the path is empty and LoadAllAssets
  // asks for it again.
  impl->rootPath = fs::current_path(ec).string();
  Debug::Log(System_Debug, "Asset Manager: Loading All Assets");
  LoadAllAssets();
  Debug::Log(System_Debug, "Asset Manager: Successfully loaded All Assets");
  return true;
}

bool AssetManager::Uninitialise() {
  impl->shaderSources.clear();
  impl->jsonFiles.clear();
  // The tree is emptied before the maps because its icon pointers can lead into texture entries,
  // materials and sprites that are cleared below.
  for (auto& [key, folder] : impl->folders) {
    folder->Clear();
  }
  impl->folders.clear();
  impl->iniFiles.clear();
  impl->textures.clear();
  impl->shaders.clear();
  impl->materials.clear();
  impl->sprites.clear();
  impl->animations.clear();
  impl->audioClips.clear();
  impl->scenes.clear();
  impl->fonts.clear();
  impl->prefabs.clear();
  impl->luaScripts.clear();
  return true;
}

void AssetManager::LoadAllAssets() {
  // A reload has to start from empty maps, since an entry already stored under a name would keep
  // the new file from being loaded.
  Uninitialise();
  if (impl->rootPath.empty()) {
    std::error_code ec;
    impl->rootPath = fs::current_path(ec).string();
  }
  WalkDirectory(impl->rootPath);
  // Shaders wait for the end of the walk because their stages can lie in different folders, and
  // they come before the JSON passes so that JSON assets can look them up.
  BuildShaders();
  // Three passes in file-name order. A file ends at the first kind it names in every pass but
  // that kind's own, so after the first pass only the files waiting for a later one are opened.
  std::map<std::string, int> waitingPass;
  for (int pass = 0; pass < 3; ++pass) {
    for (const auto& [fileName, fullPath] : impl->jsonFiles) {
      if (pass > 0) {
        auto waiting = waitingPass.find(fileName);
        if (waiting == waitingPass.end() || waiting->second != pass) {
          continue;
        }
      }
      JsonAssetReader reader(*this, fileName, fullPath, AssetPaths::JsonFormFolder(RootRelative(fullPath)));
      const int kindPass = reader.Read(pass);
      if (pass == 0) {
        // The first pass opens every file and notes which pass it waits for. With a 2 here, pass 1
        // skips the file and pass 2 opens it again; with a 0 it is not opened a second time.
        waitingPass[fileName] = kindPass;
      }
    }
  }
  if (const auto& relink = impl->registry.GetTransformRelinker()) {
    relink();
  }
  impl->shaderSources.clear();
  impl->jsonFiles.clear();
  // Looked up after the walk has loaded the textures; the icon is null when its texture is not
  // among them.
  impl->audioFileIcon = Find(impl->textures, "AudioFile.dds");
  impl->fileIcon = Find(impl->textures, "File.dds");
}

std::string AssetManager::RootRelative(const std::string& fullPath) const {
  // Cuts by length alone, so the path must begin with the root. With the root "/game",
  // "/game/Resources/File.dds" becomes "/Resources/File.dds", leading slash included.
  return fullPath.size() >= impl->rootPath.size() ? fullPath.substr(impl->rootPath.size()) : fullPath;
}

// Depth first; a directory's entries in name order, so every run sees the same order.
void AssetManager::WalkDirectory(const std::string& directory) {
  struct Entry {
    std::string name;
    fs::directory_entry entry;
  };
  std::error_code ec;
  std::vector<Entry> entries;
  // The error code forms keep an unreadable folder from throwing. The loop stops at the first
  // error, and the entries read until then are still handled below.
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back({it->path().filename().string(), *it});
  }
  if (ec) {
    Debug::Log(System_Error, "Asset Manager: cannot read the folder ", directory);
  }
  // Names compare by byte, so "Zoo" comes before "apple". The order decides which of two files
  // with the same name in different folders is met first and kept.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  for (const Entry& e : entries) {
    // Joining with "/" by hand gives the root-relative part forward slashes on every platform.
    const std::string fullPath = directory + "/" + e.name;
    std::error_code statusError;
    if (e.entry.is_directory(statusError)) {
      // The folder joins the tree before its contents are walked, so it is already there when its
      // files and subfolders are registered.
      AddFolder(RootRelative(fullPath));
      // A linked folder is listed but not entered, so a link cannot lead the walk in circles.
      if (!e.entry.is_symlink(statusError)) {
        WalkDirectory(fullPath);
      }
    } else if (e.entry.is_regular_file(statusError)) {
      LoadFile(fullPath);
    }
  }
}

void AssetManager::AddFolder(const std::string& rootRelativePath) {
  auto folder = std::make_shared<Folder>(rootRelativePath);
  for (auto& [key, topLevel] : impl->folders) {
    // Once "/Resources" is a key, "/Resources/Textures" is handed to it as a subfolder; a path
    // that starts with no key becomes a top-level folder itself.
    if (rootRelativePath.compare(0, key.size(), key) == 0) {
      topLevel->AddSubFolder(folder);
      return;
    }
  }
  impl->folders[rootRelativePath] = folder;
}

void AssetManager::LoadFile(const std::string& fullPath) {
  const std::string name = AssetPaths::FileName(fullPath);
  const AssetFileType type = ClassifyAssetFile(AssetPaths::Extension(fullPath));
  switch (type) {
    case AssetFileType::Ignored:
      return;
    case AssetFileType::Ini:
      // emplace leaves an existing entry alone, so the first file walked under a name is kept; the
      // JSON files below follow the same rule.
      impl->iniFiles.emplace(name, fullPath);
      return;
    case AssetFileType::Json:
      impl->jsonFiles.emplace(name, fullPath);
      return;
    case AssetFileType::ShaderStage:
      CollectShaderStage(fullPath, name);
      return;
    // Textures, sounds, fonts and scripts arrive here and are made during the walk.
    default:
      LoadFileAsset(type, fullPath, name);
      return;
  }
}

void AssetManager::LoadFileAsset(AssetFileType type, const std::string& fullPath, const std::string& name) {
  const FileAssetKind* kind = impl->registry.FindFileKind(type);
  if (kind == nullptr || !kind->make) {
    return;
  }
  // Checked before make, so a later file with a name already stored is never made into an asset.
  if (kind->isStored && kind->isStored(*this, name)) {
    return;
  }
  const std::string folder = AssetPaths::FileFormFolder(RootRelative(fullPath));
  std::shared_ptr<Asset> asset = kind->make(AssetFile{fullPath, name, folder});
  if (!asset) {
    return;
  }
  // The asset's name and path are set only after this call, so a store function must use the name
  // it is passed, not asset->name.
  TextureSlot* icon = kind->store ? kind->store(*this, asset, name) : nullptr;
  asset->name = name;
  asset->path = folder;
  RegisterInFolder(asset, icon != nullptr ? icon : &impl->fileIcon, folder);
}

// Cuts the stage word out of the file name and files the path under what remains, extension
// included: "GlowVertex.shader" and "GlowFragment.shader" both go to "Glow.shader". The words are
// tried in the order of stageWords, and the first one found decides the stage.
void AssetManager::CollectShaderStage(const std::string& fullPath, const std::string& name) {
  static const char* const stageWords[] = {"Vertex", "Fragment", "Geometry"};
  std::string shaderName = name;
  std::string ShaderSourceFiles::*stage = &ShaderSourceFiles::vertexPath;  // a bare name is a vertex stage
  // Pointers to members let the single assignment at the end fill any of the three stages. The
  // order must match stageWords, as one index serves both arrays.
  std::string ShaderSourceFiles::*const stages[] = {&ShaderSourceFiles::vertexPath, &ShaderSourceFiles::fragmentPath,
                                                    &ShaderSourceFiles::geometryPath};
  for (int i = 0; i < 3; ++i) {
    const auto at = name.find(stageWords[i]);
    if (at != std::string::npos) {
      shaderName.erase(at, std::char_traits<char>::length(stageWords[i]));
      stage = stages[i];
      break;
    }
  }
  // The first stage met creates the entry, and stages found later fill in the other paths.
  impl->shaderSources[shaderName].*stage = fullPath;
}

void AssetManager::BuildShaders() {
  const ShaderAssetKind* kind = impl->registry.FindShaderKind();
  for (const auto& [shaderName, files] : impl->shaderSources) {
    // Only the geometry stage is optional.
    if (files.vertexPath.empty() || files.fragmentPath.empty()) {
      Debug::Log(System_Debug, "Incomplete Shader: ", shaderName);
      continue;
    }
    // Tested inside the loop so that incomplete shaders are logged even when no shader kind is
    // registered.
    if (kind == nullptr || !kind->make) {
      continue;
    }
    std::shared_ptr<Asset> shader = kind->make(files);
    if (!shader) {
      continue;
    }
    if (kind->store) {
      kind->store(*this, shader, shaderName);
    }
    shader->name = shaderName;
    // The stages may come from several folders; the shader is listed in the folder of its vertex
    // stage.
    shader->path = AssetPaths::FileFormFolder(RootRelative(files.vertexPath));
    RegisterInFolder(shader, &impl->fileIcon, shader->path);
  }
}

std::shared_ptr<Texture> AssetManager::GetTexture(const std::string& name) { return Find(impl->textures, name); }
// Building a std::string from a null pointer is undefined, so the overloads taking a C string
// answer null for it first.
std::shared_ptr<Texture> AssetManager::GetTexture(const char* name) {
  return name == nullptr ? nullptr : GetTexture(std::string(name));
}
std::shared_ptr<Shader> AssetManager::GetShader(const std::string& name) { return Find(impl->shaders, name); }
std::shared_ptr<Shader> AssetManager::GetShader(const char* name) {
  return name == nullptr ? nullptr : GetShader(std::string(name));
}
// Unlike the other lookups, a missing name gives the shared invalid sprite instead of null. The
// answer is null only when that sprite could not be made.
std::shared_ptr<Sprite> AssetManager::GetSprite(const std::string& name) {
  auto found = impl->sprites.find(name);
  return found == impl->sprites.end() ? GetInvalidSprite() : found->second;
}
std::shared_ptr<AudioClip> AssetManager::GetAudioClip(const std::string& name) {
  return Find(impl->audioClips, name);
}
std::shared_ptr<AudioClip> AssetManager::GetAudioClip(const char* name) {
  return name == nullptr ? nullptr : GetAudioClip(std::string(name));
}
std::shared_ptr<Prefab> AssetManager::GetPrefab(const std::string& name) { return Find(impl->prefabs, name); }
std::shared_ptr<Prefab> AssetManager::GetPrefab(const char* name) {
  return name == nullptr ? nullptr : GetPrefab(std::string(name));
}
std::shared_ptr<LuaScript> AssetManager::GetLuaScript(const std::string& name) {
  return Find(impl->luaScripts, name);
}

std::shared_ptr<Sprite> AssetManager::GetInvalidSprite() {
  // One for the whole process: later loads and other managers never replace it.
  static std::shared_ptr<Sprite> invalidSprite;
  // A null result is not final: every call tries again until a maker is registered and returns a
  // sprite.
  if (!invalidSprite) {
    if (const auto& make = impl->registry.GetInvalidSpriteMaker()) {
      invalidSprite = make(GetTexture("InvalidSprite.dds"));
    }
  }
  return invalidSprite;
}

// Writes the file first and touches the maps and the folder tree only after the commit, so a
// failed write registers nothing.
bool AssetManager::SaveAssetToFile(const std::shared_ptr<Asset>& asset, const std::string& name,
                                   const std::string& folder) {
  if (!asset) {
    return false;
  }
  const bool appendJson = name.find(".json") == std::string::npos;
  const std::string fileName = appendJson ? name + ".json" : asset->name;
  if (!AssetPaths::IsSafeFileName(fileName)) {
    Debug::Log(System_Error, "Asset Error: cannot save under the name ", fileName);
    return false;
  }
  if (!AssetPaths::IsSafeSaveFolder(folder)) {
    Debug::Log(System_Error, "Asset Error: cannot save into the folder ", folder);
    return false;
  }
  // Set before the save handlers run, because those built by SavedAndDeletedKind store the asset
  // under its own name.
  asset->name = fileName;
  asset->path = folder;

  std::error_code ec;
  // Creates one level only, so the parent must exist. A folder that is already there is not an
  // error.
  fs::create_directory(folder, ec);
  if (ec) {
    Debug::Log(System_Error, "Asset Error: cannot create the folder ", folder);
    return false;
  }
  // The folder brings its own trailing slash: "Resources/Materials/" and "Stone.json" give
  // "Resources/Materials/Stone.json".
  const std::string target = folder + fileName;
  {
    ReplacingJsonFileWriter file(target);
    if (!file.IsOpen()) {
      Debug::Log(System_Error, "Asset Error: cannot open ", target, " for writing");
      return false;
    }
    Json::Writer& writer = file.GetWriter();
    bool written = writer.StartObject();
    // The call stands left of the && so that it runs even after an earlier failure; the same goes
    // for EndObject.
    written = asset->Serialize(writer) && written;
    written = writer.EndObject() && written;
    // The tests run from left to right, so Commit is reached only when every write succeeded and
    // the JSON document is closed.
    if (!written || !writer.IsComplete() || !file.Commit()) {
      file.Abandon();
      Debug::Log(System_Error, "Asset Error: failed to write ", target, "; the file is unchanged");
      return false;
    }
  }

  for (StoredAssetKind kind : StoredKindOrder) {
    const StoredAssetHandlers& handlers = impl->registry.GetStoredKind(kind);
    TextureSlot* icon = nullptr;
    if (handlers.save && handlers.save(*this, asset, icon)) {
      // The save folder has no leading slash but paths in the tree begin with one, so it is added
      // here.
      RegisterInFolder(asset, icon != nullptr ? icon : &impl->fileIcon, "/" + folder);
      return true;
    }
  }
  // An asset that no handler accepts still counts as saved: its file is written, but it enters
  // neither a map nor the tree.
  return true;
}

// Takes the asset out of its map and the folder tree first and removes the file last. A refused or
// failed removal is only logged, and the asset stays unregistered.
void AssetManager::DeleteAsset(const std::shared_ptr<Asset>& asset) {
  if (!asset) {
    return;
  }
  for (StoredAssetKind kind : StoredKindOrder) {
    const StoredAssetHandlers& handlers = impl->registry.GetStoredKind(kind);
    if (handlers.erase && handlers.erase(*this, asset)) {
      RemoveFromFolder(asset);
      break;
    }
  }
  // An empty name leaves the folder itself, which the directory test below refuses.
  const bool unsafeName = !asset->name.empty() && !AssetPaths::IsSafeFileName(asset->name);
  if (unsafeName || !AssetPaths::IsSafeFolder(asset->path)) {
    Debug::Log(System_Error, "Asset Error: refusing to delete ", asset->path + asset->name);
    return;
  }
  const std::string filePath = AssetPaths::WorkingDirectoryPath(asset->path, asset->name);
  // symlink_status does not follow links, so a link to a folder counts as a link, and only the
  // link is removed.
  std::error_code ec;
  // Only a file goes: a folder is never removed in an asset's place.
  const bool removed = !fs::is_directory(fs::symlink_status(filePath, ec)) && fs::remove(filePath, ec) && !ec;
  // remove answers false without an error when there was no such file, so that case is logged as a
  // failure too.
  if (removed) {
    Debug::Log(System_Debug, "Deleted Asset: ", filePath);
  } else {
    Debug::Log(System_Debug, "Fail to delete Asset: ", filePath);
  }
}

void AssetManager::RegisterInFolder(const std::shared_ptr<Asset>& asset, TextureSlot* icon,
                                    const std::string& folderPath) {
  // The top-level folders are asked in key order until one takes the asset. If none does, it stays
  // in its map but does not appear in the tree.
  for (auto& [key, folder] : impl->folders) {
    if (folder->AddAsset(asset, icon, folderPath, "")) {
      return;
    }
  }
}

void AssetManager::RemoveFromFolder(const std::shared_ptr<Asset>& asset) {
  const std::string folderPath = "/" + asset->path;
  for (auto& [key, folder] : impl->folders) {
    if (folder->RemoveAsset(asset, folderPath, "")) {
      return;
    }
  }
}

const std::string& AssetManager::GetRootPath() const { return impl->rootPath; }
// The getters from here on return the live containers and slots, so a caller's changes show in the
// next lookup, and a reload empties the maps they refer to.
std::map<std::string, std::shared_ptr<Folder>>& AssetManager::GetFolders() { return impl->folders; }
std::map<std::string, std::string>& AssetManager::GetIniFiles() { return impl->iniFiles; }
AssetMap<Texture>& AssetManager::GetTextures() { return impl->textures; }
AssetMap<Shader>& AssetManager::GetShaders() { return impl->shaders; }
AssetMap<Material>& AssetManager::GetMaterials() { return impl->materials; }
AssetMap<Sprite>& AssetManager::GetSprites() { return impl->sprites; }
AssetMap<Animation>& AssetManager::GetAnimations() { return impl->animations; }
AssetMap<AudioClip>& AssetManager::GetAudioClips() { return impl->audioClips; }
AssetMap<Scene>& AssetManager::GetScenes() { return impl->scenes; }
AssetMap<Prefab>& AssetManager::GetPrefabs() { return impl->prefabs; }
AssetMap<Font>& AssetManager::GetFonts() { return impl->fonts; }
AssetMap<LuaScript>& AssetManager::GetLuaScripts() { return impl->luaScripts; }
TextureSlot& AssetManager::GetFileIcon() { return impl->fileIcon; }
TextureSlot& AssetManager::GetAudioFileIcon() { return impl->audioFileIcon; }
// Kinds added through this reference take part in loads that start afterwards.
AssetKindRegistry& AssetManager::GetKindRegistry() { return impl->registry; }

}  // namespace VorrelEngine
