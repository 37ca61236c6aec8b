/*
 * Calls the audio functions that scripts see and measures their effect on the audio manager, its
 * channel groups and its channels. Chunks run in the process-wide Lua state while C++ reads the
 * same manager directly, so a script call is judged by what it changed and not by what it reports.
 * The script functions reach the manager through audioManagerHolder, which setup fills. One test
 * empties that holder and another shuts the manager down, to pin how the calls behave without
 * working audio.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "LuaBindTestSupport.h"
#include "audio/AudioClip.h"
#include "audio/AudioManager.h"
#include "platform/AudioChannel.h"
#include "runtime/ServiceHolders.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "utilities/Debug.h"
#include "vorrelengine/AudioApi.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

// The values serve as indices into the four-element array of PlayInEveryGroup and as bit positions
// in the stop and pause masks, so they must stay distinct and within 0 to 3.
constexpr int kTypes[] = {SFX, BGM, GLOBAL, VOICE};

// The process's state, as scripts reach it, with the audio manager freshly initialised on the
// null output in its holder and a quarter-second tone in the global "clip".
class AudioScripts : public ::testing::Test {
protected:
  void SetUp() override {
    // The manager outlives a test, so one left running is shut down first; the tests count on the
    // levels of a fresh start, such as a volume of 0.5.
    if (audio->IsInitialised()) audio->Uninitialise();
    ASSERT_TRUE(audio->Initialise());
    audioManagerHolder = audio;
    const auto path = dir.Path() / "tone.wav";
    ASSERT_TRUE(TestSupport::WriteMonoTone(path, TestSupport::Wav16, 250));
    clip = std::make_shared<AudioClip>(path.c_str());
    // PlayAudioOnce plays nothing for a clip without a sound, so a failed load has to stop the
    // test here instead of surfacing later as a wrong channel count.
    ASSERT_TRUE(clip->HasSound());
    lua.Set("clip", clip);
  }
  void TearDown() override {
    // The Lua state is shared by the process; clearing the global and collecting makes it let go
    // of the clip instead of carrying it into later tests.
    lua.RunString("clip = nil");
    lua.CollectGarbage();
    audioManagerHolder.reset();
    if (audio->IsInitialised()) audio->Uninitialise();
  }
  void Run(const std::string& chunk) { EXPECT_EQ(ErrorOf(lua, chunk), "") << chunk; }
  float GroupVolume(int type) { return audio->GetChannelGroup(type).GetVolume(); }

  // A looping sound in every group, so only a stop ends one.
  std::array<Platform::AudioChannel, 4> PlayInEveryGroup() {
    std::array<Platform::AudioChannel, 4> channels;
    for (int type : kTypes) {
      channels[type] = audio->PlaySound(clip->GetSound(), type, false);
      channels[type].SetLooping(true);
    }
    return channels;
  }

  Scripting::LuaState& lua = LuaBindTest::ProcessState();
  std::shared_ptr<AudioManager> audio = AudioManager::GetAudioManager();
  std::shared_ptr<AudioClip> clip;
  TestSupport::TempDir dir;
};

// Muted means a volume of exactly 0. The level before muting is not remembered: 0.5 goes to 0, and
// the next toggle goes to 1.
TEST_F(AudioScripts, TogglesGoFromZeroToOneAndFromAnythingElseToZero) {
  const struct {
    const char* toggle;
    const char* muted;
    int type;
  } cases[] = {
      {"ToggleSFX", "GetSFXMuteState", SFX},
      {"ToggleBGM", "GetBGMMuteState", BGM},
      {"ToggleGlobal", "GetGlobalMuteState", GLOBAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toggle);
    const std::string toggle = std::string(c.toggle) + "()";
    const std::string muted = std::string(c.muted) + "()";
    EXPECT_EQ(audio->GetVolume(c.type), 0.5f);
    EXPECT_FALSE(Eval<bool>(lua, muted));
    Run(toggle);
    EXPECT_EQ(audio->GetVolume(c.type), 0.0f);
    EXPECT_TRUE(Eval<bool>(lua, muted));
    Run(toggle);
    EXPECT_EQ(audio->GetVolume(c.type), 1.0f) << "not back to 0.5";
    EXPECT_FALSE(Eval<bool>(lua, muted));
  }
  // The groups follow: global 1, sfx 1, bgm 1, voice still 0.5.
  EXPECT_EQ(GroupVolume(SFX), 1.0f);
  EXPECT_EQ(GroupVolume(BGM), 1.0f);
  // VOICE has no toggle, so its own volume is still 0.5, and with GLOBAL at 1 its group carries
  // 0.75 of that, 0.375.
  EXPECT_EQ(GroupVolume(VOICE), 0.5f * 0.75f);
  EXPECT_EQ(GroupVolume(GLOBAL), 1.0f);
  // Two toggles left GLOBAL at 1, so a third takes it to 0. As a factor of the other groups it
  // silences them too, even VOICE, which scripts cannot toggle.
  Run("ToggleGlobal()");
  for (int type : kTypes) EXPECT_EQ(GroupVolume(type), 0.0f) << type;
  EXPECT_EQ(Eval<std::string>(lua, "type(ToggleVoice)"), "nil");
}

TEST_F(AudioScripts, PlayAudioOnceSetsTheChannelInsideAGroupThatAlreadyHasTheFactors) {
  Run("PlayAudioOnce(clip, 1)");
  EXPECT_EQ(audio->GetChannelsPlaying(), 1);
  // select('#', ...) counts the returned values, so it tells returning nothing from returning nil.
  EXPECT_EQ(Eval<int>(lua, "select('#', PlayAudioOnce(clip, 1))"), 0) << "scripts get nothing back";

  // The sfx and global levels count twice, once on the channel and once on its group. In the first
  // row the channel gets 1 * 0.5 * 0.5 = 0.25, the group has 0.25 as well, and the audible volume
  // is 0.0625.
  const struct {
    float volume, sfx, global, channel;
  } cases[] = {
      {1.0f, 0.5f, 0.5f, 0.25f},
      {0.5f, 0.5f, 0.5f, 0.125f},
      {1.0f, 1.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    audio->SetVolume(SFX, c.sfx);
    audio->SetVolume(GLOBAL, c.global);
    Platform::AudioChannel channel = PlayAudioOnce(clip, c.volume);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_FALSE(channel.GetPaused());
    EXPECT_FALSE(channel.GetLooping()) << "ends with its clip";
    EXPECT_EQ(channel.GetVolume(), c.channel);
    EXPECT_EQ(GroupVolume(SFX), c.sfx * c.global);
    EXPECT_FLOAT_EQ(channel.GetAudibleVolume(), c.channel * c.sfx * c.global);
  }
  Run("StopSFX()");
  EXPECT_EQ(audio->GetChannelsPlaying(), 0) << "every one played in the SFX group";
}

// A clip whose file is missing, a nil clip and a manager that is down all end quietly: no script
// error, and in C++ a channel that is not playing.
TEST_F(AudioScripts, PlayAudioOnceWithoutASoundPlaysNothing) {
  lua.Set("unloaded", std::make_shared<AudioClip>((dir.Path() / "missing.wav").c_str()));
  Run("PlayAudioOnce(unloaded, 1)");
  Run("PlayAudioOnce(nil, 1)");
  EXPECT_EQ(audio->GetChannelsPlaying(), 0);
  lua.RunString("unloaded = nil");
  // The holder still points to the manager here, so this is the case of a manager that is present
  // but down.
  audio->Uninitialise();
  Run("PlayAudioOnce(clip, 1)");
  EXPECT_FALSE(PlayAudioOnce(clip, 1).IsPlaying()) << "audio is down";
}

TEST_F(AudioScripts, StopPauseAndResumeActOnTheirGroupsAndNeverOnGlobal) {
  // GLOBAL gets no bit because none of these calls may touch it; its zero bit makes the checks
  // below expect it unchanged.
  constexpr unsigned S = 1u << SFX, B = 1u << BGM, V = 1u << VOICE;
  const struct {
    const char* call;
    unsigned stopped, paused, resumed;
  } cases[] = {
      {"StopAllSounds", S | B | V, 0, 0},
      {"StopBGM", B, 0, 0},
      {"StopSFX", S, 0, 0},
      {"StopVoice", V, 0, 0},
      {"PauseAllSounds", 0, S | B | V, 0},
      {"PauseAllButBGM", 0, S | V, 0},
      {"ResumeAllSounds", 0, 0, S | B | V},
      {"ResumeAllButBGM", 0, 0, S | V},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const bool resuming = c.resumed != 0;
    // Resume rows begin with the groups paused and the other rows with them running, so that the
    // call has something to change.
    for (int type : kTypes) audio->GetChannelGroup(type).SetPaused(resuming);
    auto channels = PlayInEveryGroup();
    Run(std::string(c.call) + "()");
    for (int type : kTypes) {
      const unsigned bit = 1u << type;
      SCOPED_TRACE(type);
      EXPECT_EQ(channels[type].IsPlaying(), (c.stopped & bit) == 0);
      // A group ends paused if the call paused it, or if it began paused and the call did not
      // resume it. For ResumeAllButBGM that leaves BGM and GLOBAL paused.
      const bool paused = (c.paused & bit) != 0 || (resuming && (c.resumed & bit) == 0);
      EXPECT_EQ(audio->GetChannelGroup(type).GetPaused(), paused);
    }
    // Looping sounds do not end by themselves, so a row stops its own four before the next row
    // starts four more.
    for (int type : kTypes) {
      channels[type].Stop();
      audio->GetChannelGroup(type).SetPaused(false);
    }
  }
}

TEST_F(AudioScripts, WithoutTheAudioManagerNothingChangesAndNothingIsMuted) {
  // With a manager in the holder, BGM at 0 would read as muted, so the false answers below can
  // only come from the empty holder.
  audio->SetVolume(BGM, 0.0f);
  auto channels = PlayInEveryGroup();
  // Only the holder lets go. The fixture's own pointer keeps the manager alive, so its volumes and
  // channels can still be read.
  audioManagerHolder.reset();
  Run("ToggleSFX() ToggleBGM() ToggleGlobal() PlayAudioOnce(clip, 1)");
  Run("StopAllSounds() StopBGM() StopSFX() StopVoice() PauseAllSounds() PauseAllButBGM()");
  Run("ResumeAllSounds() ResumeAllButBGM()");
  EXPECT_FALSE(Eval<bool>(lua, "GetSFXMuteState() or GetBGMMuteState() or GetGlobalMuteState()"));
  EXPECT_EQ(audio->GetVolume(SFX), 0.5f);
  EXPECT_EQ(audio->GetVolume(BGM), 0.0f);
  EXPECT_EQ(audio->GetVolume(GLOBAL), 0.5f);
  // These are the four looping sounds: none was stopped, and the script's PlayAudioOnce added no
  // fifth.
  EXPECT_EQ(audio->GetChannelsPlaying(), 4);
  for (int type : kTypes) EXPECT_TRUE(channels[type].IsPlaying()) << type;
  EXPECT_FALSE(PlayAudioOnce(clip, 1).IsPlaying());
}

}  // namespace
