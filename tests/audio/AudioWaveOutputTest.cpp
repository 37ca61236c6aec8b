#include "AudioTestSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "audio/AudioSource.h"
#include "platform/AudioSystem.h"

using namespace VorrelEngine;
using namespace AudioTests;

namespace {

// OpenAL Soft reads its driver choice once per process, at the first device opened, so the
// renderings run in a fresh child process (a re-executed copy of this program) that points it
// at the wave writer before any audio call. Each device opened afterwards rewrites the file.
class WaveWriter {
public:
  WaveWriter() {
    const auto config = dir.Write("alsoft.conf", "[general]\ndrivers = wave\n[wave]\nfile = " + output.string() + "\n");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    if (!WriteTone(tone, OggVorbis, 200, 0.5f)) Fail(2, "could not write the tone");
  }

  [[noreturn]] static void Fail(int status, const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::exit(status);
  }

  // The tone on a bare channel at full volume: the output's own level for it, pan law and all.
  float RenderReference() {
    {
      Platform::AudioSystem system;
      system.Init(16);
      if (!system.HasDevice()) Fail(3, "the wave writer did not open");
      Platform::AudioChannel channel = system.PlaySound(system.CreateSound(tone.string()), {}, false);
      const auto deadline = Platform::ClockNanoseconds() + 5'000'000'000;
      while (channel.IsPlaying() && Platform::ClockNanoseconds() < deadline) system.Update();
      if (channel.IsPlaying()) Fail(4, "the reference never ended");
    }  // closing the device completes the file
    return PeakOf(output);
  }

  // The tone as a clip played by a source with the given volume on the sound-effect group.
  float RenderThroughSource(float sourceVolume) {
    auto audio = AudioManager::GetAudioManager();
    audio->Initialise();
    {
      AudioSource source;
      source.SetClip(std::make_shared<AudioClip>(tone.c_str()));
      source.volume = sourceVolume;
      source.PlayClip(SFX);
      if (!source.GetChannel()) Fail(5, "the source holds no channel");
      const bool ended = UpdateUntil([&] {
        source.Update();
        return source.GetChannel() == nullptr;
      });
      if (!ended) Fail(6, "the sound never ended");
    }
    audio->Uninitialise();
    return PeakOf(output);
  }

  TestSupport::TempDir dir;
  std::filesystem::path output = dir.Path() / "output.wav";
  std::filesystem::path tone = dir.Path() / "tone.ogg";
};

// Exits with 0 when the source's output peaks at the reference times the sound-effect group's
// default volume (0.5 x 0.5) times the source's volume.
[[noreturn]] void CompareWithReference(float sourceVolume) {
  WaveWriter writer;
  const float reference = writer.RenderReference();
  const float peak = writer.RenderThroughSource(sourceVolume);
  const float expected = reference * 0.25f * sourceVolume;
  std::fprintf(stderr, "reference %f, peak %f, expected %f\n", reference, peak, expected);
  if (reference < 0.1f) WaveWriter::Fail(7, "the reference is silent");
  if (expected == 0.0f) std::exit(peak == 0.0f ? 0 : 8);
  std::exit(std::fabs(peak - expected) <= 0.05f * expected ? 0 : 9);
}

TEST(AudioWaveOutput, AClipPlayedThroughASourceReachesTheOutputAtItsVolume) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (float volume : {1.0f, 2.0f, 0.0f}) {
    SCOPED_TRACE(volume);
    EXPECT_EXIT(CompareWithReference(volume), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
