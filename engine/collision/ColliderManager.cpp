#include "collision/ColliderManager.h"

#include <algorithm>

#include "collision/Collider2D.h"
#include "object/GameObject.h"
#include "object/HideFlags.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

namespace {

// Never destroyed, so that no collider is released during static destruction, when what its
// game object reaches may be gone already. Shut-down empties it.
ColliderList& ProcessColliders() {
  static auto* colliders = new ColliderList();
  return *colliders;
}

}  // namespace

struct ColliderManager::Impl {
  bool initialised = false;
};

ColliderManager::ColliderManager() : Manager("Collider Manager", false), impl(std::make_unique<Impl>()) {}

// No logging here: the logger may already be gone when the singleton dies at process exit.
ColliderManager::~ColliderManager() {
  if (impl->initialised) ColliderManager::Uninitialise();
}

std::shared_ptr<ColliderManager> ColliderManager::GetColliderManager() {
  static std::shared_ptr<ColliderManager> instance;
  if (!instance) instance = std::make_shared<ColliderManager>();
  return instance;
}

bool ColliderManager::Initialise() {
  impl->initialised = true;
  return true;
}

bool ColliderManager::Uninitialise() {
  // Swapped out first: releasing a collider may release a game object whose detach comes back
  // here to remove it.
  ColliderList released;
  released.swap(ProcessColliders());
  released.clear();
  return true;
}

void ColliderManager::AddCollider(const std::shared_ptr<Collider2D>& collider) {
  const std::shared_ptr<GameObject> owner = collider ? collider->GetGameObject() : nullptr;
  if (!owner) {
    Debug::Log(System_Error, "Collider Error: Invalid gameobject");
    return;
  }
  if ((owner->GetHideFlags() & PrefabTemplate) == PrefabTemplate) {
    Debug::Log(System_Error, "Collider Error: Tried to add Prefab's collider");
    return;
  }
  ProcessColliders().push_back(collider);
}

void ColliderManager::RemoveCollider(const std::shared_ptr<Collider2D>& collider) {
  ColliderList& colliders = ProcessColliders();
  const auto it = std::find(colliders.begin(), colliders.end(), collider);
  if (it != colliders.end()) colliders.erase(it);
}

const ColliderList& ColliderManager::GetColliders() { return ProcessColliders(); }

}  // namespace VorrelEngine
