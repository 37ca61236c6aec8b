#pragma once
#include "platform/AudioSystem.h"
#include "platform/TestSeams.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <functional>
#include <string>

namespace AudioTest {

using TestSupport::Mp3;
using TestSupport::OggVorbis;
using TestSupport::PeakOf;
using TestSupport::Wav16;
using TestSupport::WriteTone;

// Time here is sound time: the fixture's system mixes on a loopback device, and nothing moves
// until these mix the next stretch (see Platform::RenderAudio), whatever the machine's load.

// Calls system.Update(), then mixes the next few milliseconds, until the condition holds or
// limitMs of sound have been mixed. Returns the condition's last value; peak, when given, gets
// the loudest sample mixed on the way.
bool UpdateUntil(Platform::AudioSystem& system, const std::function<bool()>& condition, int limitMs = 5000,
                 float* peak = nullptr);

// Mixes the given stretch of sound, updating the system between steps.
void UpdateFor(Platform::AudioSystem& system, int milliseconds);


// A system on a loopback device in place of the default output, and a folder for generated
// sounds.
class AudioFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Platform::SetAudioLoopback(true);
    ASSERT_TRUE(system.Init(64));
    ASSERT_TRUE(system.HasDevice());
  }
  void TearDown() override { Platform::SetAudioLoopback(false); }

  // A mono 44.1 kHz WAV tone of the given length.
  Platform::AudioSound LoadTone(const std::string& name, int milliseconds) {
    const auto path = dir.Path() / name;
    EXPECT_TRUE(WriteTone(path, Wav16, 1, 44100, 44100 * milliseconds / 1000));
    return system.CreateSound(path.string());
  }

  TestSupport::TempDir dir;
  Platform::AudioSystem system;
};

}  // namespace AudioTest
