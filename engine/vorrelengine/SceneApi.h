#pragma once
#include "message/Message.h"

namespace VorrelEngine {

// Broadcasts the event to every game object while the game plays; otherwise does nothing.
void BroadcastIfPlaying(MessageEvent callback);

}  // namespace VorrelEngine
