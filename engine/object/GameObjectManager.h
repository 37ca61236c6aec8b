#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "message/Message.h"
#include "object/HideFlags.h"
#include "object/Tag.h"

namespace VorrelEngine {

class GameObject;
class LuaBindManager;

using GameObjectList = std::vector<std::shared_ptr<GameObject>>;

// Owns every live game object in a map by id. Ids grow with every object made, so ascending id
// order, which every walk follows, is creation order. Destroyed objects stay in the map,
// inactive, until FlushDestroyed at the end of the frame.
class GameObjectManager {
public:
  // A separate, empty manager; the engine uses the shared one.
  GameObjectManager();
  GameObjectManager(const GameObjectManager&) = delete;
  GameObjectManager& operator=(const GameObjectManager&) = delete;
  // Strips and releases every object it still holds.
  ~GameObjectManager();

  static std::shared_ptr<GameObjectManager> GetGameObjectManager();

  // A new object with a transform. While playing it gets Awake, OnEnable (or OnDisable) and Start.
  std::shared_ptr<GameObject> Instantiate(const std::string& name);
  // A copy with clones of the source's components and copies of its children, with the same
  // events; each component attached while active and enabled also gets Awake and OnEnable then.
  std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& source);
  // While playing sends OnDisable and OnDestroy; marks the object and its descendants, children
  // first, and deactivates it.
  void Destroy(const std::shared_ptr<GameObject>& object);
  // Removes the marked objects and strips their components. Never call it inside a walk.
  void FlushDestroyed();
  // Removes at once every object whose hide flags share no bit with the mask (all when 0).
  void DestroyAllExcept(int mask);
  // Objects whose hide flags share no bit with the mask (all when 0).
  std::vector<std::shared_ptr<GameObject>> GetAllGameObjects(int mask) const;
  // To every object that is not a prefab template, through its filtered SendMessage. Objects
  // made during the walk receive the event later in the same walk.
  void BroadcastMessage(MessageEvent event);

  // The first object, by id, whose flags do not hold every bit of the mask (so mask 0 finds
  // nothing) and whose name matches exactly.
  std::shared_ptr<GameObject> FindGameObjectByName(const std::string& name, int mask) const;
  // Skips objects holding all of 0x31.
  std::shared_ptr<GameObject> GetGameObjectByName(const std::string& name) const;
  GameObjectList GetGameObjectsByName(const std::string& name) const;
  // By tag value; the mask passes everything when 0. The "Invalid" tag finds nothing.
  std::shared_ptr<GameObject> GetGameObjectByTag(Tag tag, HideFlags mask) const;
  GameObjectList GetGameObjectsByTag(Tag tag, HideFlags mask) const;
  std::shared_ptr<GameObject> GetGameObjectByID(std::uint64_t id) const;

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// Start-up fills the holder and shut-down clears it; the script-facing functions reach the
// service through it, so they answer false, zero or nothing while it is empty. The accessor
// holds the service too, so clearing the holder does not end it.
extern std::shared_ptr<GameObjectManager> gameObjectManagerHolder;

}  // namespace VorrelEngine
