#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "assets/Asset.h"

namespace VorrelEngine {

class AssetKindRegistry;
class LuaBindManager;

// A scene file and its build index. The asset manager registers every scene file it finds
// without making its objects; the scene manager loads one scene at a time, when Load reads
// the file again and makes its game objects. Build index 0 is the built-in "Default" scene,
// which has no file.
class Scene : public Asset, public std::enable_shared_from_this<Scene> {
public:
  Scene();
  Scene(std::uint64_t buildIndex, std::string name);
  ~Scene() override;

  // "Type", "Name", "Path", "Build Index", then "Game Objects": every live game object that
  // holds none of the hide flags 0x01, 0x10 and 0x20, in creation order, whichever scene is
  // current.
  bool Serialize(Json::Writer& writer) override;
  // One key per call for the asset manager's registration; "Game Objects" is passed over to
  // the end of the file, so registering makes no objects.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;

  // Reads path + name and makes its game objects, then relinks their parents. True for the
  // "Default" scene without touching the disk. Every failure is logged.
  bool Load();
  // Writes the scene into `folder` through the asset manager while the scene may be saved:
  // from a successful Load until the first frame it plays. True only when the file was written.
  bool Save(const std::string& folder);
  // The may-save mark: a scene may be saved only as it was read, before any frame played.
  bool MaySave() const;
  void ClearMaySave();

  std::uint64_t GetBuildIndex() const;
  void SetBuildIndex(std::uint64_t index);
  // Writes the scene's file again as `fileName` in `folder` with the build index `index`,
  // keeping everything else it holds, its game objects included: only "Name", "Path" and
  // "Build Index" change, so a scene that is not loaded can move in the build order. The old
  // file goes when the name or folder changed. The scene then takes the new name, folder and
  // index. False, logged, when the file cannot be read or written; nothing changes then.
  bool RewriteFile(const std::string& fileName, const std::string& folder, std::uint64_t index);
  // Destroys at once every game object whose hide flags share no bit with `keepMask`, then
  // forgets the instances of every prefab the asset manager holds.
  void ClearGameObjects(int keepMask);

  static void RegisterAssetKinds(AssetKindRegistry& registry);
  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
