#include "runtime/ServiceHolders.h"

#include "input/InputManager.h"
#include "object/GameObjectManager.h"
#include "time/FrameRateController.h"

namespace VorrelEngine {

std::shared_ptr<FrameRateController> frameRateControllerHolder;
std::shared_ptr<InputManager> inputManagerHolder;
std::shared_ptr<GameObjectManager> gameObjectManagerHolder;

float PixelsPerUnit = 0.0f;

}  // namespace VorrelEngine
