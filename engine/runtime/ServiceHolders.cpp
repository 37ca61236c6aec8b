/*
 * Defines the four service pointers, null until StartUp fills them and again once ShutDown resets
 * them, and the scale StartUp sets to 256.
 */
#include "runtime/ServiceHolders.h"

#include "audio/AudioManager.h"
#include "input/InputManager.h"
#include "object/GameObjectManager.h"
#include "time/FrameRateController.h"

namespace VorrelEngine {

std::shared_ptr<FrameRateController> frameRateControllerHolder;
std::shared_ptr<InputManager> inputManagerHolder;
std::shared_ptr<GameObjectManager> gameObjectManagerHolder;
std::shared_ptr<AudioManager> audioManagerHolder;

float PixelsPerUnit = 0.0f;

}  // namespace VorrelEngine
