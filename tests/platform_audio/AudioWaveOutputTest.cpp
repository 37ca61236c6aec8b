#include "AudioTestSupport.h"

using namespace AudioTest;

namespace {

class AudioWaveOutput : public AudioFixture {};

// What the device mixes, read back sample by sample: a group at full volume is heard, a
// silenced one is not.
TEST_F(AudioWaveOutput, PlayedSoundReachesTheOutputAtItsGroupVolume) {
  const auto tone = dir.Path() / "tone.ogg";
  ASSERT_TRUE(WriteTone(tone, OggVorbis, 1, 44100, 44100 / 5, 0.5f));
  Platform::AudioSound sound = system.CreateSound(tone.string());
  struct Case {
    float groupVolume;
    bool heard;
  };
  for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.groupVolume);
    Platform::AudioChannelGroup group = system.CreateChannelGroup();
    group.SetVolume(c.groupVolume);
    Platform::AudioChannel channel = system.PlaySound(sound, group, true);
    channel.SetPaused(false);
    float peak = -1.0f;
    ASSERT_TRUE(UpdateUntil(system, [&] { return !channel.IsPlaying(); }, 5000, &peak)) << "the sound never ended";
    if (c.heard) {
      EXPECT_GT(peak, 0.1f);
    } else {
      EXPECT_EQ(peak, 0.0f);
    }
  }
}

}  // namespace
