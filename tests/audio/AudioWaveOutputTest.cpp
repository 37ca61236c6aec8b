#include "AudioTestSupport.h"

#include <algorithm>

#include "audio/AudioSource.h"
#include "platform/AudioSystem.h"

using namespace VorrelEngine;
using namespace AudioTests;

namespace {

// What the output mixes, read back sample by sample: the fixture's manager and the reference's
// bare system both play on loopback devices.
class AudioWaveOutput : public AudioFixture {
protected:
  // The tone on a bare channel at full volume, on a system of its own while the manager's
  // output stays silent: the output's own level for it, pan law and all. -1 if it never ends.
  float RenderReference() {
    Platform::AudioSystem system;
    system.Init(16);
    if (!system.HasDevice()) return -1.0f;
    Platform::AudioChannel channel = system.PlaySound(system.CreateSound(tone.string()), {}, false);
    float peak = 0.0f;
    for (int mixed = 0; channel.IsPlaying() && mixed < 5000; mixed += 10) {
      peak = std::max(peak, Platform::RenderAudio(10));
      system.Update();
    }
    return channel.IsPlaying() ? -1.0f : peak;
  }

  std::filesystem::path tone = dir.Path() / "tone.ogg";
};

// The source's output peaks at the reference times the sound-effect group's default volume
// (0.5 x 0.5) times the source's volume.
TEST_F(AudioWaveOutput, AClipPlayedThroughASourceReachesTheOutputAtItsVolume) {
  ASSERT_TRUE(WriteTone(tone, OggVorbis, 200, 0.5f));
  const float reference = RenderReference();
  ASSERT_GT(reference, 0.1f) << "the reference is silent or never ended";
  for (float volume : {1.0f, 2.0f, 0.0f}) {
    SCOPED_TRACE(volume);
    AudioSource source;
    source.SetClip(std::make_shared<AudioClip>(tone.c_str()));
    source.volume = volume;
    source.PlayClip(SFX);
    ASSERT_NE(source.GetChannel(), nullptr);
    float peak = -1.0f;
    ASSERT_TRUE(UpdateUntil(
        [&] {
          source.Update();
          return source.GetChannel() == nullptr;
        },
        5000, &peak))
        << "the sound never ended";
    const float expected = reference * 0.25f * volume;
    if (expected == 0.0f) {
      EXPECT_EQ(peak, 0.0f);
    } else {
      EXPECT_NEAR(peak, expected, 0.05f * expected);
    }
  }
}

}  // namespace
