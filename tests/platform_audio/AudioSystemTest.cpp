/*
 * Checks the audio system's life cycle, its voice limits and how it runs without a device. Sounds,
 * groups and channels are handles that may outlive the system, and after its release they must
 * ignore setters and answer as dead. The fixture supplies a running system for the first tests,
 * while the later ones build their own to choose the channel limit or the device name.
 */
#include "AudioTestSupport.h"

#include <memory>
#include <vector>

using namespace AudioTest;

namespace {

class AudioSystemTest : public AudioFixture {};

TEST_F(AudioSystemTest, InitialisesOnceAndReleasesOnce) {
  EXPECT_TRUE(system.IsInitialised());
  // The fixture has already brought the system up, so a second Init is refused until Release.
  EXPECT_FALSE(system.Init(64));
  EXPECT_TRUE(system.Release());
  EXPECT_FALSE(system.IsInitialised());
  EXPECT_FALSE(system.Release());
  // A released system can be brought up again.
  EXPECT_TRUE(system.Init(64));
  // Loading a sound shows that the second start gives a working system, not just a true result.
  EXPECT_TRUE(LoadTone("again.wav", 50).IsValid());
}

TEST_F(AudioSystemTest, HandlesOutliveTheSystem) {
  Platform::AudioSound sound = LoadTone("long.wav", 3000);
  Platform::AudioChannelGroup group = system.CreateChannelGroup();
  Platform::AudioChannel channel = system.PlaySound(sound, group, false);
  Platform::AudioChannel paused = system.PlaySound(sound, group, true);
  ASSERT_TRUE(channel.IsPlaying());

  EXPECT_TRUE(system.Release());
  // The paused channel is included because resuming it is the likeliest way to wake something
  // after the release.
  for (Platform::AudioChannel* c : {&channel, &paused}) {
    EXPECT_FALSE(c->IsPlaying());
    c->SetPaused(false);
    c->SetVolume(1.0f);
    c->SetLooping(true);
    c->Stop();
    EXPECT_FALSE(c->IsPlaying());
  }
  group.SetVolume(0.5f);
  group.SetPaused(false);
  group.Stop();
  EXPECT_FALSE(group.Release());
  EXPECT_FALSE(sound.IsValid());
  EXPECT_FALSE(sound.Release());
  EXPECT_FALSE(system.PlaySound(sound, group, false).IsPlaying());
  // The file is still on disk, so only the released system can make this fail.
  EXPECT_FALSE(system.CreateSound((dir.Path() / "long.wav").string()).IsValid());
  EXPECT_FALSE(system.CreateChannelGroup().IsValid());
  system.Update();

  // The same after the system object itself is gone.
  auto owned = std::make_unique<Platform::AudioSystem>();
  ASSERT_TRUE(owned->Init(8));
  // The sound handle is a temporary that is gone after this statement, yet the channel must still
  // play: dropping a handle doesn't release its sound.
  Platform::AudioChannel orphan = owned->PlaySound(owned->CreateSound((dir.Path() / "long.wav").string()), {}, false);
  ASSERT_TRUE(orphan.IsPlaying());
  // Destroyed without a Release call, so the destructor alone has to leave the channel inert.
  owned.reset();
  orphan.SetPaused(true);
  EXPECT_FALSE(orphan.IsPlaying());
}

TEST(AudioSystemVoices, RunningOutGivesChannelsThatDoNotPlay) {
  TestSupport::TempDir dir;
  const auto path = dir.Path() / "long.wav";
  // Three seconds of audio, so that channels don't run out by themselves while they are being
  // counted.
  ASSERT_TRUE(WriteTone(path, Wav16, 1, 44100, 44100 * 3));

  struct Case {
    const char* what;
    int maxChannels;
    int attempts;
  };
  // The system's own limit, and the device's (OpenAL Soft gives far fewer voices than
  // a game may ask for).
  for (const Case& c : {Case{"system limit", 2, 5}, Case{"device limit", 2048, 600}}) {
    SCOPED_TRACE(c.what);
    Platform::AudioSystem system;
    ASSERT_TRUE(system.Init(c.maxChannels));
    Platform::AudioSound sound = system.CreateSound(path.string());
    std::vector<Platform::AudioChannel> channels;
    for (int i = 0; i < c.attempts; ++i) channels.push_back(system.PlaySound(sound, {}, false));

    int playing = 0;
    for (auto& channel : channels) playing += channel.IsPlaying() ? 1 : 0;
    EXPECT_GT(playing, 0);
    EXPECT_LT(playing, c.attempts);
    EXPECT_LE(playing, c.maxChannels);
    EXPECT_EQ(system.GetChannelsPlaying(), playing);
    // The first channel still plays and the last doesn't: when voices run out, new sounds go
    // without and don't take over a voice in use.
    EXPECT_TRUE(channels.front().IsPlaying());
    EXPECT_FALSE(channels.back().IsPlaying());
    channels.back().SetVolume(0.5f);  // a voiceless channel takes calls like any stale one

    // A stopped channel's voice goes to the next sound.
    channels.front().Stop();
    // Stopping one channel frees exactly one voice, so the first of these two sounds gets it and
    // the second finds none.
    EXPECT_TRUE(system.PlaySound(sound, {}, false).IsPlaying());
    EXPECT_FALSE(system.PlaySound(sound, {}, false).IsPlaying());
  }
}

TEST(AudioSystemWithoutDevice, ComesUpSilentWithSoundLengths) {
  TestSupport::TempDir dir;
  const auto path = dir.Path() / "tone.ogg";
  // A quarter of a second, 11025 frames, which gives the 250 ms expected below.
  ASSERT_TRUE(WriteTone(path, OggVorbis, 1, 44100, 44100 / 4));

  Platform::AudioSystem system;
  // No device has this name, but Init still succeeds; HasDevice is what tells the silent state
  // apart.
  EXPECT_TRUE(system.Init(64, "no such audio device"));
  EXPECT_TRUE(system.IsInitialised());
  EXPECT_FALSE(system.HasDevice());

  Platform::AudioSound sound = system.CreateSound(path.string());
  EXPECT_TRUE(sound.IsValid());
  EXPECT_EQ(sound.GetLengthMs(), 250u);
  Platform::AudioChannelGroup group = system.CreateChannelGroup();
  group.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(group.GetVolume(), 0.25f);

  Platform::AudioChannel channel = system.PlaySound(sound, group, true);
  channel.SetVolume(0.5f);
  channel.SetLooping(true);
  channel.SetPaused(false);
  // Without a device there is no voice to play on, so even an unpaused, looping channel doesn't
  // count as playing.
  EXPECT_FALSE(channel.IsPlaying());
  group.SetPaused(true);
  group.Stop();
  system.Update();
  // The sound and group go before the system, because their Release returns false once the system
  // is gone.
  EXPECT_TRUE(sound.Release());
  EXPECT_TRUE(group.Release());
  EXPECT_TRUE(system.Release());
}

}  // namespace
