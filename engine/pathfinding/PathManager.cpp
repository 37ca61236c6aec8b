#include "pathfinding/PathManager.h"

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

PathManager::PathManager() : Manager("Path Manager", true) {}

PathManager::~PathManager() = default;

std::shared_ptr<PathManager> PathManager::GetPathManager() {
  static std::shared_ptr<PathManager> instance = std::make_shared<PathManager>();
  return instance;
}

bool PathManager::Initialise() {
  target = GameObjectManager::GetGameObjectManager()->FindGameObjectByName("Ship", HideInEditor);
  if (!target) {
    Debug::Log(System_Debug, "Path Manager: Failed to initialise. No Target found.");
    return true;
  }
  if (!target->GetTransform()) return false;
  Debug::Log(System_Debug, "Path Manager: Initialised Successfully.");
  return true;
}

void PathManager::Update() {
  BeginProfile();
  EndProfile();
}

bool PathManager::Uninitialise() {
  target.reset();
  Debug::Log(System_Debug, "Path Manager: Uninitialised Successfully.");
  return true;
}

}  // namespace VorrelEngine
