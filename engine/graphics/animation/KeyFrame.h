#pragma once
#include <cstdint>
#include <vector>

namespace VorrelEngine {

// One key of an animation clip: from `time` on, the sheet shows frames counting towards the
// next key's index.
struct KeyFrame {
  float time = 0.0f;
  std::uint64_t index = 0;
};

// The keys of one clip, sorted by time, with the bounds and the bracket of the last lookup.
struct KeyFrameTable {
  std::vector<KeyFrame> keys;
  KeyFrame lower;
  KeyFrame upper;
  float lastTime = 0.0f;
  float endTime = 0.0f;  // one frame step past the last key: a forward pass ends here
  float firstTime = 0.0f;
  float currentTime = 0.0f;  // as given to the last lookup, before clamping
};

}  // namespace VorrelEngine
