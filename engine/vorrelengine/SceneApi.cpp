#include "vorrelengine/SceneApi.h"

#include "runtime/BroadcastToAllObjects.h"
#include "scene/PlayState.h"

namespace VorrelEngine {

void BroadcastIfPlaying(MessageEvent callback) {
  if (playing) BroadcastToAllObjects(callback);
}

}  // namespace VorrelEngine
