/*
 * Runs the program in a child process and judges it in the parent by what the child left on disk:
 * its facts, its log files and its exit code. Where the frame loop is tested, the child calls
 * StartUp, then StepFrames to hook in a per-frame step and a closing frame, then MainLoop and
 * ShutDown; the step injects input or requests and records what it sees. The parent compares whole
 * log files with lists joined from shared line constants, so one added or missing log line fails
 * several tests at once. EventRecorder turns the engine's callbacks into facts for the broadcast
 * test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "component/Component.h"
#include "input/InputManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/PlayState.h"
#include "platform/Cursor.h"
#include "platform/TestSeams.h"
#include "platform/VirtualKeys.h"
#include "runtime/Application.h"
#include "runtime/ControllerBonusRefresh.h"
#include "runtime/ServiceHolders.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "support/TestSupport.h"
#include "time/FrameRateController.h"
#include "window/Window.h"

namespace {

using namespace VorrelEngine;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;
using Lines = std::vector<std::string>;

// What a successful start-up writes to the debug log before any frame runs. The order counts,
// because the lists are compared line by line with the file.
const Lines StartLines = {
    "SystemDebugLog:Initialize",
    "[SYSTEM] Window created successfully",
    "[SYSTEM] Input Manager: Loaded Successfully.",
    "[SYSTEM_DEBUG] Layer Tag Manager: Initialised successfully.",
    "[SYSTEM] Graphics Manager: Initialised context successfully.",
    "[SYSTEM_DEBUG] Asset Manager: Loading All Assets",
    "[SYSTEM_DEBUG] Asset Manager: Successfully loaded All Assets",
    "[SYSTEM] Graphics Manager: Initialised successfully.",
    "[SYSTEM_DEBUG] Physics Manager: Initialised Successfully.",
    "[SYSTEM_DEBUG] UI Manager: Initialised Successfully.",
};

// The first frame's Play load when there is no scene file: the built-in "Default".
const Lines FirstFrameLines = {
    "[SYSTEM_DEBUG] Path Manager: Uninitialised Successfully.",
    "[SYSTEM_DEBUG] Scene Manager: Scene, Default, successfully loaded.",
    "[SYSTEM_DEBUG] Path Manager: Failed to initialise. No Target found.",
};

// What shut-down writes to the debug log after the frames.
const Lines ExitLines = {
    "[SYSTEM_DEBUG] Physics Manager: Uninitialised Successfully.",
    "[SYSTEM_DEBUG] Path Manager: Uninitialised Successfully.",
    "[SYSTEM] Graphics Manager: Uninitialised successfully.",
    "[SYSTEM] Audio Manager uninitialised successfully.",
    "[SYSTEM_DEBUG] UI Manager: Uninitialised Successfully.",
    "SystemDebugLog:Exit",
};

// Takes the first list by value, so the shared constants stay as they are and calls can be nested:
// With(With(a, b), c) gives a, b, c in that order.
Lines With(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(ProgramRuns, StartUpFramesAndShutDownWriteTheirLinesInOrder) {
  ProgramRun run;
  // The statement runs in the child only, so variables set in it never reach the parent; facts and
  // log files do. A failed start-up ends with code 1, which fails the expected 0. The child holds
  // its own pointers to the window and the clock, so it can still question the window after
  // ShutDown has cleared the holders.
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        std::shared_ptr<Window> window = Window::GetWindow();
        std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
        Fact("full screen flag", IsFullScreen);
        Fact("full screen style", window->IsFullScreenStyle());
        Fact("full display", Platform::IsFullDisplay(window->GetHandle()));
        Fact("cursor shown", Platform::IsCursorShown());
        Fact("pixels per unit", PixelsPerUnit);
        Fact("fixed step", clock->GetFixedStep());
        Fact("min frame time", clock->GetMinFrameTime());
        Fact("max delta", clock->GetMaxDeltaTime());
        Fact("limiter", clock->IsLimiterEnabled());
        Fact("holders filled", frameRateControllerHolder == clock && inputManagerHolder != nullptr &&
                                   gameObjectManagerHolder == GameObjectManager::GetGameObjectManager());
        StepFrames(3);
        MainLoop();
        Fact("frame count", clock->GetFrameCount());
        ShutDown();
        Fact("holders cleared", !frameRateControllerHolder && !inputManagerHolder && !gameObjectManagerHolder);
        Fact("window freed", window->GetHandle() == nullptr);
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");

  // When a name was written more than once, the last value wins, so "frames" is the number of the
  // last frame stepped. A fact the child never wrote reads as an empty string and fails its
  // comparison.
  auto facts = run.Facts();
  EXPECT_EQ(facts["full screen flag"], "true");
  EXPECT_EQ(facts["full screen style"], "true");
  EXPECT_EQ(facts["full display"], "true");
  EXPECT_EQ(facts["cursor shown"], "false");
  EXPECT_EQ(facts["pixels per unit"], "256");
  // Fact prints numbers with a stream's default six significant digits, so a 0.02 held as a float,
  // really 0.0199999996, still reads "0.02".
  EXPECT_EQ(facts["fixed step"], "0.02");
  EXPECT_EQ(facts["min frame time"], "0.01");
  EXPECT_EQ(facts["max delta"], "0.25");
  EXPECT_EQ(facts["limiter"], "true");
  EXPECT_EQ(facts["holders filled"], "true");
  // The close lands in frame 3's pump; frame 4 ends the loop before the clock starts it.
  EXPECT_EQ(facts["frames"], "3");
  EXPECT_EQ(facts["frame count"], "3");
  EXPECT_EQ(facts["holders cleared"], "true");
  EXPECT_EQ(facts["window freed"], "true");

  // The log is the three stages end to end with nothing between them: start-up, the load in the
  // first frame, shut-down.
  EXPECT_EQ(run.Lines("LogHistory/SystemDebugLog.txt"), With(With(StartLines, FirstFrameLines), ExitLines));
  // Compared as text and not through Lines, which gives the same list with or without a line end
  // after the last line. Nothing may stand between the two markers.
  EXPECT_EQ(run.Text("LogHistory/SystemErrorLog.txt"), "SystemErrorLog:Initialize\nSystemErrorLog:Exit\n");
}

TEST(ProgramRuns, AnExceptionInAFramePrintsCaughtCrashAndShutDownStillRuns) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
        objects->Instantiate("Ship");
        objects->Instantiate("Enemy");
        StepFrames(100, [](int frame) {
          // StepFrames records the frame number before it calls this, so "frames" already says 2
          // when the exception leaves. Closing is set for frame 100, so an exception that failed
          // to end the loop would show as 100 frames.
          if (frame == 2) throw std::runtime_error("out of memory");
        });
        std::fflush(stdout);
        if (!std::freopen("stdout.txt", "w", stdout)) EndGlChild(2);
        MainLoop();
        // Read before anything else flushes: the text must already be out.
        Fact("printed", TestSupport::ReadFile("stdout.txt"));
        ShutDown();
        Fact("objects left", static_cast<int>(objects->GetAllGameObjects(0).size()));
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");

  auto facts = run.Facts();
  // Read after the child has ended, so this covers the complete output, including anything
  // shut-down might have added to it.
  EXPECT_EQ(run.Text("stdout.txt"), "caught crash") << "exactly, with no line end";
  // Standard output goes to a file here and is normally buffered in full, so the child's own read
  // before ShutDown finds the text only if it was flushed when it was printed.
  EXPECT_EQ(facts["printed"], "caught crash") << "flushed at once";
  EXPECT_EQ(facts["frames"], "2");
  EXPECT_EQ(facts["objects left"], "0");
  // The same lines as an undisturbed run: the exception leaves no trace in either log, and
  // shut-down goes through all its stages.
  EXPECT_EQ(run.Lines("LogHistory/SystemDebugLog.txt"), With(With(StartLines, FirstFrameLines), ExitLines));
  EXPECT_EQ(run.Lines("LogHistory/SystemErrorLog.txt"), (Lines{"SystemErrorLog:Initialize", "SystemErrorLog:Exit"}));
}

TEST(ProgramRuns, AWindowThatCannotBeMadeEndsStartUpWithAnErrorLineAndAFailingExit) {
  ProgramRun run;
  // The pattern is matched against the child's standard error, which is worded differently from
  // the line in the error log checked below. The display variables are unset inside the statement,
  // so the parent and later tests keep theirs.
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        bool started = StartUp();
        Fact("input created", inputManagerHolder != nullptr);
        // No context was made, so the ordinary exit closes the log files as the game's does.
        std::exit(started ? 0 : 1);
      },
      ::testing::ExitedWithCode(1), "Problem creating the window");

  EXPECT_EQ(run.Facts()["input created"], "false") << "nothing after the window is started";
  // Only the opening and closing markers: start-up stopped before the window's success line, and
  // the exit still closed the file.
  EXPECT_EQ(run.Lines("LogHistory/SystemDebugLog.txt"), (Lines{"SystemDebugLog:Initialize", "SystemDebugLog:Exit"}));
  EXPECT_EQ(run.Lines("LogHistory/SystemErrorLog.txt"),
            (Lines{"SystemErrorLog:Initialize", "[SYSTEM_ERROR] Window Error: Unable to create the window.",
                   "SystemErrorLog:Exit"}));
}

TEST(ProgramRuns, WithoutTheLogFolderTheGameStillRuns) {
  // False keeps ProgramRun from making "LogHistory"; the child takes over the same folder through
  // the environment and does not make it either.
  ProgramRun run(false);
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        StepFrames(2);
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(run.Facts()["frames"], "2");
  EXPECT_FALSE(std::filesystem::exists(run.Folder() / "LogHistory")) << "the folder is never created";
}

// The step samples the flag and the display first and injects keys afterwards. An injected key
// therefore shows at the next frame's poll, and a toggle shows in the sample of the frame after
// that.
TEST(ProgramRuns, ControlEnterTogglesFullScreenOncePerPressWithControlAlreadyDown) {
  namespace VK = Platform::VirtualKey;
  ProgramRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto seen = std::make_shared<std::string>();
        auto styles = std::make_shared<std::string>();
        StepFrames(12, [seen, styles](int frame) {
          // Full screen as it stands before this frame's Control+Enter check.
          *seen += IsFullScreen ? 'F' : 'w';
          *styles += Platform::IsFullDisplay(Window::GetWindow()->GetHandle()) ? 'F' : 'w';
          // What each frame injects shows at the next frame's poll.
          switch (frame) {
            // Control goes down a frame ahead of Enter, so frame 2's poll already has it down when
            // Enter arrives in frame 3.
            case 1: Platform::InjectKey(VK::Control, true); break;
            case 2: Platform::InjectKey(VK::Enter, true); break;   // toggles in frame 3
            case 5: Platform::InjectKey(VK::Enter, false); break;  // held until here: once only
            // Frame 6's poll has seen Enter up, so this counts as a new press; Control has stayed
            // down since frame 2.
            case 6: Platform::InjectKey(VK::Enter, true); break;   // toggles in frame 7
            case 8:
              // Both keys go up here, so frame 9's poll finds neither down and the last case
              // starts clean.
              Platform::InjectKey(VK::Enter, false);
              Platform::InjectKey(VK::Control, false);
              break;
            case 9:  // both in the same frame: Control was not down the poll before
              Platform::InjectKey(VK::Control, true);
              Platform::InjectKey(VK::Enter, true);
              break;
            default: break;
          }
          // Written again in every frame with the string so far; the parent keeps the last, which
          // has one letter for each of the twelve frames.
          Fact("seen", *seen);
          Fact("styles", *styles);
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  // Three F up to and including frame 3, whose toggle comes after its sample; four w for frames 4
  // to 7; F again from frame 8. The joint press that arrives in frame 10 changes nothing, so F
  // holds to frame 12.
  EXPECT_EQ(facts["seen"], "FFFwwwwFFFFF");
  EXPECT_EQ(facts["styles"], "FFFwwwwFFFFF") << "the window itself follows the flag";
}

TEST(ProgramRuns, ReleasingButtonAOfTheFirstControllerLogsItsWorking) {
  // The virtual controller is attached before StartUp. Where none can be made, the child leaves
  // with code 0, so that EXPECT_EXIT passes and the parent can skip on the "pad" fact.
  ProgramRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        int pad = Platform::AttachVirtualController();
        Fact("pad", pad >= 0);
        if (pad < 0) std::exit(0);
        if (!StartUp()) EndGlChild(1);
        StepFrames(5, [pad](int frame) {
          Platform::ControllerState state;
          // Frame 1 presses A, and frame 2 sends the untouched state, which lets it go. Later
          // frames send nothing, so there is a single release to react to.
          if (frame == 1) state.buttons = Platform::ControllerButton::A;
          if (frame == 1 || frame == 2) Platform::SetVirtualControllerState(pad, state);
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  if (run.Facts()["pad"] != "true") GTEST_SKIP() << "SDL offers no virtual controllers here";
  // The line is expected exactly once and after the first frame's load, since the release is
  // injected in frame 2. A line for the press, or one repeated in each frame, would break the
  // comparison.
  EXPECT_EQ(run.Lines("LogHistory/SystemDebugLog.txt"),
            With(With(With(StartLines, FirstFrameLines), {"[SYSTEM_DEBUG] ITS WORKING"}), ExitLines));
}

// Writes each event it receives as a fact, in order. "FixedUpdate" goes apart, as a count: how
// many fixed steps a frame holds follows the wall clock.
class EventRecorder : public Component {
public:
  EventRecorder() : Component("EventRecorder") {}
  const char* GetTypeName() const override { return "EventRecorder"; }
  void Serialize(Json::Writer& writer) override { Object::Serialize(writer); }
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override {
    return Object::Deserialize(reader, stream, handler);
  }
  // Create and Clone both hand out a new recorder without copying anything; the counts and the
  // trace are static, so all recorders in the process add to the same ones.
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject>) override { return std::make_shared<EventRecorder>(); }
  std::shared_ptr<Component> Clone() override { return std::make_shared<EventRecorder>(); }
  void DrawInspector() override {}

  void Update() override {
    // An empty trace means no event has been recorded yet, so this fact is written once, with the
    // number of fixed steps that ran ahead of the first Update.
    if (Trace().empty()) Fact("fixed updates before the first Update", FixedUpdates());
    // Taken as a wind zone takes it, so each frame must set it afresh.
    if (refreshControllerBonus) Fact("Updates after the recount flag was set", ++FlagsSeen());
    // Cleared after counting, so the count rises again only if the loop sets the flag anew. Left
    // set, a single setting would be counted in every later Update.
    refreshControllerBonus = false;
    Record("Update");
  }
  // Kept out of the trace, as a varying number of entries would spoil the exact comparison of the
  // event string.
  void FixedUpdate() override { Fact("fixed updates", ++FixedUpdates()); }
  void OnAnimatorMove() override { Record("OnAnimatorMove"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnGUI() override { Record("OnGUI"); }
  void OnApplicationPause() override { Record("OnApplicationPause"); }
  void OnApplicationQuit() override { Record("OnApplicationQuit"); }

  // Static inside the function, so it is empty at first use and outlives any single recorder. Each
  // case runs in its own child process and so starts with an empty trace and zero counts.
  static std::string& Trace() {
    static std::string trace;
    return trace;
  }
  static int& FixedUpdates() {
    static int count = 0;
    return count;
  }
  static int& FlagsSeen() {
    static int count = 0;
    return count;
  }

private:
  // Puts a space between events but not before the first, then writes the whole trace again. The
  // last "events" fact is thus complete even when the event is the final one before the process
  // ends.
  static void Record(const char* event) {
    Trace() += std::string(Trace().empty() ? "" : " ") + event;
    Fact("events", Trace());
  }
};

// One run of the broadcast test: whether its first frame asks for a pause, and the full event
// string expected from all three frames.
struct BroadcastCase {
  bool pauseInFirstFrame;
  const char* events;
};

// GoogleTest finds this through the type's namespace and uses it to print the parameter in its
// messages.
void PrintTo(const BroadcastCase& c, std::ostream* os) { *os << (c.pauseInFirstFrame ? "paused" : "playing"); }

class FrameBroadcasts : public ::testing::TestWithParam<BroadcastCase> {};

// Start-up asks for Play, so the first frame plays; a pause asked for in it holds from the
// next frame on.
TEST_P(FrameBroadcasts, GoOutInFrameOrderOnlyWhilePlaying) {
  const BroadcastCase c = GetParam();
  ProgramRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto recorder = GameObjectManager::GetGameObjectManager()->Instantiate("Recorder");
        recorder->AddComponent(std::static_pointer_cast<Component>(std::make_shared<EventRecorder>()));
        recorder->SetHideFlags(DontDeleteOnLoad);  // outlives the first frame's load
        StepFrames(3, [c](int frame) {
          // Asked for in the middle of frame 1, whose remaining broadcasts still go out; this is
          // why the paused case expects one full round and not an empty string.
          if (frame == 1 && c.pauseInFirstFrame) SceneManager::GetSceneManager()->RequestState(SceneState::Pause);
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["frames"], "3") << "frames run either way";
  // Three rounds and a final OnApplicationQuit when playing. In the paused case the window closes
  // in frame 3 all the same, but no OnApplicationQuit is sent.
  EXPECT_EQ(facts["events"], c.events);
  EXPECT_EQ(facts["Updates after the recount flag was set"], c.pauseInFirstFrame ? "1" : "3")
      << "the loop sets the flag before each playing frame's Update";
  // The process's first physics update runs a pass before the first Update; while paused no
  // pass sends anything.
  EXPECT_GE(std::stoi(facts["fixed updates before the first Update"]), 1);
  // Equal counts mean that no fixed step ran after the first Update, neither later in frame 1 nor
  // in the two paused frames.
  if (c.pauseInFirstFrame) EXPECT_EQ(facts["fixed updates"], facts["fixed updates before the first Update"]);
}

INSTANTIATE_TEST_SUITE_P(
    PlayingOrNot, FrameBroadcasts,
    ::testing::Values(BroadcastCase{false,
                                    "Update OnAnimatorMove LateUpdate OnGUI OnApplicationPause "
                                    "Update OnAnimatorMove LateUpdate OnGUI OnApplicationPause "
                                    "Update OnAnimatorMove LateUpdate OnGUI OnApplicationPause OnApplicationQuit"},
                      BroadcastCase{true, "Update OnAnimatorMove LateUpdate OnGUI OnApplicationPause"}),
    [](const ::testing::TestParamInfo<BroadcastCase>& info) {
      // GoogleTest makes these part of the test names, so they must differ from each other and
      // hold only letters and digits.
      return info.param.pauseInFirstFrame ? "PausedAfterTheFirstFrame" : "Playing";
    });

// Scene files of build index 1 and 2 in the run's folder, one object each.
void WriteScenes(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "Resources/Scene");
  for (int index : {1, 2}) {
    // The same string serves as file name and as the scene's "Name", and it is what the tests read
    // back as the current scene's name. For index 2 that is "Level2.json", holding "Object2".
    const std::string name = "Level" + std::to_string(index) + ".json";
    std::ofstream(folder / "Resources/Scene" / name)
        << "{\"Type\": \"Scene\", \"Name\": \"" << name << "\", \"Build Index\": " << index
        << ", \"Game Objects\": [{\"Name\": \"Object" << index << "\", \"Components\": [{\"Name\": \"Transform\"}]}]}";
  }
}

// Takes the place of FirstFrameLines when the scene files exist: the first frame then loads build
// index 1 and not the built-in scene, with one more line for reading the file.
const Lines Level1Lines = {
    "[SYSTEM_DEBUG] Path Manager: Uninitialised Successfully.",
    "[SYSTEM_DEBUG] Level1.json has been loaded successfully.",
    "[SYSTEM_DEBUG] Scene Manager: Scene, Level1.json, successfully loaded.",
    "[SYSTEM_DEBUG] Path Manager: Failed to initialise. No Target found.",
};

TEST(ScenesInTheFrameLoop, ASceneAskedForInAFrameChangesAtTheNextAndLoadsAtTheOneAfter) {
  ProgramRun run;
  // Written before the child starts, so the files are there when its first frame looks for a
  // scene.
  WriteScenes(run.Folder());
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto seen = std::make_shared<std::string>();
        StepFrames(5, [seen](int frame) {
          std::shared_ptr<SceneManager> scenes = SceneManager::GetSceneManager();
          *seen += std::to_string(frame) + ":" + scenes->GetCurrentScene()->name + ":" +
                   std::to_string(static_cast<int>(scenes->GetCurrentState())) + " ";
          Fact("seen", *seen);
          // Comes after the frame's own sample, so frame 2 is still recorded as it was before the
          // request.
          if (frame == 2) scenes->LoadSceneByIndex(2);
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  // Each entry is frame, scene and state number. Frame 3 has the changed state but still the old
  // scene; frame 4 has Level2 and the playing state 1 again.
  EXPECT_EQ(run.Facts()["seen"], "1:Level1.json:1 2:Level1.json:1 3:Level1.json:6 4:Level2.json:1 5:Level2.json:1 ");
  const Lines level2 = {
      "[SYSTEM_DEBUG] Scene Manager: Loading Scene - Level2.json",
      "[SYSTEM_DEBUG] Path Manager: Uninitialised Successfully.",
      "[SYSTEM_DEBUG] Level2.json has been loaded successfully.",
      "[SYSTEM_DEBUG] Scene Manager: Scene, Level2.json, successfully loaded.",
      "[SYSTEM_DEBUG] Path Manager: Failed to initialise. No Target found.",
  };
  // Quitting unloads Level2 to "Default"; shut-down then finds "Default" current.
  const Lines quit = {
      "[SYSTEM_DEBUG] Path Manager: Uninitialised Successfully.",
      "[SYSTEM_DEBUG] Path Manager: Failed to initialise. No Target found.",
  };
  // Five stages in order: start-up, Level1 in the first frame, the change to Level2, the unload
  // when the window closes, and shut-down. The unload makes the path manager's lines appear twice
  // in a row near the end.
  EXPECT_EQ(run.Lines("LogHistory/SystemDebugLog.txt"),
            With(With(With(With(StartLines, Level1Lines), level2), quit), ExitLines));
}

// As a script's "Quit" asks: the Quit state unloads to "Default" and closes the window itself.
TEST(ScenesInTheFrameLoop, QuitUnloadsToDefaultAndClosesTheWindow) {
  ProgramRun run;
  WriteScenes(run.Folder());
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        std::shared_ptr<Window> window = Window::GetWindow();
        StepFrames(100, [](int frame) {
          // The frame number is part of the name, so each frame keeps its own count instead of
          // replacing the last.
          Fact("objects in frame " + std::to_string(frame),
               static_cast<int>(GameObjectManager::GetGameObjectManager()->GetAllGameObjects(0).size()));
          // The only thing that should end this loop; the close in frame 100 is a limit, so a Quit
          // that left the window open would fail the test with 100 frames and not hang it.
          if (frame == 2) SceneManager::GetSceneManager()->Quit();
        });
        MainLoop();
        std::shared_ptr<SceneManager> scenes = SceneManager::GetSceneManager();
        Fact("state", static_cast<int>(scenes->GetCurrentState()));
        Fact("scene", scenes->GetCurrentScene()->name);
        Fact("objects", static_cast<int>(GameObjectManager::GetGameObjectManager()->GetAllGameObjects(0).size()));
        Fact("window closed", Platform::IsWindowClosed(window->GetHandle()));
        Fact("frame count", FrameRateController::GetFrameRateController()->GetFrameCount());
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["objects in frame 1"], "1") << "Level1's object (the default camera went with the load)";
  // State, scene and object count are taken between MainLoop and ShutDown, so they show what Quit
  // itself did and not the clean-up after it.
  EXPECT_EQ(facts["state"], "-3");
  EXPECT_EQ(facts["scene"], "Default");
  EXPECT_EQ(facts["objects"], "0");
  // The request from frame 2 is carried out in the next pass, which ends before the test step
  // could record a 3.
  EXPECT_EQ(facts["frames"], "2");
  EXPECT_EQ(facts["window closed"], "true");
  EXPECT_EQ(facts["frame count"], "2") << "the Quit frame ends before the clock starts it";
}

}  // namespace
