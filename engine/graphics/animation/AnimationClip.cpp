/*
 * Turns a time into a sprite sheet frame by interpolating between two neighbouring keys. Adding,
 * setting, removing or clearing keys ends in UpdateBounds, which derives the clip's time bounds
 * from the keys again, so a length given to SetLength lasts only until the next such edit.
 * GetFrameIndex clamps against those bounds and leaves the time and the chosen pair in the table,
 * where a caller can read them through GetTable. Loading and copying both feed their keys through
 * AddKeyFrame, so they follow the same ordering rule.
 */
#include "graphics/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

// The other methods dereference the table unchecked, so every constructor has to create one.
AnimationClip::AnimationClip() : table(std::make_unique<KeyFrameTable>()) {}

AnimationClip::AnimationClip(const AnimationClip& other) : Asset(), table(std::make_unique<KeyFrameTable>()) {
  CopyKeyFrames(other);
}

AnimationClip& AnimationClip::operator=(const AnimationClip& other) {
  if (this != &other) CopyKeyFrames(other);
  return *this;
}

AnimationClip::~AnimationClip() = default;

void AnimationClip::AddKeyFrame(float time, std::uint64_t index) {
  table->keys.push_back(KeyFrame{time, index});
  // A stable sort keeps keys with equal times in the order they were added.
  std::stable_sort(table->keys.begin(), table->keys.end(),
                   [](const KeyFrame& a, const KeyFrame& b) { return a.time < b.time; });
  UpdateBounds();
}

void AnimationClip::CopyKeyFrames(const AnimationClip& other) {
  const std::vector<KeyFrame> source = other.table->keys;  // `other` may be this clip
  table->keys.clear();
  // Adding the keys one by one sorts them again, so a source left out of order by SetKeyFrame
  // gives a sorted copy.
  for (const KeyFrame& key : source) AddKeyFrame(key.time, key.index);
}

void AnimationClip::SetKeyFrame(std::size_t k, float time, std::uint64_t index) {
  if (k >= table->keys.size()) return;
  table->keys[k] = KeyFrame{time, index};
  UpdateBounds();
}

void AnimationClip::RemoveKeyFrame(std::size_t k) {
  if (k >= table->keys.size()) return;
  table->keys.erase(table->keys.begin() + static_cast<std::ptrdiff_t>(k));
  UpdateBounds();
}

void AnimationClip::ClearKeyFrames() {
  table->keys.clear();
  UpdateBounds();
}

namespace {

// One sheet frame's duration between the last two keys; 0 when their indices do not rise.
float LastFrameStep(const std::vector<KeyFrame>& keys, float length) {
  const KeyFrame& last = keys[keys.size() - 1];
  const KeyFrame& before = keys[keys.size() - 2];
  const std::uint64_t frames = last.index - before.index;  // wraps to a huge count when falling
  if (frames == 0) return 0.0f;
  return (length - before.time) / static_cast<float>(frames);
}

}  // namespace

void AnimationClip::UpdateBounds() {
  KeyFrameTable& t = *table;
  if (t.keys.empty()) {
    t.firstTime = 0.0f;
    t.lastTime = 0.0f;
    return;
  }
  t.firstTime = t.keys.front().time;
  t.lastTime = t.keys.back().time;
  t.endTime = t.lastTime;
  // The last frame gets screen time too: keys (0 s, frame 0) and (1 s, frame 4) give a step of
  // 0.25, so the end is 1.25.
  if (t.keys.size() >= 2) t.endTime = t.lastTime + LastFrameStep(t.keys, t.lastTime);
}

void AnimationClip::SetLength(float length) {
  KeyFrameTable& t = *table;
  t.lastTime = length;
  t.endTime = length;
  // With keys (0 s, frame 0) and (1 s, frame 4), a length of 1.5 gives a step of 1.5 / 4 = 0.375
  // and an end of 1.875. The step is taken before the loop below moves any key.
  if (t.keys.size() >= 2) t.endTime = length + LastFrameStep(t.keys, length);
  for (KeyFrame& key : t.keys) key.time = std::min(key.time, t.lastTime);
}

std::uint64_t AnimationClip::GetFrameIndex(float time) {
  KeyFrameTable& t = *table;
  // Stored unclamped, because a caller comparing it with endTime needs to see times beyond
  // lastTime.
  t.currentTime = time;
  const float clamped = time > t.lastTime ? t.lastTime : std::max(t.firstTime, time);
  const std::vector<KeyFrame>& keys = t.keys;
  if (keys.size() == 1) {
    t.lower = t.upper = keys.front();
  } else if (keys.size() >= 2) {
    for (std::size_t i = 0;; ++i) {
      // No pair held the time, as happens when SetLength went past the last key; the last pair is
      // then extrapolated. With keys (0, 0) and (1, 4) and length 1.5, time 1.5 gives frame 6.
      if (i + 1 == keys.size()) {
        t.lower = keys[i - 1];
        t.upper = keys[i];
        break;
      }
      if (keys[i].time <= clamped && clamped <= keys[i + 1].time) {
        t.lower = keys[i];
        t.upper = keys[i + 1];
        break;
      }
    }
  }
  const float span = t.upper.time - t.lower.time;
  // Covers a single key, where both ends are the same, and two keys at one time; either would
  // divide by zero below.
  if (span == 0.0f) return t.lower.index;
  // The unsigned difference read as signed lets indices fall: from 5 to 2 gives -3.
  const auto frames = static_cast<std::int32_t>(static_cast<std::uint32_t>(t.upper.index) -
                                                static_cast<std::uint32_t>(t.lower.index));
  const float frame =
      (clamped - t.lower.time) / span * static_cast<float>(frames) + static_cast<float>(t.lower.index);
  // Extrapolating a falling pair past its end would go below the first frame of the sheet.
  if (!(frame > 0.0f)) return 0;
  // Converting a float of 2^64 or more to a 64-bit integer is undefined, so it is capped first.
  if (frame >= 18446744073709551616.0f) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(frame);
}

bool AnimationClip::Serialize(Json::Writer& writer) {
  bool written = writer.StartArray();
  for (const KeyFrame& key : table->keys) {
    // The writer call stands before `&& written`, so it still runs after an earlier failure and
    // the nesting stays balanced.
    written = writer.StartObject() && written;
    written = Json::WriteKey(writer, "Time") && Json::WriteFloat(writer, key.time) && written;
    written = Json::WriteKey(writer, "Index") && writer.Uint64(key.index) && written;
    written = writer.EndObject() && written;
  }
  return writer.EndArray() && written;
}

bool AnimationClip::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!Json::Step(reader, stream, handler) || !handler.IsType("StartArray")) return false;
  bool inKey = false;
  float time = 0.0f;
  while (!reader.IterativeParseComplete() && Json::Step(reader, stream, handler)) {
    if (handler.IsType("EndArray") && !inKey) return true;
    if (handler.IsType("StartObject")) {
      inKey = true;
      time = 0.0f;
    } else if (handler.IsType("EndObject")) {
      inKey = false;
    } else if (inKey && handler.IsKey("Time")) {
      if (!Json::Step(reader, stream, handler) || !Json::TextToFloat(handler.text, time)) return false;
    } else if (inKey && handler.IsKey("Index")) {
      int index = 0;
      if (!Json::Step(reader, stream, handler) || !Json::TextToInt(handler.text, index)) return false;
      // Stored indices are signed 32-bit; they widen with their sign.
      AddKeyFrame(time, static_cast<std::uint64_t>(static_cast<std::int64_t>(index)));
    }
  }
  return false;
}

}  // namespace VorrelEngine
