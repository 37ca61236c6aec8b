#pragma once

namespace VorrelEngine {

// What an animator does when a pass over a clip ends; the values are stored in files.
enum AnimationPlayMode : int {
  ONCE = 0,           // back to the start, paused
  LOOP = 1,           // back to the start
  PING_PONG = 2,      // direction reversed
  CLAMP_FOREVER = 3,  // paused on the last frame
};

}  // namespace VorrelEngine
