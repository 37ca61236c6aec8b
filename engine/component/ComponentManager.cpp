#include "component/ComponentManager.h"

#include <cassert>

#include "transform/Transform.h"

namespace VorrelEngine {

std::shared_ptr<ComponentManager> ComponentManager::GetComponentManager() {
  static std::shared_ptr<ComponentManager> instance = std::make_shared<ComponentManager>();
  assert(instance && "cm");
  return instance;
}

std::shared_ptr<Component> ComponentManager::CreateComponent(const std::string& typeName,
                                                             std::shared_ptr<GameObject> owner) {
  if (typeName == Transform::TypeName) return std::make_shared<Transform>()->Create(std::move(owner));
  return nullptr;
}

}  // namespace VorrelEngine
