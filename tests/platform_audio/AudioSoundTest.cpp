/*
 * Checks that sound files decode to the right length, that unreadable files give an inert sound,
 * and that releasing a sound ends its channels. The length test runs once per format in the table,
 * writing its own tone file, loading it and playing it. The other tests follow a dead sound's
 * handle through the channels made from it, none of which may play.
 */
#include "AudioTestSupport.h"

#include <fstream>

using namespace AudioTest;

namespace {

// One file to write and the length it must report. The length is frames * 1000 / sampleRate
// whatever the channel count: 72000 stereo frames at 48000 Hz give 1500 ms.
struct LengthCase {
  const char* file;
  int format;
  int channels;
  int sampleRate;
  int frames;
  std::uint32_t expectedMs;
  std::uint32_t toleranceMs;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LengthCase. Failures then name the file instead of dumping the struct's bytes.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.file; }

class SoundLength : public AudioFixture, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SoundLength, IsTheDecodedLengthInMilliseconds) {
  const LengthCase& c = GetParam();

  const auto path = dir.Path() / c.file;
  ASSERT_TRUE(WriteTone(path, c.format, c.channels, c.sampleRate, c.frames));

  Platform::AudioSound sound = system.CreateSound(path.string());
  ASSERT_TRUE(sound.IsValid());
  // A tolerance of 0 demands the exact millisecond; only the MP3 row allows any slack.
  EXPECT_NEAR(sound.GetLengthMs(), c.expectedMs, c.toleranceMs);

  // A decoded sound plays.
  Platform::AudioChannel channel = system.PlaySound(sound, {}, false);
  EXPECT_TRUE(channel.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundLength,
                         ::testing::Values(LengthCase{"mono.wav", Wav16, 1, 44100, 2205, 50, 0},
                                           LengthCase{"stereo.wav", Wav16, 2, 48000, 72000, 1500, 0},
                                           LengthCase{"tone.ogg", OggVorbis, 1, 44100, 11025, 250, 0},
                                           LengthCase{"stereo.ogg", OggVorbis, 2, 22050, 22050, 1000, 0},
                                           // More than two channels fold down to one.
                                           LengthCase{"quad.wav", Wav16, 4, 44100, 4410, 100, 0},
                                           // Encoders pad MP3 to whole frames; gapless decoding trims
                                           // the padding, a little slack covers other encoders.
                                           LengthCase{"tone.mp3", Mp3, 1, 44100, 17640, 400, 5}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "mono.wav" becomes "mono_wav". They must also be unique, so two rows
                           // can't share a file name.
                           std::string name = info.param.file;
                           for (char& ch : name)
                             if (ch == '.') ch = '_';
                           return name;
                         });

class AudioSoundTest : public AudioFixture {};

TEST_F(AudioSoundTest, UnreadableFileGivesNoSoundAndPlaysNothing) {
  // A file that exists and has an audio extension but no audio in it, next to a path that was
  // never written.
  const auto garbage = dir.Write("noise.ogg", "this is not audio");
  for (const auto& path : {dir.Path() / "missing.wav", garbage}) {
    SCOPED_TRACE(path.string());
    Platform::AudioSound sound = system.CreateSound(path.string());
    EXPECT_FALSE(sound.IsValid());
    EXPECT_EQ(sound.GetLengthMs(), 0u);
    EXPECT_FALSE(sound.Release());
    // Playing an invalid sound still returns a channel object that takes calls. It starts paused
    // so that the SetPaused(false) below can show that resuming doesn't start it either.
    Platform::AudioChannel channel = system.PlaySound(sound, system.CreateChannelGroup(), true);
    EXPECT_FALSE(channel.IsPlaying());
    channel.SetPaused(false);
    EXPECT_FALSE(channel.IsPlaying());
  }
  EXPECT_EQ(system.GetChannelsPlaying(), 0);
}

// One channel runs and one is paused, as both must end with their sound. The channel on the other
// sound shows that nothing else is stopped.
TEST_F(AudioSoundTest, ReleasingASoundStopsItsChannelsAndLeavesTheHandlesInert) {
  Platform::AudioSound sound = LoadTone("long.wav", 2000);
  Platform::AudioSound other = LoadTone("other.wav", 2000);
  Platform::AudioChannel first = system.PlaySound(sound, {}, false);
  Platform::AudioChannel paused = system.PlaySound(sound, {}, true);
  Platform::AudioChannel unrelated = system.PlaySound(other, {}, false);
  ASSERT_TRUE(first.IsPlaying() && paused.IsPlaying() && unrelated.IsPlaying());

  EXPECT_TRUE(sound.Release());
  EXPECT_FALSE(sound.IsValid());
  EXPECT_EQ(sound.GetLengthMs(), 0u);
  // Only the first release succeeds; the handle is stale afterwards and answers like one that
  // never loaded.
  EXPECT_FALSE(sound.Release());
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_FALSE(paused.IsPlaying());
  EXPECT_TRUE(unrelated.IsPlaying());

  // Nothing wakes a channel of a released sound, and it cannot be played again.
  paused.SetPaused(false);
  paused.SetVolume(1.0f);
  EXPECT_FALSE(paused.IsPlaying());
  EXPECT_FALSE(system.PlaySound(sound, {}, false).IsPlaying());
}

}  // namespace
