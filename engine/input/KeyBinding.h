#pragma once
#include <cstdint>
#include <functional>

namespace VorrelEngine {

// A callback run by the input update when its key meets the trigger mode.
struct KeyBinding {
  enum Mode : std::int32_t {
    Pressed = 0,   // up at the poll before (or no poll before), down now
    Released = 1,  // down at the poll before, up now
    Held = 2,      // down at both
    Up = 3,        // up at both (no poll before counts as up)
  };

  std::uint32_t key = 0;
  std::function<void()> callback;
  std::int32_t mode = Pressed;  // any other value never fires
};

}  // namespace VorrelEngine
