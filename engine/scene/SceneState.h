#pragma once
#include <cstdint>

namespace VorrelEngine {

// The play states of the scene manager. Scripts and files never store them; the values only
// keep the order the editor and the state machine compare against.
enum class SceneState : std::int32_t {
  Quit = -3,
  Restart = -2,
  None = -1,
  Edit = 0,
  Play = 1,
  Pause = 2,
  Step = 3,
  Stop = 4,
  Save = 5,
  ChangeScene = 6,
  Unload = 7,
};

}  // namespace VorrelEngine
