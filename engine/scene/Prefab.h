#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "assets/Asset.h"

namespace VorrelEngine {

class AssetKindRegistry;
class GameObject;
class LuaBindManager;

// A stored tree of game objects, its template, from which instances are made at run time and
// which can be merged with its instances in either direction. The template lives in the
// game-object manager like any object, but carries the hide flags 49 and stays inactive: it
// gets no events, is found by no name look-up, is never written into a scene and survives
// every scene load. Merging matches children by prefab id: the template's root carries 0,
// everything below it its 1-based position among its siblings, and instances the same.
class Prefab : public Asset, public std::enable_shared_from_this<Prefab> {
public:
  // A template copied from the source's whole tree (which becomes the first instance), or a
  // bare "Game Object" with only a transform when there is no source.
  explicit Prefab(const std::shared_ptr<GameObject>& source = nullptr);
  // The template objects stay in the game-object manager.
  ~Prefab() override;

  // A new instance tree with the stored hide flags and active flag, linked to this prefab.
  // While playing, every object of it gets Awake, then OnEnable or OnDisable (by the stored
  // active flag), then Start, once each.
  std::shared_ptr<GameObject> CreateGameObject();
  // Template into one instance: the instance keeps its name and positions, and children that
  // did not come from the prefab (prefab id 0).
  void ApplyToInstance(const std::shared_ptr<GameObject>& instance);
  // Every registered instance that still exists and does not hold hide flag 0x01.
  void ApplyToAllInstances();
  // Instance into the template, both trees renumbered in the instance's order; then the
  // prefab is written to "Resources/Prefabs/".
  void UpdateFromInstance(const std::shared_ptr<GameObject>& instance);
  // Every instance still linked to this prefab loses the link and its descendants' prefab
  // ids; then the template is let go.
  void UnlinkInstances();

  // "Type", "Name", "Path", "Prefab ID", "Game Object Flag", "Game Object Active", then the
  // template's root under "Game Object" and its descendants, depth first, under "Child Game
  // Object". The children are relinked to their parents by the asset manager after loading.
  bool Serialize(Json::Writer& writer) override;
  // One key per call; false for a key it does not take, or a template object that fails.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;

  static void RegisterAssetKinds(AssetKindRegistry& registry);
  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  // Called with each instance child a merge into an instance keeps (one matched to a template
  // child). The editor installs the hook that takes such an object out of its deleted objects;
  // while none is installed nothing is called. An empty hook removes the installed one.
  using KeptChildHook = std::function<void(const std::shared_ptr<GameObject>&)>;
  static void SetKeptChildHook(KeptChildHook hook);

  // Stored in the file and read back; nothing else uses it.
  std::uint64_t prefabId = 0;
  // The template's root.
  std::shared_ptr<GameObject> gameObject;
  // What instances get.
  std::int32_t hideFlags = 0;
  bool active = true;
  // The registered instances. An id stays after its object is gone until the object is
  // unlinked or a scene's objects are cleared.
  std::set<std::uint64_t> instanceIds;

private:
  bool ReadTemplateRoot(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);
  bool ReadTemplateChildren(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);
};

}  // namespace VorrelEngine
