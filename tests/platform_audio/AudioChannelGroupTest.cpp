#include "AudioTestSupport.h"

using namespace AudioTest;

namespace {

class AudioChannelGroupTest : public AudioFixture {
protected:
  void SetUp() override {
    AudioFixture::SetUp();
    sound = LoadTone("long.wav", 3000);
    group = system.CreateChannelGroup();
    ASSERT_TRUE(group.IsValid());
  }

  Platform::AudioSound sound;
  Platform::AudioChannelGroup group;
};

TEST_F(AudioChannelGroupTest, VolumeMultipliesTheChannelsOwn) {
  EXPECT_FLOAT_EQ(group.GetVolume(), 1.0f);
  Platform::AudioChannel channel = system.PlaySound(sound, group, true);
  channel.SetVolume(0.5f);
  group.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(channel.GetAudibleVolume(), 0.25f);

  // Later changes on either side reach the output; the channel keeps its own value.
  group.SetVolume(0.2f);
  EXPECT_FLOAT_EQ(channel.GetAudibleVolume(), 0.1f);
  channel.SetVolume(2.0f);
  EXPECT_FLOAT_EQ(channel.GetAudibleVolume(), 0.4f);
  EXPECT_FLOAT_EQ(channel.GetVolume(), 2.0f);

  // A channel started into a quiet group is quiet from the start; groups are siblings.
  Platform::AudioChannelGroup other = system.CreateChannelGroup();
  other.SetVolume(0.0f);
  Platform::AudioChannel muted = system.PlaySound(sound, other, false);
  EXPECT_FLOAT_EQ(muted.GetAudibleVolume(), 0.0f);
  EXPECT_FLOAT_EQ(channel.GetAudibleVolume(), 0.4f);
}

TEST_F(AudioChannelGroupTest, PauseHoldsEveryChannelWhateverItsOwnPause) {
  Platform::AudioChannel channel = system.PlaySound(sound, group, false);
  group.SetPaused(true);
  EXPECT_TRUE(group.GetPaused());
  EXPECT_FALSE(channel.GetPaused());
  EXPECT_TRUE(channel.IsPlaying());
  const auto heldAt = channel.GetPositionMs();
  UpdateFor(system, 30);
  EXPECT_EQ(channel.GetPositionMs(), heldAt);

  // Un-pausing the channel alone does not free it from its paused group.
  channel.SetPaused(false);
  UpdateFor(system, 30);
  EXPECT_EQ(channel.GetPositionMs(), heldAt);

  // A channel started unpaused into a paused group waits as well.
  Platform::AudioChannel late = system.PlaySound(sound, group, false);
  UpdateFor(system, 30);
  EXPECT_EQ(late.GetPositionMs(), 0u);

  group.SetPaused(false);
  EXPECT_TRUE(UpdateUntil(system, [&] { return channel.GetPositionMs() > heldAt && late.GetPositionMs() > 0; }));

  // And with the group running, the channel's own pause still holds it.
  channel.SetPaused(true);
  const auto ownHold = channel.GetPositionMs();
  UpdateFor(system, 30);
  EXPECT_EQ(channel.GetPositionMs(), ownHold);
}

TEST_F(AudioChannelGroupTest, StopEndsOnlyItsOwnChannels) {
  Platform::AudioChannelGroup other = system.CreateChannelGroup();
  Platform::AudioChannel playing = system.PlaySound(sound, group, false);
  Platform::AudioChannel paused = system.PlaySound(sound, group, true);
  Platform::AudioChannel elsewhere = system.PlaySound(sound, other, false);

  group.Stop();
  EXPECT_FALSE(playing.IsPlaying());
  EXPECT_FALSE(paused.IsPlaying());
  EXPECT_TRUE(elsewhere.IsPlaying());

  // The group itself lives on.
  EXPECT_TRUE(system.PlaySound(sound, group, false).IsPlaying());
}

TEST_F(AudioChannelGroupTest, ReleasedGroupLetsItsChannelsPlayOnUngrouped) {
  Platform::AudioChannel channel = system.PlaySound(sound, group, false);
  channel.SetVolume(0.5f);
  group.SetVolume(0.5f);
  group.SetPaused(true);

  EXPECT_TRUE(group.Release());
  EXPECT_FALSE(group.IsValid());
  EXPECT_FALSE(group.Release());
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_FLOAT_EQ(channel.GetAudibleVolume(), 0.5f);
  EXPECT_TRUE(UpdateUntil(system, [&] { return channel.GetPositionMs() > 0; }));

  // The stale group handle ignores everything; playing into it plays ungrouped.
  group.SetVolume(0.0f);
  group.SetPaused(true);
  group.Stop();
  EXPECT_FALSE(group.GetPaused());
  EXPECT_EQ(group.GetVolume(), 0.0f);
  EXPECT_TRUE(channel.IsPlaying());
  Platform::AudioChannel ungrouped = system.PlaySound(sound, group, false);
  EXPECT_TRUE(ungrouped.IsPlaying());
  EXPECT_FLOAT_EQ(ungrouped.GetAudibleVolume(), 1.0f);
}

}  // namespace
