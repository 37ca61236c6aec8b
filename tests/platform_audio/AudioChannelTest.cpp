#include "AudioTestSupport.h"

#include <cmath>

using namespace AudioTest;

namespace {

class AudioChannelTest : public AudioFixture {};

TEST_F(AudioChannelTest, StartedPausedThenPlayedPausedAndStopped) {
  Platform::AudioSound sound = LoadTone("long.wav", 3000);
  Platform::AudioChannel channel = system.PlaySound(sound, {}, true);

  // Paused from the start: counts as playing but does not move.
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_TRUE(channel.GetPaused());
  EXPECT_FLOAT_EQ(channel.GetVolume(), 1.0f);
  EXPECT_FALSE(channel.GetLooping());
  UpdateFor(system, 30);
  EXPECT_EQ(channel.GetPositionMs(), 0u);

  channel.SetPaused(false);
  EXPECT_FALSE(channel.GetPaused());
  ASSERT_TRUE(UpdateUntil(system, [&] { return channel.GetPositionMs() > 0; }));

  channel.SetPaused(true);
  EXPECT_TRUE(channel.IsPlaying());
  const auto heldAt = channel.GetPositionMs();
  UpdateFor(system, 30);
  EXPECT_EQ(channel.GetPositionMs(), heldAt);

  channel.SetPaused(false);
  ASSERT_TRUE(UpdateUntil(system, [&] { return channel.GetPositionMs() > heldAt; }));

  channel.Stop();
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(system.GetChannelsPlaying(), 0);
}

TEST_F(AudioChannelTest, EndsWithItsSoundAndStaysInertAfterwards) {
  Platform::AudioSound sound = LoadTone("short.wav", 50);
  Platform::AudioChannel channel = system.PlaySound(sound, {}, false);
  ASSERT_TRUE(channel.IsPlaying());

  ASSERT_TRUE(UpdateUntil(system, [&] { return !channel.IsPlaying(); }));
  EXPECT_EQ(system.GetChannelsPlaying(), 0);

  // Every call on the ended channel is harmless and none brings it back.
  channel.SetPaused(false);
  channel.SetLooping(true);
  channel.SetVolume(0.5f);
  channel.Stop();
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_FALSE(channel.GetPaused());
  EXPECT_FALSE(channel.GetLooping());
  EXPECT_EQ(channel.GetVolume(), 0.0f);
  EXPECT_EQ(channel.GetPositionMs(), 0u);

  // Its voice is free for the next sound.
  Platform::AudioChannel next = system.PlaySound(sound, {}, false);
  EXPECT_TRUE(next.IsPlaying());
}

TEST_F(AudioChannelTest, EndedChannelIsNotRestartedByAGroupResume) {
  // A sound may end between two frames; resuming its group before the next update
  // must not replay it.
  Platform::AudioSound sound = LoadTone("short.wav", 50);
  Platform::AudioChannelGroup group = system.CreateChannelGroup();
  Platform::AudioChannel channel = system.PlaySound(sound, group, false);
  // A twin started with it tells when it has ended, without the channel itself (or an
  // update) being asked.
  Platform::AudioChannel twin = system.PlaySound(sound, {}, false);
  for (int mixed = 0; twin.IsPlaying() && mixed < 5000; mixed += 10) Platform::RenderAudio(10);
  ASSERT_FALSE(twin.IsPlaying());

  group.SetPaused(false);
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(system.GetChannelsPlaying(), 0);
}

TEST_F(AudioChannelTest, LoopingChannelOutlastsItsSound) {
  Platform::AudioSound sound = LoadTone("short.wav", 50);
  Platform::AudioChannel once = system.PlaySound(sound, {}, true);
  Platform::AudioChannel looping = system.PlaySound(sound, {}, true);
  looping.SetLooping(true);
  EXPECT_TRUE(looping.GetLooping());
  once.SetPaused(false);
  looping.SetPaused(false);

  // The one-shot copy started with it has ended; the loop goes round again and again.
  ASSERT_TRUE(UpdateUntil(system, [&] { return !once.IsPlaying(); }));
  UpdateFor(system, 3 * 50);
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_LT(looping.GetPositionMs(), 50u);

  // Back to playing once: it finishes the current pass and ends.
  looping.SetLooping(false);
  EXPECT_TRUE(UpdateUntil(system, [&] { return !looping.IsPlaying(); }));
}

TEST_F(AudioChannelTest, VolumeIsStoredAsGivenAndNeverNegative) {
  Platform::AudioSound sound = LoadTone("long.wav", 3000);
  Platform::AudioChannel channel = system.PlaySound(sound, {}, true);
  struct Case {
    float given;
    float stored;
  };
  for (const Case& c : {Case{0.25f, 0.25f}, Case{2.0f, 2.0f}, Case{0.0f, 0.0f}, Case{-1.0f, 0.0f},
                        Case{std::nanf(""), 0.0f}}) {
    SCOPED_TRACE(c.given);
    channel.SetVolume(c.given);
    EXPECT_FLOAT_EQ(channel.GetVolume(), c.stored);
    EXPECT_FLOAT_EQ(channel.GetAudibleVolume(), c.stored);  // ungrouped: heard as set
  }
}

}  // namespace
