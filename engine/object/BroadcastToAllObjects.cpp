/*
 * Forwards an event to the game-object manager, which is looked up on the first call and held in a
 * static pointer from then on.
 */
#include "object/BroadcastToAllObjects.h"

#include "object/GameObjectManager.h"

namespace VorrelEngine {

void BroadcastToAllObjects(MessageEvent callback) {
  static std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  objects->BroadcastMessage(callback);
}

}  // namespace VorrelEngine
