#include "AudioTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace AudioTest;

namespace {

// OpenAL Soft reads its driver choice and configuration once per process, at the first
// device opened, so each rendering runs in a fresh child process (a re-executed copy of
// this program) that points it at the wave writer before any audio call.
// Exits with 0 when the written file's loudness matches what was asked for.
[[noreturn]] void RenderThroughWaveWriter(float groupVolume, bool expectSound) {
  int status = 1;
  {
    TestSupport::TempDir dir;
    const auto output = dir.Path() / "output.wav";
    const auto config = dir.Write("alsoft.conf", "[general]\ndrivers = wave\n[wave]\nfile = " + output.string() + "\n");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    const auto tone = dir.Path() / "tone.ogg";
    if (!WriteTone(tone, OggVorbis, 1, 44100, 44100 / 5, 0.5f)) {
      std::fprintf(stderr, "could not write the tone\n");
      std::exit(2);
    }
    {
      Platform::AudioSystem system;
      system.Init(16);
      if (!system.HasDevice()) {
        std::fprintf(stderr, "the wave writer did not open\n");
        std::exit(3);
      }
      Platform::AudioChannelGroup group = system.CreateChannelGroup();
      group.SetVolume(groupVolume);
      Platform::AudioChannel channel = system.PlaySound(system.CreateSound(tone.string()), group, true);
      channel.SetPaused(false);
      if (!UpdateUntil(system, [&] { return !channel.IsPlaying(); })) {
        std::fprintf(stderr, "the sound never ended\n");
        std::exit(4);
      }
    }  // closing the device completes the file

    const float peak = PeakOf(output);
    std::fprintf(stderr, "peak %f\n", peak);
    if (peak < 0.0f) {
      status = 5;
    } else if (expectSound) {
      status = peak > 0.1f ? 0 : 6;
    } else {
      status = peak == 0.0f ? 0 : 7;
    }
  }
  std::exit(status);
}

TEST(AudioWaveOutput, PlayedSoundReachesTheOutputAtItsGroupVolume) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RenderThroughWaveWriter(1.0f, true), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(RenderThroughWaveWriter(0.0f, false), ::testing::ExitedWithCode(0), "");
}

}  // namespace
