#pragma once
#include <memory>
#include <string>

namespace VorrelEngine {

class Component;
class GameObject;

// Makes a component from its type name. For now it knows only "Transform"; the full table of
// creatable classes replaces this body.
class ComponentManager {
public:
  static std::shared_ptr<ComponentManager> GetComponentManager();

  // A new default component, not attached to anything; empty for an unknown name (no message).
  std::shared_ptr<Component> CreateComponent(const std::string& typeName, std::shared_ptr<GameObject> owner);
};

}  // namespace VorrelEngine
