/*
 * Drives a scene manager one frame start at a time through ApplyStateChange and checks the state,
 * the pending request, the playing flag, the log and the objects that remain. Scene files are
 * written first, then scanned, and only then is a manager made, so a test shapes the set of scenes
 * before it calls MakeManager. A table of transitions covers single steps of the state machine,
 * and separate tests cover request order, build indexes, saving, new scenes and unloading. The log
 * outlives a single step, so checks compare counts before and after or look at the last line. The
 * final group compares the exact order of log lines and script events during a load.
 */
#include <algorithm>
#include <filesystem>
#include <optional>

#include "SceneFixture.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "time/FrameRateController.h"

using namespace VorrelEngine;

namespace SceneTests {
namespace {

// Scene files of build index 1 and 2, registered by the asset scan before each manager is made.
class SceneManagerTest : public SceneFixture {
protected:
  // The files are only written here, not scanned, so a test can still add or remove files before
  // it makes its manager.
  void SetUp() override {
    SceneFixture::SetUp();
    WriteScene("Level1.json", 1, {BodyText({"One"})});
    WriteScene("Level2.json", 2, {BodyText({"Two"})});
  }
  // The scan has to come before the constructor, because a manager gets its scenes from what the
  // scan registered. A second call scans again, so the new manager also knows the files written
  // since the first.
  std::shared_ptr<SceneManager> MakeManager() {
    LoadAssets();
    return std::make_shared<SceneManager>();
  }
  // Returns by value, so a snapshot taken before a step does not grow with the lines that step
  // adds.
  static Lines LogLines() { return Debug::GetSystemHistory(); }
  // Compares whole lines, so the helpers below must spell each message exactly, prefix and full
  // stop included.
  static long Count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
  static std::string Loaded(const std::string& scene) { return "[SYSTEM_DEBUG] Scene Manager: Scene, " + scene + ", successfully loaded."; }
  static std::string Loading(const std::string& scene) { return "[SYSTEM_DEBUG] Scene Manager: Loading Scene - " + scene; }
};

// What the editor's and the scripts' controls ask for.
enum class Ask { Nothing, Edit, Play, Pause, Step, Stop, Save, Unload, Restart, Quit, Scene2 };

// Restart, Quit and a change of scene have calls of their own and do not go through RequestState.
// Nothing makes no call, so the next frame start works with whatever the manager already has
// recorded.
void Request(SceneManager& manager, Ask ask) {
  switch (ask) {
    case Ask::Nothing: break;
    case Ask::Edit: manager.RequestState(SceneState::Edit); break;
    case Ask::Play: manager.RequestState(SceneState::Play); break;
    case Ask::Pause: manager.RequestState(SceneState::Pause); break;
    case Ask::Step: manager.RequestState(SceneState::Step); break;
    case Ask::Stop: manager.RequestState(SceneState::Stop); break;
    case Ask::Save: manager.RequestState(SceneState::Save); break;
    case Ask::Unload: manager.RequestState(SceneState::Unload); break;
    case Ask::Restart: manager.Restart(); break;
    case Ask::Quit: manager.Quit(); break;
    case Ask::Scene2: manager.LoadSceneByIndex(2); break;
  }
}

using S = SceneState;

// One row of the table. EditAfterStop, for example, asks for Play and then Stop with a frame start
// after each, which leaves the machine in Stop with Edit pending; it then asks for nothing, and
// the frame start under test takes Edit and loads Level1.json.
struct Transition {
  const char* name;
  std::vector<Ask> before;  // each asked, then one frame start
  S state;                  // where the machine stands then
  S previous;
  Ask request;              // asked before the frame start under test
  // Null means that none of the three scenes checked by the test may load.
  const char* loads;        // the scene that frame start loads, if any
  bool playing;
  std::optional<S> next;    // the request left pending
  // The default lets a row end at its pending request; only the Quit row sets it to false.
  bool goesOn = true;       // false: the frame loop ends
};

// GoogleTest finds this function through the argument's namespace, so it must stay beside
// Transition. A failing row is then reported by its name.
void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class StateMachine : public SceneManagerTest, public ::testing::WithParamInterface<Transition> {};

// Brings a new manager to the row's starting state, makes one request, runs one frame start and
// compares all that is visible from outside.
TEST_P(StateMachine, TakesOneRequestAtTheStartOfAFrame) {
  const Transition& t = GetParam();
  auto manager = MakeManager();
  for (Ask ask : t.before) {
    Request(*manager, ask);
    // A frame start that ended the loop during the preparation would make the rest of the row
    // meaningless, so the test stops here.
    ASSERT_TRUE(manager->ApplyStateChange());
  }
  // Checks the starting point first, so a wrong preparation is not mistaken for a wrong result of
  // the request.
  ASSERT_EQ(manager->GetCurrentState(), t.state);
  ASSERT_EQ(manager->GetPreviousState(), t.previous);

  // The preparation may have loaded scenes already, so a load counts only if its line appears more
  // often afterwards. In PlayAfterRestart the line for Level1.json is there once before the step
  // and must be there twice after it.
  const Lines logBefore = LogLines();
  Request(*manager, t.request);
  EXPECT_EQ(manager->ApplyStateChange(), t.goesOn);
  const Lines logAfter = LogLines();
  for (const char* scene : {"Level1.json", "Level2.json", "Default"}) {
    const bool loaded = Count(logAfter, Loaded(scene)) > Count(logBefore, Loaded(scene));
    // All three scenes are checked, so loading the wrong one fails just as a missing load does.
    // The null test must come first, because a std::string cannot be built from a null pointer.
    EXPECT_EQ(loaded, t.loads != nullptr && std::string(t.loads) == scene) << scene;
  }
  EXPECT_EQ(playing, t.playing);
  EXPECT_EQ(manager->IsRequestPending(), t.next.has_value());
  // The requested state is compared only while a request is pending; a row without one says
  // nothing about its value.
  if (t.next) {
    EXPECT_EQ(manager->GetRequestedState(), *t.next);
  }
}

// Many rows come in pairs. The first checks the frame start that takes a request and leaves the
// follow-up state pending; the second repeats that request in its preparation, asks for nothing
// and checks the follow-up. StopFromPlay loads nothing and leaves Edit pending, and EditAfterStop
// then loads Level1.json. The function at the end turns each row's name into a test name, so names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cycles, StateMachine,
    ::testing::Values(
        // Nothing asked: the state recorded at construction, Edit, is applied.
        Transition{"EditFromNone", {}, S::None, S::None, Ask::Nothing, "Level1.json", false, {}},
        Transition{"PlayFromNone", {}, S::None, S::None, Ask::Play, "Level1.json", true, {}},
        // Play, Pause, Play: no reload.
        Transition{"PauseFromPlay", {Ask::Play}, S::Play, S::None, Ask::Pause, nullptr, false, {}},
        Transition{"PlayFromPause", {Ask::Play, Ask::Pause}, S::Pause, S::Play, Ask::Play, nullptr, true, {}},
        // Play, Step, Pause: exactly one frame plays.
        Transition{"StepFromPause", {Ask::Play, Ask::Pause}, S::Pause, S::Play, Ask::Step, nullptr, true, S::Pause},
        Transition{"PauseAfterStep", {Ask::Play, Ask::Pause, Ask::Step}, S::Step, S::Pause, Ask::Nothing, nullptr, false, {}},
        // Play, Stop, Edit: the scene reloads without playing.
        Transition{"StopFromPlay", {Ask::Play}, S::Play, S::None, Ask::Stop, nullptr, false, S::Edit},
        Transition{"EditAfterStop", {Ask::Play, Ask::Stop}, S::Stop, S::Play, Ask::Nothing, "Level1.json", false, {}},
        // Edit, Save, Edit: no reload.
        Transition{"SaveFromEdit", {Ask::Nothing}, S::Edit, S::None, Ask::Save, nullptr, false, S::Edit},
        Transition{"EditAfterSave", {Ask::Nothing, Ask::Save}, S::Save, S::Edit, Ask::Nothing, nullptr, false, {}},
        // Play, ChangeScene, Play: the new scene loads and plays.
        Transition{"ChangeSceneFromPlay", {Ask::Play}, S::Play, S::None, Ask::Scene2, nullptr, true, S::Play},
        Transition{"PlayAfterChangeScene", {Ask::Play, Ask::Scene2}, S::ChangeScene, S::Play, Ask::Nothing, "Level2.json",
                   true, {}},
        Transition{"ChangeSceneFromEdit", {Ask::Nothing}, S::Edit, S::None, Ask::Scene2, nullptr, false, S::Edit},
        Transition{"EditAfterChangeScene", {Ask::Nothing, Ask::Scene2}, S::ChangeScene, S::Edit, Ask::Nothing, "Level2.json",
                   false, {}},
        // While paused a change only moves the index, and resuming never reloads.
        Transition{"ChangeSceneWhilePaused", {Ask::Play, Ask::Pause}, S::Pause, S::Play, Ask::Scene2, nullptr, false,
                   S::Pause},
        Transition{"PauseAfterChangeScene", {Ask::Play, Ask::Pause, Ask::Scene2}, S::ChangeScene, S::Pause, Ask::Nothing,
                   nullptr, false, {}},
        Transition{"ResumeAfterThatChange", {Ask::Play, Ask::Pause, Ask::Scene2, Ask::Nothing}, S::Pause, S::ChangeScene,
                   Ask::Play, nullptr, true, {}},
        // Play, Restart, Play: the current scene reloads and plays.
        Transition{"RestartFromPlay", {Ask::Play}, S::Play, S::None, Ask::Restart, nullptr, true, S::Play},
        Transition{"PlayAfterRestart", {Ask::Play, Ask::Restart}, S::Restart, S::Play, Ask::Nothing, "Level1.json", true, {}},
        // Pause entered from Restart stays paused and reloads nothing.
        Transition{"RestartFromPause", {Ask::Play, Ask::Pause}, S::Pause, S::Play, Ask::Restart, nullptr, false, S::Pause},
        Transition{"PauseAfterRestart", {Ask::Play, Ask::Pause, Ask::Restart}, S::Restart, S::Pause, Ask::Nothing, nullptr,
                   false, {}},
        // Unload leaves "Default" current and the flags as they were; only a later request leads back.
        Transition{"UnloadFromPlay", {Ask::Play}, S::Play, S::None, Ask::Unload, nullptr, true, {}},
        Transition{"PlayAfterUnload", {Ask::Play, Ask::Unload}, S::Unload, S::Play, Ask::Play, "Level1.json", true, {}},
        Transition{"EditAfterUnload", {Ask::Play, Ask::Unload}, S::Unload, S::Play, Ask::Edit, nullptr, true, {}},
        Transition{"PauseFromEdit", {Ask::Nothing}, S::Edit, S::None, Ask::Pause, nullptr, false, {}},
        // Asking for the state in force is done at once: nothing stays pending.
        Transition{"PlayWhilePlaying", {Ask::Play}, S::Play, S::None, Ask::Play, nullptr, true, {}},
        Transition{"QuitFromPlay", {Ask::Play}, S::Play, S::None, Ask::Quit, nullptr, true, {}, false}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

TEST_F(SceneManagerTest, ARequestInFrameNIsAChangeAtTheNextFrameAndLoadsAtTheOneAfter) {
  auto manager = MakeManager();
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();  // frame 1
  ASSERT_EQ(manager->GetCurrentScene()->name, "Level1.json");
  // Frame 1 has already had its state change, so this request waits for the start of frame 2.
  manager->LoadSceneByIndex(2);  // during frame 1

  manager->ApplyStateChange();  // frame 2
  EXPECT_EQ(manager->GetCurrentState(), SceneState::ChangeScene);
  EXPECT_EQ(manager->GetCurrentScene()->name, "Level1.json");
  // The change only announces the scene; the line for a finished load comes with frame 3. Until
  // then the old scene stays current and its object stays alive.
  EXPECT_EQ(LogLines().back(), Loading("Level2.json"));
  EXPECT_NE(Find("One"), nullptr) << "nothing changed yet";

  manager->ApplyStateChange();  // frame 3
  EXPECT_EQ(manager->GetCurrentState(), SceneState::Play);
  EXPECT_EQ(manager->GetCurrentScene()->name, "Level2.json");
  // The list must equal Two alone, so the object of Level1.json has to be gone once the new scene
  // is in.
  EXPECT_EQ(Names(), (Lines{"Two"}));
  EXPECT_TRUE(playing);
}

TEST_F(SceneManagerTest, RequestsMadeWhileOneIsPendingAreDroppedButQuitReplacesIt) {
  auto manager = MakeManager();
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();

  // Three requests before one frame start: Pause is recorded, while Stop and Restart find it
  // pending and are dropped.
  manager->RequestState(SceneState::Pause);
  manager->RequestState(SceneState::Stop);
  manager->Restart();
  manager->ApplyStateChange();
  EXPECT_EQ(manager->GetCurrentState(), SceneState::Pause) << "the first request stands";

  // Playing again uses up this request, so the change of scene below is recorded as the first one
  // pending.
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  manager->LoadSceneByIndex(2);
  manager->Quit();
  EXPECT_FALSE(manager->ApplyStateChange()) << "Quit wins at the next frame";
  EXPECT_EQ(manager->GetCurrentScene()->name, "Default");
  // The loading line is written when a change is taken. A count of zero shows that Quit replaced
  // the change and did not merely run after it.
  EXPECT_EQ(Count(LogLines(), Loading("Level2.json")), 0) << "the change never happens";
  EXPECT_EQ(Names(), Lines{}) << "unloaded to Default";
}

TEST_F(SceneManagerTest, TwoIndexRequestsInOneFrameLoadTheSecondIndex) {
  auto manager = MakeManager();
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  manager->LoadSceneByIndex(1);
  // A change is already pending here, yet the index is still replaced: the state request is
  // dropped, but the newer number counts.
  manager->LoadSceneByIndex(2);
  // The first frame start takes the change and the second loads the scene.
  manager->ApplyStateChange();
  manager->ApplyStateChange();
  EXPECT_EQ(manager->GetCurrentScene()->name, "Level2.json");
  // Level1.json, the scene being left, has index 1.
  EXPECT_EQ(manager->GetPreviousIndex(), 1);
}

TEST_F(SceneManagerTest, ScenesAreRegisteredByBuildIndexAndTheFirstByNameKeepsAnIndex) {
  EXPECT_EQ(MakeManager()->GetSceneCount(), 3u) << "Level1, Level2 and Default";

  WriteScene("Zero.json", 0, {});
  WriteScene("Alias.json", 2, {});
  // The count stays at 3 although two files were added: Zero.json is refused because Default holds
  // index 0, and Alias.json takes index 2 in place of Level2.json.
  auto manager = MakeManager();
  EXPECT_EQ(manager->GetSceneCount(), 3u);
  EXPECT_EQ(manager->GetSceneByIndex(0)->name, "Default") << "a file never takes index 0";
  EXPECT_EQ(manager->GetSceneByIndex(2)->name, "Alias.json") << "first in name order";
  // An index without a scene gives null, so a caller has to check before using the result.
  EXPECT_EQ(manager->GetSceneByIndex(5), nullptr);
  EXPECT_EQ(manager->GetCurrentScene(), manager->GetSceneByIndex(0));
  // A new manager stands on Default but already has index 1 recorded, which is why a first Play or
  // Edit loads Level1.json without a change of scene.
  EXPECT_EQ(manager->GetRequestedIndex(), 1);
}

TEST_F(SceneManagerTest, WithoutSceneFilesTheFirstPlayLoadsDefault) {
  // Removes the files written by SetUp before the scan, so Default is the only scene and the
  // recorded index becomes 0 instead of 1.
  std::filesystem::remove_all(dir.Path() / "Resources");
  auto manager = MakeManager();
  EXPECT_EQ(manager->GetSceneCount(), 1u);
  EXPECT_EQ(manager->GetRequestedIndex(), 0);
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  // Default goes through the same load step as a file and reports it with the same line.
  EXPECT_EQ(Count(LogLines(), Loaded("Default")), 1);
  EXPECT_TRUE(playing);
}

TEST_F(SceneManagerTest, AChangeToAnUnregisteredIndexNamesAndLoadsDefault) {
  auto manager = MakeManager();
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  // No scene has index 9. The fallback is chosen when the change is taken, so the loading line
  // already names Default, one frame start before the load itself.
  manager->LoadSceneByIndex(9);
  manager->ApplyStateChange();
  EXPECT_EQ(LogLines().back(), Loading("Default"));
  manager->ApplyStateChange();
  EXPECT_EQ(manager->GetCurrentScene()->name, "Default");
  EXPECT_EQ(Count(LogLines(), Loaded("Default")), 1);
}

TEST_F(SceneManagerTest, ASceneIsAskedForByTheNameItsAssetHas) {
  auto manager = MakeManager();
  // An unknown name is ignored and leaves nothing pending. A known one is turned into its build
  // index, here 2, and becomes the same request that LoadSceneByIndex makes.
  manager->LoadSceneByName("Nowhere.json");
  EXPECT_FALSE(manager->IsRequestPending());
  manager->LoadSceneByName("Level2.json");
  EXPECT_TRUE(manager->IsRequestPending());
  EXPECT_EQ(manager->GetRequestedState(), SceneState::ChangeScene);
  EXPECT_EQ(manager->GetRequestedIndex(), 2);
}

TEST_F(SceneManagerTest, StopResetsTheTimeScale) {
  auto clock = FrameRateController::GetFrameRateController();
  auto manager = MakeManager();
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  // Moves the scale away from 1.0 first; otherwise the check at the end would pass even if Stop
  // did nothing.
  clock->SetTimeScale(0.0);
  manager->RequestState(SceneState::Stop);
  manager->ApplyStateChange();
  EXPECT_EQ(clock->GetTimeScale(), 1.0);
}

TEST_F(SceneManagerTest, SavingWritesTheSceneOnlyAsItWasLoadedAndSaysWhenNothingIsWritten) {
  auto manager = MakeManager();
  manager->ApplyStateChange();  // Edit: Level1 loads
  Find("One")->SetName("Edited");
  manager->RequestState(SceneState::Save);
  manager->ApplyStateChange();
  EXPECT_EQ(LogLines().back(), "[SYSTEM_DEBUG] Scene Manager: Saving Scene - Level1.json");
  const auto file = dir.Path() / "Resources/Scene/Level1.json";
  // The object was renamed only in memory, so finding the new name in the file proves that the
  // save wrote the live objects.
  EXPECT_NE(TestSupport::ReadFile(file).find("Edited"), std::string::npos);
  manager->ApplyStateChange();  // back to Edit

  // A frame has played: the objects are no longer what the file should hold.
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  // Withdraws the permission to save by hand, because this test only applies state changes and
  // runs no frame. The object is found as "Edited" whether or not Play reloaded it, since the file
  // now holds that name too.
  manager->GetCurrentScene()->ClearMaySave();
  Find("Edited")->SetName("Played");
  manager->RequestState(SceneState::Save);
  manager->ApplyStateChange();
  EXPECT_EQ(ErrorLines().back(),
            "[SYSTEM_ERROR] Scene Manager Error: Scene, Level1.json, was not saved: only a scene read successfully and "
            "not yet played may be saved.");
  // The one line comes from the first save. A refused save writes an error instead and leaves the
  // file as it was.
  EXPECT_EQ(Count(LogLines(), "[SYSTEM_DEBUG] Scene Manager: Saving Scene - Level1.json"), 1);
  EXPECT_EQ(TestSupport::ReadFile(file).find("Played"), std::string::npos);
}

TEST_F(SceneManagerTest, ANewSceneNeverOverwritesAFileAndIsChangedTo) {
  // This text is no scene, so it takes the file name for index 3 without registering a scene
  // there. The new scene must therefore step aside to another name.
  dir.Write("Resources/Scene/3Scene.json", "keep me");
  auto manager = MakeManager();
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  // Unloading, writing the file, registering it and asking for the change all happen within this
  // call; no frame start lies between it and the checks below.
  manager->NewScene(3);
  EXPECT_EQ(Names(), Lines{}) << "unloaded to Default first";
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "Resources/Scene/3Scene.json"), "keep me");
  // Stops the test on null, because the next line uses the pointer.
  ASSERT_NE(manager->GetSceneByIndex(3), nullptr);
  EXPECT_EQ(manager->GetSceneByIndex(3)->name, "3Scene_2.json");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Resources/Scene/3Scene_2.json"));
  EXPECT_EQ(manager->GetRequestedState(), SceneState::ChangeScene);
  manager->ApplyStateChange();
  manager->ApplyStateChange();
  EXPECT_EQ(manager->GetCurrentScene()->name, "3Scene_2.json");
  // The load goes through the file just written, so this line shows that a new scene's file can be
  // read.
  EXPECT_EQ(Count(LogLines(), Loaded("3Scene_2.json")), 1) << "the new file reads back";
}

TEST_F(SceneManagerTest, UnloadingKeepsHiddenObjectsAndLeavesTheStateAlone) {
  auto manager = MakeManager();
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  objects->Instantiate("Hidden")->SetHideFlags(HideInEditor);
  // This flag protects an object from a load while playing but not from an unload, so only Hidden
  // remains.
  objects->Instantiate("Survivor")->SetHideFlags(DontDeleteOnLoad);
  manager->UnloadToDefault();
  EXPECT_EQ(Names(), (Lines{"Hidden"}));
  EXPECT_EQ(manager->GetCurrentScene()->name, "Default");
  EXPECT_EQ(manager->GetCurrentState(), SceneState::Play);
  EXPECT_TRUE(playing);
  EXPECT_EQ(manager->GetPreviousIndex(), 1);
  // A second unload that recorded the index again would replace 1 with Default's 0.
  manager->UnloadToDefault();  // "Default" already: nothing
  EXPECT_EQ(manager->GetPreviousIndex(), 1);
}

// A scene of an active object, one with its probe disabled, an inactive one, a static one and
// one that asks to survive loads while playing.
class LoadOrder : public SceneManagerTest {
protected:
  // Replaces the Level1.json of the base fixture, and makes the manager only afterwards so that
  // its scan sees this version.
  void SetUp() override {
    SceneManagerTest::SetUp();
    WriteScene("Level1.json", 1,
               {BodyText({"Active"}), BodyText({"Disabled", 0, true, false, true, false}),
                BodyText({"Inactive", 0, false}), BodyText({"Static", 0, true, true}),
                BodyText({"Survivor", DontDeleteOnLoad})});
    manager = MakeManager();
  }
  // The first Trace result is dropped, so the lines returned belong to this frame start alone and
  // not to the set-up or an earlier step.
  Lines Apply(Ask ask) {
    Trace();
    Request(*manager, ask);
    manager->ApplyStateChange();
    return Trace();
  }
  std::shared_ptr<SceneManager> manager;
};

// The order matters: the restart test picks these lines by position and expects the old objects to
// leave between the first and the second.
const Lines LoadLines = {
    "[SYSTEM_DEBUG] Path Manager: Uninitialised Successfully.",
    "[SYSTEM_DEBUG] Level1.json has been loaded successfully.",
    "[SYSTEM_DEBUG] Scene Manager: Scene, Level1.json, successfully loaded.",
};
// Each object is woken and then enabled or disabled before the next one has its turn, and the
// Start events follow only after the last of them. Disabled still gets OnEnable, while Inactive
// gets OnDisable. Static and Survivor add no line here.
const Lines StartingEvents = {
    "Active:Awake", "Active:OnEnable", "Disabled:Awake", "Disabled:OnEnable", "Inactive:Awake", "Inactive:OnDisable",
    "Active:Start", "Disabled:Start", "Inactive:Start",
};
// Closes the expected trace of each load below, in Edit as well as in Play.
const std::string PathManagerUp = "[SYSTEM_DEBUG] Path Manager: Failed to initialise. No Target found.";

// Puts the parts together in the order given. A single line in braces counts as a part of its own,
// so the three load lines and the path manager's line give four.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(LoadOrder, APlayLoadStartsTheNewObjectsOneByOneThenStartsThemAll) {
  // The traces must match as a whole: 3 load lines, 9 events and 1 closing line make 13, and one
  // extra or misplaced event fails the test.
  EXPECT_EQ(Apply(Ask::Play), Join({LoadLines, StartingEvents, {PathManagerUp}}));
}

TEST_F(LoadOrder, AnEditLoadSendsNothingToTheObjectsLeavingOrComing) {
  Apply(Ask::Play);
  // Stop leaves Edit pending, so asking for nothing next brings the reload. Its trace has no
  // OnDestroy from the old objects and no Awake from the new ones.
  Apply(Ask::Stop);
  EXPECT_EQ(Apply(Ask::Nothing), Join({LoadLines, {PathManagerUp}}));
  EXPECT_EQ(Names(), (Lines{"Active", "Disabled", "Inactive", "Static", "Survivor"})) << "the survivor goes in Edit";
}

TEST_F(LoadOrder, ARestartDestroysTheOldObjectsWhilePlayingWithoutDisablingThem) {
  Apply(Ask::Play);
  Apply(Ask::Restart);
  // The old objects get OnDestroy before the file is read, with no OnDisable ahead of it. Survivor
  // is missing because it is kept.
  const Lines leaving = {"Active:OnDestroy", "Disabled:OnDestroy", "Inactive:OnDestroy", "Static:OnDestroy"};
  EXPECT_EQ(Apply(Ask::Nothing), Join({{LoadLines[0]}, leaving, {LoadLines[1], LoadLines[2]}, StartingEvents, {PathManagerUp}}));
  // The kept Survivor comes first and the five objects read from the file follow, its namesake
  // among them, which makes six.
  EXPECT_EQ(Names(), (Lines{"Survivor", "Active", "Disabled", "Inactive", "Static", "Survivor"}))
      << "the old survivor stays beside the new one";
}

}  // namespace
}  // namespace SceneTests
