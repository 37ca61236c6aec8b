/*
 * Loads dialogue components from scene files and checks their lines both directly in C++ and
 * through Lua. Load writes a scene, scans the assets and plays the scene, in that order, so the
 * clip and the scene file must exist before the scan. Lua makes one script state on first use, and
 * Eval brings a script's global back as a C++ value. The audio manager is shared by the process,
 * so each test starts it on the null output and shuts it down again.
 */
#include <filesystem>
#include <string>

#include "SceneFixture.h"
#include "audio/AudioManager.h"
#include "dialogue/Dialogue.h"
#include "platform/TestSeams.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"
#include "support/SoundFiles.h"

using namespace VorrelEngine;

namespace SceneTests {
namespace {

// A scene whose "Talker" has two lines, the first voiced by a generated 1.5 s "voice.wav" that
// the asset scan finds, the second naming a clip that does not exist; the whole script API is
// bound in a state of its own. Sound runs on OpenAL's null output.
class DialogueSceneTest : public SceneFixture {
protected:
  void SetUp() override {
    // The process's scene manager is made before any scene plays, because making it clears the
    // playing flag. Load uses a manager of its own.
    SceneManager::GetSceneManager();
    SceneFixture::SetUp();
    // Clips are loaded by the sound system, here on OpenAL's null output.
    if (audio->IsInitialised()) audio->Uninitialise();
    // Set while the sound system is down, so that the Initialise that follows starts with the null
    // output.
    Platform::SetAudioLoopback(true);
    ASSERT_TRUE(audio->Initialise());
    std::filesystem::create_directories(dir.Path() / "Resources" / "Audio");
    // 1500 is the length in milliseconds, which the tests read back as 1.5 seconds.
    ASSERT_TRUE(TestSupport::WriteMonoTone(dir.Path() / "Resources" / "Audio" / "voice.wav", TestSupport::Wav16, 1500));
  }
  void TearDown() override {
    // A test that ran no script has no state to close. Where there is one, it closes before the
    // objects are destroyed, since its globals can refer to them, as "go" does.
    if (bind) bind->CloseState();
    SceneFixture::TearDown();
    // Comes after the fixture has released the assets, so clips are given up while the sound
    // system still runs.
    audio->Uninitialise();
    Platform::SetAudioLoopback(false);
  }

  void Load(const std::vector<std::string>& bodies) {
    WriteScene("Level1.json", 1, bodies);
    LoadAssets();
    manager = std::make_shared<SceneManager>();
    // The request is carried out by ApplyStateChange, so the scene's objects can be found as soon
    // as Load returns.
    manager->RequestState(SceneState::Play);
    manager->ApplyStateChange();
  }
  Scripting::LuaState& Lua() {
    if (!bind) {
      bind = std::make_shared<LuaBindManager>();
      bind->BindAll();  // no InputKeys.lua here: only logged
    }
    return *bind->GetState();
  }
  template <class T>
  T Eval(const std::string& expression) {
    // The value passes through a global that the next call overwrites: Eval<int>("count") runs
    // "__result = count" and reads __result as an int.
    Lua().RunString("__result = " + expression);
    return Lua().Get<T>("__result");
  }

  static std::string TalkerText() {
    // The first entry has the higher index, 2 before 1, so the tests also show that lines keep the
    // file's order. The doubled backslash puts a JSON escape into the file, which loads as a real
    // line break.
    return "{\"Name\": \"Talker\", \"Components\": [{\"Name\": \"Transform\"}, {\"Name\": \"Dialogue\", "
           "\"Dialogue lines\": [{\"Name\": \"Captain\", \"Lines\": \"Hold on.\\nHere it comes.\", \"Index\": 2, "
           "\"Voice Line\": \"voice.wav\"}, {\"Name\": \"Pilot\", \"Lines\": \"Copy.\", \"Index\": 1, "
           "\"Voice Line\": \"unknown.wav\"}]}]}";
  }

  std::shared_ptr<AudioManager> audio = AudioManager::GetAudioManager();
  std::shared_ptr<SceneManager> manager;
  std::shared_ptr<LuaBindManager> bind;
};

TEST_F(DialogueSceneTest, LoadedLinesTakeTheirVoiceClipsFromTheAssetScan) {
  Load({TalkerText()});
  ASSERT_NE(Find("Talker"), nullptr);
  const std::shared_ptr<Dialogue> dialogue = Find("Talker")->GetComponent<Dialogue>();
  ASSERT_NE(dialogue, nullptr);
  ASSERT_EQ(dialogue->lines.size(), 2u);
  ASSERT_NE(dialogue->lines[0].voiceLine, nullptr);
  EXPECT_NEAR(dialogue->lines[0].GetAudioLength(), 1.5f, 1e-3f);
  // A clip name that matches no asset leaves a null clip, and the line then reports a length of 0
  // instead of failing.
  EXPECT_EQ(dialogue->lines[1].voiceLine, nullptr);
  EXPECT_FLOAT_EQ(dialogue->lines[1].GetAudioLength(), 0.0f);
}

TEST_F(DialogueSceneTest, ScriptsReadTheLinesAsCopiesAndChangeThemByAssigningTheList) {
  Load({TalkerText()});
  Lua().Set("go", Find("Talker"));
  // Lua counts from 1, so d.lines[1] is lines[0] in C++. What the checks need is left in globals,
  // because locals end with the chunk and Eval runs another one.
  Lua().RunString(R"(
    local d = go:GetDialogueComponent()
    count = #d.lines
    name = d.lines[1].name
    text = d.lines[1].line.text
    index = d.lines[1].index
    length = d.lines[1]:GetAudioLength()
    unvoiced = d.lines[2]:GetAudioLength()
    clipLength = d.lines[1].voiceLine:GetLength()
    d.lines[1].name = "Ignored"
    copied = d.lines[1].name
    local added = DialogueLines.new()
    added.name = "Radio"
    added.line.text = "Static."
    added.index = 5
    local list = d.lines
    list[#list + 1] = added
    d.lines = list
    noMultiLineNew = MultiLineString.new == nil
    noBase = d.SetEnabled == nil
  )");
  EXPECT_EQ(Eval<int>("count"), 2);
  EXPECT_EQ(Eval<std::string>("name"), "Captain");
  EXPECT_EQ(Eval<std::string>("text"), "Hold on.\nHere it comes.");
  EXPECT_EQ(Eval<int>("index"), 2);
  EXPECT_NEAR(Eval<double>("length"), 1.5, 1e-3);
  EXPECT_NEAR(Eval<double>("clipLength"), 1.5, 1e-3);
  EXPECT_EQ(Eval<double>("unvoiced"), 0.0);
  EXPECT_EQ(Eval<std::string>("copied"), "Captain") << "an element is a copy";
  EXPECT_TRUE(Eval<bool>("noMultiLineNew"));
  EXPECT_TRUE(Eval<bool>("noBase"));
  const std::shared_ptr<Dialogue> dialogue = Find("Talker")->GetComponent<Dialogue>();
  // Two loaded lines and the added one: assigning the whole list back is what reaches the
  // component.
  ASSERT_EQ(dialogue->lines.size(), 3u);
  EXPECT_EQ(dialogue->lines[0].name, "Captain");
  EXPECT_EQ(dialogue->lines[2].name, "Radio");
  EXPECT_EQ(dialogue->lines[2].line.text, "Static.");
  EXPECT_EQ(dialogue->lines[2].index, 5);
}

// An object where the list belongs is passed over whole: its inner "Name" does not rename the
// component, and the objects after it load.
TEST_F(DialogueSceneTest, AnObjectInPlaceOfTheLinesLeavesTheRestOfTheSceneLoading) {
  Load({"{\"Name\": \"Odd\", \"Components\": [{\"Name\": \"Transform\"}, {\"Name\": \"Dialogue\", "
        "\"Dialogue lines\": {\"Name\": \"Renamed\", \"Nested\": {\"Lines\": [1, 2]}}, \"Enabled\": false}]}",
        TalkerText()});
  ASSERT_NE(Find("Odd"), nullptr);
  const std::shared_ptr<Dialogue> odd = Find("Odd")->GetComponent<Dialogue>();
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->GetName(), "Dialogue");
  EXPECT_TRUE(odd->lines.empty());
  EXPECT_FALSE(odd->IsEnabled()) << "the key after the value is read";
  ASSERT_NE(Find("Talker"), nullptr);
  EXPECT_EQ(Find("Talker")->GetComponent<Dialogue>()->lines.size(), 2u);
  // Passing over the misplaced object is silent and logs no error.
  EXPECT_TRUE(ErrorLines().empty()) << ::testing::PrintToString(ErrorLines());
}

}  // namespace
}  // namespace SceneTests
