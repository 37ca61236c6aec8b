#pragma once
#include "platform/AudioSystem.h"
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

// Calls system.Update() until the condition holds or the time runs out (polling keeps
// time-based checks steady under slow sanitizer builds). Returns the condition's last value.
bool UpdateUntil(Platform::AudioSystem& system, const std::function<bool()>& condition, int timeoutMs = 5000);

// Keeps updating the system for the given time.
void UpdateFor(Platform::AudioSystem& system, int milliseconds);


// A system on the default device (OpenAL's null output under CTest) and a folder for
// generated sounds.
class AudioFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(system.Init(64));
    ASSERT_TRUE(system.HasDevice());
  }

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
