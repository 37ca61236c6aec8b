#pragma once
#include <memory>
#include <string>
#include <vector>

#include "object/MetaObject.h"

namespace VorrelEngine {

class Animation;

// One named entry of an animator's clip list; the animation is empty when its asset was not found.
struct AnimatorClip {
  std::string name;
  std::shared_ptr<Animation> animation;
};

// The inspector's clip list changes with its length or an entry's animation; renaming an entry
// alone is no change, so it is not copied to the other selected animators.
template <>
struct MetaObject::FieldChange<std::vector<AnimatorClip>> {
  static bool Differs(const std::vector<AnimatorClip>& before, const std::vector<AnimatorClip>& after) {
    if (before.size() != after.size()) return true;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (before[i].animation != after[i].animation) return true;
    }
    return false;
  }
};

}  // namespace VorrelEngine
