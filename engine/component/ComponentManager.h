#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VorrelEngine {

class Component;
class GameObject;

// Makes a component from its type name: the name a file's component entry opens with, or the one
// a script asks for. It keeps a default instance of every creatable class, built on the first
// call, and asks it for a fresh one; the caller attaches the result.
//
// The engine's classes are listed above them all (registration/ComponentPrototypes.cpp); the
// game's own come from a maker the program hands over before the first call, and take their
// fixed place in that list.
class ComponentManager {
public:
  // One entry of the table: the name it is made by and its default instance.
  using Prototype = std::pair<std::string, std::shared_ptr<Component>>;
  // Makes entries of the table in their order; each instance takes an object id as it is made.
  // Where a name comes twice the later entry is dropped.
  using PrototypeListMaker = std::function<std::vector<Prototype>()>;


  ComponentManager();
  ~ComponentManager();
  ComponentManager(const ComponentManager&) = delete;
  ComponentManager& operator=(const ComponentManager&) = delete;

  static std::shared_ptr<ComponentManager> GetComponentManager();

  // A new default component, not attached to anything; empty for a name outside the table
  // (exact and case-sensitive), with no message. The owner is passed on and not used.
  std::shared_ptr<Component> CreateComponent(const std::string& typeName, std::shared_ptr<GameObject> owner);
  // Makes a class outside the engine's table creatable by name (its GetTypeName), through a
  // default instance of it. False, with the table unchanged, when the name is taken.
  bool RegisterComponent(const std::shared_ptr<Component>& prototype);

  // Hands the factory the maker of the game's entries, called once when the table is built, on
  // the first call that needs it. False, with nothing changed, once the table is built; a later
  // maker replaces an unused one. Without one the table holds the engine's classes only.
  static bool SetGamePrototypeMaker(PrototypeListMaker maker);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// The table's entries in their fixed order, the game's (when there is a maker) at their place.
// Defined with the engine's other central lists, in registration/ComponentPrototypes.cpp.
std::vector<ComponentManager::Prototype> MakeComponentPrototypes(
    const ComponentManager::PrototypeListMaker& gamePrototypes);

}  // namespace VorrelEngine
