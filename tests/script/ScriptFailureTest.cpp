/*
 * Breaks Lua scripts in different ways and checks what is logged, which objects survive and which
 * scene state is asked for. A test writes its scripts and scene into the temporary tree, plays
 * them, then reads the outcome through LuaLines, Trace, Find and the scene manager. A stop is
 * requested by the failing script but applied by a later frame, so the checks follow the frames
 * one by one. Audio is brought up around each test so that the stopping of music can be observed.
 */
#include <algorithm>

#include "ScriptFixture.h"
#include "assets/AssetManager.h"
#include "audio/AudioManager.h"
#include "object/PlayState.h"
#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"
#include "support/SoundFiles.h"
#include "time/FrameRateController.h"
#include "utilities/Debug.h"
#include "vorrelengine/SceneApi.h"

using namespace VorrelEngine;

namespace ScriptTests {
namespace {

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

long CountStarting(const Lines& lines, const std::string& start) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return StartsWith(line, start); });
}

// Audio on the null output, so stopping a playing group can be seen.
class ScriptFailure : public ScriptFixture {
protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check audio would
    // come up for a test that does not run.
    if (IsSkipped()) return;
    ASSERT_TRUE(audio->Initialise());
    audioManagerHolder = audio;
  }
  void TearDown() override {
    // Released before the audio closes, so the holder refers to the manager only while it is up.
    audioManagerHolder.reset();
    // TearDown also runs after a skipped or failed SetUp, when audio may not be up.
    if (audio->IsInitialised()) audio->Uninitialise();
    ScriptFixture::TearDown();
  }
  Platform::AudioChannel PlayTone(int type) {
    const auto path = dir.Path() / "tone.wav";
    // EXPECT is used because the fatal ASSERT forms need a function returning void. The tone lasts
    // five seconds, long enough to be still sounding unless something stops it.
    EXPECT_TRUE(TestSupport::WriteMonoTone(path, TestSupport::Wav16, 5000));
    return audio->PlaySound(audio->CreateSound(path.string()), type, false);
  }

  std::shared_ptr<AudioManager> audio = AudioManager::GetAudioManager();
};

TEST_F(ScriptFailure, AnErrorInUpdateStopsPlayOverTheNextTwoFramesAndKeepsOnlyTheEditorsObjects) {
  // breakNow is nil, and so false, until the test sets it, which lets the frame inside Play pass
  // without an error. The error call stands on the third line of the script, hence the
  // Broken.lua:3 expected below.
  WriteScript("Broken.lua",
              "Record('file')\n"
              "function Update()\n"
              "  if breakNow then error('the ship broke') end\n"
              "end\n");
  WriteScene({{"Broken", {"Broken.lua"}}});
  Play();
  // Discards the 'file' record made on loading, so that the empty trace expected at the end shows
  // the file did not run again.
  Trace();
  // Neither this object nor the next is in the scene file, so finding one after the error means it
  // was kept and not loaded anew.
  objects->Instantiate("Hidden")->SetHideFlags(HideInEditor);
  objects->Instantiate("Survivor")->SetHideFlags(DontDeleteOnLoad);
  Platform::AudioChannel music = PlayTone(BGM);
  ASSERT_TRUE(music.IsPlaying());
  // Moved off 1.0 so that its return to 1.0 by the time of the stop can be seen.
  FrameRateController::GetFrameRateController()->SetTimeScale(0.5);
  Debug::ClearHistories();
  Run("breakNow = true");

  Frame();  // frame n: the error
  const Lines errors = LuaLines();
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_TRUE(StartsWith(errors[0], "[LUA_ERROR] Resources/LuaScripts/Broken.lua:3:")) << errors[0];
  EXPECT_NE(errors[0].find("the ship broke"), std::string::npos);
  EXPECT_NE(errors[0].find("stack traceback:"), std::string::npos);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_NE(Find("Hidden"), nullptr);
  EXPECT_EQ(Find("Survivor"), nullptr) << "only 0x01 survives a script error";
  EXPECT_EQ(Find("Broken"), nullptr);
  EXPECT_TRUE(playing) << "the stop comes with the next frame";

  // The state change is the first step of Frame, so playing is already false when this frame's
  // broadcasts are due.
  Frame();  // n + 1
  EXPECT_EQ(scenes->GetCurrentState(), SceneState::Stop);
  EXPECT_FALSE(playing);
  EXPECT_DOUBLE_EQ(FrameRateController::GetFrameRateController()->GetTimeScale(), 1.0);

  Frame();  // n + 2
  EXPECT_EQ(scenes->GetCurrentState(), SceneState::Edit);
  EXPECT_FALSE(playing);
  EXPECT_NE(Find("Broken"), nullptr) << "the scene is loaded again for editing";
  EXPECT_EQ(Trace(), Lines{}) << "and no script file runs";
  // LuaLines does not clear the history, so a count still at 1 means the stop and the reload
  // logged nothing more.
  EXPECT_EQ(LuaLines().size(), 1u);
}

// Each way a script fails: one error line with the message, then play stops.
TEST_F(ScriptFailure, EveryKindOfScriptErrorLogsOneLineAndRequestsStop) {
  const struct {
    const char* name;
    const char* text;
    // Searched for anywhere in the line. TopLevel.lua sets x to nil on its first line and indexes
    // it on its second, which gives the ':2:' in its text.
    const char* message;
  } cases[] = {
      {"Syntax.lua", "function Awake(\n", "Resources/LuaScripts/Syntax.lua:"},
      {"TopLevel.lua", "local x = nil\nx.y = 1\n", "Resources/LuaScripts/TopLevel.lua:2: attempt to index"},
      {"Awake.lua", "function Awake(go)\n  go:NoSuchMember()\nend\n", "Resources/LuaScripts/Awake.lua:2:"},
      {"Start.lua", "function Start() error('no start') end\n", "no start"},
      // Kept as the engine does it: a value that is no function is called all the same.
      {"NotAFunction.lua", "Start = 5\n", "attempt to call a number value"},
  };
  std::vector<SceneObject> scene;
  for (const auto& c : cases) {
    WriteScript(c.name, c.text);
    // The load pass reaches objects the first error destroyed, so each one wakes and starts.
    scene.push_back({c.name, {c.name}});
  }
  WriteScene(scene);
  Play();
  const Lines errors = LuaLines();
  ASSERT_EQ(errors.size(), std::size(cases)) << ::testing::PrintToString(errors);
  // Pairs errors[i] with cases[i], so the table has to list the scripts in the order in which they
  // fail.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(StartsWith(errors[i], "[LUA_ERROR] ")) << errors[i];
    EXPECT_NE(errors[i].find(cases[i].message), std::string::npos) << errors[i];
  }
  // Play runs a single frame and its state change comes first, so the stop asked for by the errors
  // is still waiting.
  EXPECT_TRUE(scenes->IsRequestPending());
  EXPECT_EQ(scenes->GetRequestedState(), SceneState::Stop);
}

TEST_F(ScriptFailure, TwoScriptsWithSyntaxErrorsOnOneComponentLogOneLine) {
  WriteScript("First.lua", "this is not Lua\n");
  WriteScript("Second.lua", "neither is this\n");
  WriteScene({{"Ship", {"First.lua", "Second.lua"}}});
  Play();
  // Counts lines and names no file, so it holds whichever of the two scripts is loaded first.
  EXPECT_EQ(CountStarting(LuaLines(), "[LUA_ERROR] "), 1) << ::testing::PrintToString(LuaLines());
}

TEST_F(ScriptFailure, ObjectsKeptByTheEditorFlagRunTheirScriptsOnAfterAnError) {
  WriteScript("Fails.lua", "function Update() error('stop') end\n");
  WriteScript("Fine.lua", "function Update() Record('fine') end\n");
  WriteScene({{"First", {"Fails.lua"}}, {"Second", {"Fine.lua"}}});
  // Does the steps of Play by hand, because the hide flags have to be set after the scene is
  // loaded but before the first Update raises the error.
  LoadAssets();
  RequestPlay();
  scenes->ApplyStateChange();
  Find("First")->SetHideFlags(HideInEditor);
  Find("Second")->SetHideFlags(HideInEditor);
  BroadcastIfPlaying(&Message::Update);
  EXPECT_EQ(Trace(), Lines{"fine"}) << "an object kept by 0x01 still runs its scripts";
  EXPECT_EQ(LuaLines().size(), 1u);
}

TEST_F(ScriptFailure, AScriptMadeWithNewHasNoFileAndStopsPlayWhenWoken) {
  // An empty scene is enough: InputKeys.lua, written by SetUp, is the script asset that brings up
  // the Lua state.
  WriteScene({});
  Play();
  auto script = std::make_shared<Script>();
  auto asset = std::make_shared<LuaScript>();
  EXPECT_EQ(asset->name, "luaScript");
  EXPECT_EQ(asset->filePath, "");
  script->environments[asset->name] = {asset, {}};
  std::shared_ptr<GameObject> holder = objects->Instantiate("Holder");
  holder->AddComponent(script);  // attached while playing, so it wakes
  ASSERT_EQ(LuaLines().size(), 1u) << ::testing::PrintToString(LuaLines());
  EXPECT_TRUE(StartsWith(LuaLines()[0], "[LUA_ERROR] cannot open")) << LuaLines()[0];
  EXPECT_EQ(scenes->GetRequestedState(), SceneState::Stop);
}

}  // namespace
}  // namespace ScriptTests
