#pragma once
#include <memory>

namespace VorrelEngine {

class AudioManager;
class FrameRateController;
class GameObjectManager;
class InputManager;

// Services start-up fills and shut-down clears. The script-facing functions reach the services
// through these, so each answers false, zero or nothing while its holder is empty. Every
// service is also held by its own accessor; clearing a holder does not end the service.
extern std::shared_ptr<FrameRateController> frameRateControllerHolder;
extern std::shared_ptr<InputManager> inputManagerHolder;
extern std::shared_ptr<GameObjectManager> gameObjectManagerHolder;
extern std::shared_ptr<AudioManager> audioManagerHolder;

// Window pixels per world unit; start-up sets it to 256.
extern float PixelsPerUnit;

}  // namespace VorrelEngine
