#pragma once
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "audio/AudioClip.h"
#include "audio/AudioManager.h"
#include "object/PlayState.h"
#include "platform/TestSeams.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "utilities/Debug.h"

namespace AudioTests {

using TestSupport::Mp3;
using TestSupport::OggVorbis;
using TestSupport::PeakOf;
using TestSupport::Wav16;

// A mono 44.1 kHz sine tone written through libsndfile; false when it could not be written.
inline bool WriteTone(const std::filesystem::path& path, int format, int milliseconds, float amplitude = 0.5f) {
  return TestSupport::WriteMonoTone(path, format, milliseconds, amplitude);
}

// Runs the audio manager's frame update, then mixes the next few milliseconds of sound, until
// the condition holds or limitMs of sound have been mixed. Time here is sound time: the
// manager's output is a loopback device that moves only as these mix it (see
// Platform::RenderAudio), whatever the machine's load. Answers the last value; peak, when
// given, gets the loudest sample mixed on the way.
bool UpdateUntil(const std::function<bool()>& condition, int limitMs = 5000, float* peak = nullptr);

// Every test starts with the audio manager freshly initialised (on a loopback device in place of
// the default output), not playing and with empty log histories, and leaves the manager
// uninitialised.
class AudioFixture : public ::testing::Test {
protected:
  void SetUp() override {
    VorrelEngine::playing = false;
    if (audio->IsInitialised()) audio->Uninitialise();
    Platform::SetAudioLoopback(true);
    ASSERT_TRUE(audio->Initialise());
    VorrelEngine::Debug::ClearHistories();
  }
  void TearDown() override {
    VorrelEngine::playing = false;
    if (audio->IsInitialised()) audio->Uninitialise();
    Platform::SetAudioLoopback(false);
  }

  // A clip made from a freshly written tone.
  std::shared_ptr<VorrelEngine::AudioClip> ToneClip(const std::string& name, int milliseconds, int format = Wav16) {
    const auto path = dir.Path() / name;
    EXPECT_TRUE(WriteTone(path, format, milliseconds));
    auto clip = std::make_shared<VorrelEngine::AudioClip>(path.c_str());
    clip->name = name;
    return clip;
  }

  static std::string LastError() {
    const auto& history = VorrelEngine::Debug::GetErrorHistory();
    return history.empty() ? std::string() : history.back();
  }
  static std::string LastSystemLine() {
    const auto& history = VorrelEngine::Debug::GetSystemHistory();
    return history.empty() ? std::string() : history.back();
  }

  std::shared_ptr<VorrelEngine::AudioManager> audio = VorrelEngine::AudioManager::GetAudioManager();
  TestSupport::TempDir dir;
};

}  // namespace AudioTests
