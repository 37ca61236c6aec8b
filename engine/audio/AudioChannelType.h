#pragma once

namespace VorrelEngine {

// The channel group a sound plays in. Scripts pass plain numbers, so the underlying type is
// fixed; values outside 0..3 name no group.
enum AudioChannelType : int {
  SFX = 0,
  BGM = 1,
  GLOBAL = 2,
  VOICE = 3,
};

constexpr int AudioChannelTypeCount = 4;

constexpr bool IsAudioChannelType(int type) { return type >= SFX && type < AudioChannelTypeCount; }

}  // namespace VorrelEngine
