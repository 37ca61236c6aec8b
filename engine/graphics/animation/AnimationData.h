#pragma once
#include <cstdint>
#include <memory>

#include "graphics/animation/AnimationClip.h"
#include "graphics/animation/AnimationPlayMode.h"

namespace VorrelEngine {

class Sprite;

// What an animation shows and how it plays. The reached flags, like the clip's bracket and
// current time, are written by every animator playing the animation, so they share them.
struct AnimationData {
  std::shared_ptr<Sprite> sprite;
  AnimationClip clip;
  std::int32_t playMode = ONCE;
  bool reachedEnd = false;
  bool reachedStart = false;
};

}  // namespace VorrelEngine
