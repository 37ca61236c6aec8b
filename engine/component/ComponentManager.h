#pragma once
#include <memory>
#include <string>

namespace VorrelEngine {

class Component;
class GameObject;

// Makes a component from its type name: the name a file's component entry opens with, or the one
// a script asks for. It keeps a default instance of every creatable class, built on the first
// call, and asks it for a fresh one; the caller attaches the result.
class ComponentManager {
public:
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

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
