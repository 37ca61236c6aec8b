#pragma once
#include "message/Message.h"

namespace VorrelEngine {

// Sends one event to every live game object, in ascending id order, through the game-object
// manager's broadcast (prefab templates receive nothing). It does not look at the playing
// flag; callers do.
void BroadcastToAllObjects(MessageEvent callback);

}  // namespace VorrelEngine
