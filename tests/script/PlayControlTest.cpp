/*
 * Checks the free functions that control play (loading, playing, pausing, stepping, saving,
 * stopping and quitting) by what they leave in the scene manager and do to the audio groups. A
 * call only records a requested state, and ApplyStateChange carries it out later, so tests either
 * read the pending request or run frames until it takes effect. Some effects happen at once even
 * when the request is dropped: the scene index is stored and the audio groups are paused or
 * stopped. Those audio effects go through audioManagerHolder, which the fixture fills once the
 * audio manager is initialised.
 */
#include <filesystem>
#include <functional>

#include "ScriptFixture.h"
#include "audio/AudioManager.h"
#include "object/PlayState.h"
#include "scene/Scene.h"
#include "scripting/LuaBindManager.h"
#include "support/SoundFiles.h"
#include "vorrelengine/SceneApi.h"

using namespace VorrelEngine;

namespace ScriptTests {
namespace {

// Scenes of build index 1 to 3, one object each, and audio on the null output.
class PlayControl : public ScriptFixture {
protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // before it touches scenes or sound.
    if (IsSkipped()) return;
    for (int index : {1, 2, 3}) {
      WriteScene({{"Object" + std::to_string(index), {}}}, index, "Level" + std::to_string(index) + ".json");
    }
    LoadAssets();
    ASSERT_TRUE(audio->Initialise());
    audioManagerHolder = audio;
  }
  // GoogleTest runs TearDown even after a skipped or failed SetUp, so the audio manager may never
  // have been initialised; hence the check.
  void TearDown() override {
    audioManagerHolder.reset();
    if (audio->IsInitialised()) audio->Uninitialise();
    ScriptFixture::TearDown();
  }
  // A long tone playing in the group of the type.
  Platform::AudioChannel PlayTone(int type) {
    const auto path = dir.Path() / "tone.wav";
    EXPECT_TRUE(TestSupport::WriteMonoTone(path, TestSupport::Wav16, 5000));
    return audio->PlaySound(audio->CreateSound(path.string()), type, false);
  }
  bool Paused(int type) const { return audio->GetChannelGroup(type).GetPaused(); }

  std::shared_ptr<AudioManager> audio = AudioManager::GetAudioManager();
};

// The second LoadScene finds a request pending and is dropped as a request, but it still
// overwrites the stored index. One ChangeScene therefore runs with index 3, and Level2.json is
// passed over.
TEST_F(PlayControl, TwoSceneLoadsInOneFrameLoadTheSecondIndex) {
  RequestPlay();
  Frame();
  Run("LoadScene(2)\nLoadScene(3)");
  Frame();  // the change
  Frame();  // the load
  EXPECT_EQ(scenes->GetCurrentScene()->name, "Level3.json");
  EXPECT_NE(Find("Object3"), nullptr);
}

TEST_F(PlayControl, QuitAfterASceneLoadInTheSameFrameQuits) {
  RequestPlay();
  Frame();
  Run("LoadScene(2)\nQuit()");
  EXPECT_FALSE(scenes->ApplyStateChange()) << "the frame loop ends";
}

TEST_F(PlayControl, TheCurrentSceneIsTheSceneManagers) {
  RequestPlay();
  Frame();
  GetLuaState()->Set("expected", scenes->GetCurrentScene());
  // Clearing the global at the end keeps the Lua state from holding on to the scene after the
  // test.
  Run("same = GetCurrentScene() == expected and GetCurrentScene().name == 'Level1.json'\nexpected = nil");
  EXPECT_TRUE(GetLuaState()->Get<bool>("same"));
  EXPECT_EQ(GetCurrentScene(), scenes->GetCurrentScene());
}

// One row of the table below: the call to make, the state it must record, and the value of the
// playing flag to set before the call.
struct Request {
  const char* name;
  std::function<void()> call;
  SceneState state;
  bool whilePlaying = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a parameter,
// not its raw bytes.
void PrintTo(const Request& request, std::ostream* os) { *os << request.name; }

class PlayRequests : public PlayControl, public ::testing::WithParamInterface<Request> {};

// Each is recorded when nothing is pending; once one is, every other is dropped but Quit.
TEST_P(PlayRequests, AreRecordedUnlessARequestIsPending) {
  const Request& request = GetParam();
  playing = request.whilePlaying;
  request.call();
  EXPECT_TRUE(scenes->IsRequestPending());
  EXPECT_EQ(scenes->GetRequestedState(), request.state);

  // Every call in the list would record a state of its own if nothing were pending, so an
  // unchanged state after each shows that it was dropped.
  for (const auto& dropped : std::vector<std::function<void()>>{
           [] { Restart(); }, [] { RequestPlay(); }, [] { StepFrame(); }, [] { SaveScene(); }, [] { StopPlay(); },
           [] { TogglePlayPause(); }, [] { LoadScene(3); }}) {
    dropped();
    EXPECT_EQ(scenes->GetRequestedState(), request.state);
  }
  Quit();
  EXPECT_EQ(scenes->GetRequestedState(), SceneState::Quit) << "Quit replaces what is pending";
}

// TogglePlayPause has two rows because its request depends on the playing flag: Play when it is
// false, Pause when it is true. The row names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Each, PlayRequests,
    ::testing::Values(Request{"Restart", [] { Restart(); }, SceneState::Restart},
                      Request{"RequestPlay", [] { RequestPlay(); }, SceneState::Play},
                      Request{"StepFrame", [] { StepFrame(); }, SceneState::Step},
                      Request{"SaveScene", [] { SaveScene(); }, SceneState::Save},
                      Request{"StopPlay", [] { StopPlay(); }, SceneState::Stop},
                      Request{"TogglePlayPauseInEdit", [] { TogglePlayPause(); }, SceneState::Play},
                      Request{"TogglePlayPauseWhilePlaying", [] { TogglePlayPause(); }, SceneState::Pause, true},
                      Request{"LoadScene", [] { LoadScene(2); }, SceneState::ChangeScene},
                      Request{"Quit", [] { Quit(); }, SceneState::Quit}),
    [](const ::testing::TestParamInfo<Request>& info) { return std::string(info.param.name); });

TEST_F(PlayControl, ASceneLoadKeepsItsIndexEvenWhenItsRequestIsDropped) {
  RequestPlay();
  LoadScene(3);
  EXPECT_EQ(scenes->GetRequestedState(), SceneState::Play);
  EXPECT_EQ(scenes->GetRequestedIndex(), 3);
}

// The pending Edit request blocks the toggle's own request, which leaves the audio effect to be
// seen alone. As no state change is applied here, the test flips the playing flag by hand: true
// makes the toggle pause the groups, false makes it resume them.
TEST_F(PlayControl, TogglingPausesOrResumesTheThreeGroupsEvenWhenItsRequestIsDropped) {
  scenes->RequestState(SceneState::Edit);  // pending
  playing = true;
  TogglePlayPause();
  EXPECT_TRUE(Paused(SFX) && Paused(BGM) && Paused(VOICE));
  EXPECT_FALSE(Paused(GLOBAL));
  playing = false;
  TogglePlayPause();
  EXPECT_FALSE(Paused(SFX) || Paused(BGM) || Paused(VOICE));
  EXPECT_EQ(scenes->GetRequestedState(), SceneState::Edit) << "nothing was requested";
}

TEST_F(PlayControl, StoppingStopsTheThreeGroupsFirst) {
  scenes->RequestState(SceneState::Edit);  // pending, so the stop itself is dropped
  Platform::AudioChannel music = PlayTone(BGM);
  Platform::AudioChannel effect = PlayTone(SFX);
  Platform::AudioChannel ambience = PlayTone(GLOBAL);
  // Without this check a tone that never started would pass for one that was stopped.
  ASSERT_TRUE(music.IsPlaying() && effect.IsPlaying() && ambience.IsPlaying());
  StopPlay();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(ambience.IsPlaying()) << "the global group is left alone";
  EXPECT_EQ(scenes->GetRequestedState(), SceneState::Edit);
}

TEST_F(PlayControl, WithoutTheAudioHolderTheGroupsAreLeftAloneAndTheRequestsStillMade) {
  // Only the holder is emptied; the fixture's own pointer keeps the audio manager alive, so
  // PlayTone still works.
  audioManagerHolder.reset();
  Platform::AudioChannel music = PlayTone(BGM);
  TogglePlayPause();
  EXPECT_FALSE(Paused(BGM));
  EXPECT_EQ(scenes->GetRequestedState(), SceneState::Play);
  // Carries out the pending Play request; while it was pending, the Stop request below would be
  // dropped.
  scenes->ApplyStateChange();
  StopPlay();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(scenes->GetRequestedState(), SceneState::Stop);
}

TEST_F(PlayControl, SceneCountAndNewScenesGoThroughTheSceneManager) {
  EXPECT_EQ(GetSceneCount(), 4u) << "Default and the three files";
  NewScene(5);
  EXPECT_EQ(GetSceneCount(), 5u);
  EXPECT_EQ(scenes->GetSceneCount(), 5u);
  // The path is relative, so the check depends on the working directory of the process.
  EXPECT_TRUE(std::filesystem::exists("Resources/Scene/5Scene.json"));
  EXPECT_EQ(scenes->GetRequestedIndex(), 5);
  EXPECT_EQ(scenes->GetRequestedState(), SceneState::ChangeScene);
}

TEST_F(PlayControl, ObjectsAreMadeByNameOnlyWhileTheObjectManagersHolderIsFilled) {
  std::shared_ptr<GameObject> made = CreateGameObjectByName("Made");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "Made");
  EXPECT_EQ(Find("Made"), made);

  gameObjectManagerHolder.reset();
  EXPECT_EQ(CreateGameObjectByName("Orphan"), nullptr);
  EXPECT_EQ(Find("Orphan"), nullptr);
}

// Counts the LateUpdate it receives.
class LateCounter : public Script {
public:
  // Overrides the Script callback directly, so the count needs no Lua file.
  void LateUpdate() override { ++count; }
  int count = 0;
};

TEST_F(PlayControl, BroadcastsOnlyWhilePlaying) {
  auto counter = std::make_shared<LateCounter>();
  objects->Instantiate("Counted")->AddComponent(std::static_pointer_cast<Component>(counter));
  BroadcastIfPlaying(&Message::LateUpdate);
  EXPECT_EQ(counter->count, 0);
  playing = true;
  // The count ends at 1 and not 2, so the earlier broadcast was dropped, not held back until play
  // began.
  BroadcastIfPlaying(&Message::LateUpdate);
  EXPECT_EQ(counter->count, 1);
}

}  // namespace
}  // namespace ScriptTests
