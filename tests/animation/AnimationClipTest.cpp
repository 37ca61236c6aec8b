/*
 * Tests a clip's key frames: the frame found for a time, the bounds kept beside the keys, changes
 * of length and reading from JSON. Most tests walk a table of rows, build a clip from each row's
 * keys and compare the lookup or the key table with worked values. A lookup also writes the
 * current time into the clip's table, so it is not a pure read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "graphics/animation/AnimationClip.h"
#include "support/JsonTestSupport.h"

using namespace VorrelEngine;

namespace {

// Adds the keys in the order given, without sorting, so that a row can test what the clip does
// with keys added out of order.
AnimationClip ClipOf(std::initializer_list<KeyFrame> keys) {
  AnimationClip clip;
  for (const KeyFrame& key : keys) clip.AddKeyFrame(key.time, key.index);
  return clip;
}

struct Lookup {
  const char* keys;
  std::vector<KeyFrame> table;
  float time;
  std::uint64_t frame;
};

TEST(AnimationClipTest, FrameLookupByTime) {
  const std::vector<KeyFrame> rising = {{0.0f, 0}, {1.0f, 4}};
  const std::vector<KeyFrame> falling = {{0.0f, 5}, {1.0f, 2}};
  const std::vector<KeyFrame> single = {{0.5f, 7}};
  const std::vector<KeyFrame> sameTime = {{0.0f, 3}, {0.0f, 9}};
  // A time on a key shared by two pairs takes the earlier pair: 1 s ends the first pair at 4.
  const std::vector<KeyFrame> threeKeys = {{0.0f, 0}, {1.0f, 4}, {2.0f, 0}};
  // Between two keys the index is interpolated and cut to a whole frame: rising at 0.99 s gives
  // 3.96, so 3, and falling at 0.5 s gives 5 - 1.5 = 3.5, so 3. Times outside the keys are clamped
  // to the nearest end. Two keys at the same time span nothing to divide by, and the first one's
  // index is used.
  const Lookup cases[] = {
      {"one key", single, -3.0f, 7},        {"one key", single, 0.5f, 7},        {"one key", single, 9.0f, 7},
      {"rising", rising, 0.5f, 2},          {"rising", rising, 0.99f, 3},        {"rising", rising, 1.0f, 4},
      {"rising", rising, 5.0f, 4},          {"rising", rising, -1.0f, 0},        {"falling", falling, 0.5f, 3},
      {"same time", sameTime, 0.0f, 3},     {"same time", sameTime, 4.0f, 3},    {"three keys", threeKeys, 1.0f, 4},
      {"three keys", threeKeys, 1.5f, 2},
  };
  for (const Lookup& c : cases) {
    AnimationClip clip;
    for (const KeyFrame& key : c.table) clip.AddKeyFrame(key.time, key.index);
    EXPECT_EQ(clip.GetFrameIndex(c.time), c.frame) << c.keys << " at " << c.time;
    EXPECT_FLOAT_EQ(clip.GetTable().currentTime, c.time) << "the time is recorded before clamping";
  }
}

TEST(AnimationClipTest, BoundsAndEndTimeFollowTheKeys) {
  struct Case {
    const char* keys;
    AnimationClip clip;
    float firstTime, lastTime, endTime;
  };
  // The rising clip passes 4 frames in 1 s, so one step is 0.25 s and the end lies at 1.25 s.
  // Equal indices have no step to add, so the end is the last key's time.
  Case cases[] = {
      {"one key", ClipOf({{0.5f, 7}}), 0.5f, 0.5f, 0.5f},
      // One sheet frame's step past the last key.
      {"rising", ClipOf({{0.0f, 0}, {1.0f, 4}}), 0.0f, 1.0f, 1.25f},
      // A falling last pair wraps its frame count: no extra step.
      {"falling", ClipOf({{0.0f, 5}, {1.0f, 2}}), 0.0f, 1.0f, 1.0f},
      {"equal indices", ClipOf({{0.0f, 3}, {2.0f, 3}}), 0.0f, 2.0f, 2.0f},
      {"added out of order", ClipOf({{1.0f, 4}, {0.0f, 0}}), 0.0f, 1.0f, 1.25f},
  };
  for (Case& c : cases) {
    const KeyFrameTable& table = c.clip.GetTable();
    EXPECT_FLOAT_EQ(table.firstTime, c.firstTime) << c.keys;
    EXPECT_FLOAT_EQ(table.lastTime, c.lastTime) << c.keys;
    EXPECT_FLOAT_EQ(table.endTime, c.endTime) << c.keys;
  }
  AnimationClip outOfOrder = ClipOf({{1.0f, 4}, {0.0f, 0}});
  EXPECT_EQ(outOfOrder.GetFrameIndex(0.5f), 2u) << "looked up as if added in time order";
  // The clip itself keeps its keys sorted by time: the key added second is now at the front.
  EXPECT_EQ(outOfOrder.GetTable().keys.front().index, 0u);
}

TEST(AnimationClipTest, SetLengthMovesLaterKeysBackAndLongerLengthsExtrapolate) {
  AnimationClip shorter = ClipOf({{0.0f, 0}, {1.0f, 4}});
  // The key at 1 s moves back to 0.5 s and keeps its index. Four frames now take 0.5 s, so the end
  // is 0.5 + 0.125 = 0.625 s.
  shorter.SetLength(0.5f);
  const KeyFrameTable& table = shorter.GetTable();
  ASSERT_EQ(table.keys.size(), 2u);
  EXPECT_FLOAT_EQ(table.keys[1].time, 0.5f);
  EXPECT_EQ(table.keys[1].index, 4u);
  EXPECT_FLOAT_EQ(table.lastTime, 0.5f);
  EXPECT_FLOAT_EQ(table.endTime, 0.625f);
  EXPECT_FLOAT_EQ(table.firstTime, 0.0f);

  AnimationClip longer = ClipOf({{0.0f, 0}, {1.0f, 4}});
  longer.SetLength(2.0f);
  // The last pair's slope goes on past its key: 4 frames a second for 2 s gives 8. Without the
  // longer length the time would be clamped and give 4.
  EXPECT_EQ(longer.GetFrameIndex(2.0f), 8u);

  // Extrapolating a falling pair would pass below frame 0: it stops there.
  AnimationClip falling = ClipOf({{0.0f, 4}, {1.0f, 2}});
  // The pair loses 2 frames a second: 4 - 3 = 1 at 1.5 s, while 5 s would give -6 and is held at
  // 0.
  falling.SetLength(5.0f);
  EXPECT_EQ(falling.GetFrameIndex(1.5f), 1u);
  EXPECT_EQ(falling.GetFrameIndex(5.0f), 0u);

  AnimationClip copy(longer);
  EXPECT_EQ(copy.GetTable().keys.size(), 2u);
  EXPECT_TRUE(copy.name.empty());
}

TEST(AnimationClipTest, KeyFramesArrayReadsTimeThenIndex) {
  struct Case {
    const char* json;
    bool read;
    std::vector<KeyFrame> keys;
  };
  // 3000000000 is refused because it is above 2147483647, the largest signed 32-bit value. The
  // last row is cut short: the read fails, yet the key added before the break stays, so a failed
  // read can leave a partly filled clip.
  const Case cases[] = {
      {R"({"KeyFrames": [{"Time": 0.5, "Index": 3}, {"Time": 1.0, "Index": 6}]})", true, {{0.5f, 3}, {1.0f, 6}}},
      // "Index" adds the key at once, with the time read so far.
      {R"({"KeyFrames": [{"Index": 3, "Time": 0.5}]})", true, {{0.0f, 3}}},
      {R"({"KeyFrames": [{"Time": 2.0, "Index": 1, "Index": 2}]})", true, {{2.0f, 1}, {2.0f, 2}}},
      {R"({"KeyFrames": [{"Time": 1.0, "Other": true, "Index": 1}]})", true, {{1.0f, 1}}},
      {R"({"KeyFrames": []})", true, {}},
      {R"({"KeyFrames": {"Time": 0.5}})", false, {}},
      {R"({"KeyFrames": [{"Time": "soon", "Index": 1}]})", false, {}},
      {R"({"KeyFrames": [{"Time": 0.5, "Index": 3000000000}]})", false, {}},
      {R"({"KeyFrames": [{"Time": 0.5, "Index": "x"}]})", false, {}},
      {R"({"KeyFrames": [{"Time": 0.5, "Index": 3})", false, {{0.5f, 3}}},
  };
  for (const Case& c : cases) {
    TestSupport::JsonInput input(c.json);
    ASSERT_TRUE(input.StepToKey("KeyFrames"));
    AnimationClip clip;
    EXPECT_EQ(clip.Deserialize(input.Reader(), input.Stream(), input.Handler()), c.read) << c.json;
    const auto& keys = clip.GetTable().keys;
    // Has to stop the test on a mismatch, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(keys.size(), c.keys.size()) << c.json;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_FLOAT_EQ(keys[i].time, c.keys[i].time) << c.json;
      EXPECT_EQ(keys[i].index, c.keys[i].index) << c.json;
    }
  }
}

// A negative index is accepted, not refused: -1 is extended to 64 bits with its sign and becomes
// the largest unsigned value.
TEST(AnimationClipTest, NegativeStoredIndexWidensWithItsSign) {
  TestSupport::JsonInput input(R"({"KeyFrames": [{"Time": 0, "Index": -1}]})");
  ASSERT_TRUE(input.StepToKey("KeyFrames"));
  AnimationClip clip;
  ASSERT_TRUE(clip.Deserialize(input.Reader(), input.Stream(), input.Handler()));
  EXPECT_EQ(clip.GetTable().keys.at(0).index, std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
