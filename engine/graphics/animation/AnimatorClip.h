#pragma once
#include <memory>
#include <string>

namespace VorrelEngine {

class Animation;

// One named entry of an animator's clip list; the animation is empty when its asset was not found.
struct AnimatorClip {
  std::string name;
  std::shared_ptr<Animation> animation;
};

}  // namespace VorrelEngine
