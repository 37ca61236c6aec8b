#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "assets/Asset.h"
#include "graphics/animation/KeyFrame.h"

namespace VorrelEngine {

// The time-to-frame table of an animation: key frames that mark ranges of a sprite sheet.
class AnimationClip : public Asset {
public:
  AnimationClip();
  // Takes the other clip's keys only; the name and path start empty.
  AnimationClip(const AnimationClip& other);
  AnimationClip& operator=(const AnimationClip& other);
  ~AnimationClip() override;

  void AddKeyFrame(float time, std::uint64_t index);
  // Replaces the keys by the other clip's; the name and path stay.
  void CopyKeyFrames(const AnimationClip& other);
  // Edits key `k` in place: the keys keep their order even when the time passes a neighbour's.
  // Keys outside the table are ignored.
  void SetKeyFrame(std::size_t k, float time, std::uint64_t index);
  void RemoveKeyFrame(std::size_t k);
  void ClearKeyFrames();
  // Makes `length` the clip's last time: later keys move back to it, and a length past the last
  // key extrapolates the last pair of keys.
  void SetLength(float length);
  // The sheet frame to show at `time`; records the time and the bracket used.
  std::uint64_t GetFrameIndex(float time);

  // The "KeyFrames" array.
  bool Serialize(Json::Writer& writer) override;
  // Entered on the "KeyFrames" key; false when no array follows or the input ends inside it.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;

  const KeyFrameTable& GetTable() const { return *table; }

private:
  void UpdateBounds();

  std::unique_ptr<KeyFrameTable> table;
};

}  // namespace VorrelEngine
