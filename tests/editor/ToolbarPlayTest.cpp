/*
 * Plays, pauses, steps and stops a scene with the function keys and checks what the editor does
 * around it: saving, selection, undo history, tabs and window layout. The editor runs in a child
 * process, where a callback injects keys at fixed frame numbers and records facts. The parent
 * compares those facts after the child has exited. The frame numbers form a timeline, so moving
 * one action shifts what the later frames see.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EditorCommand.h"
#include "EditorRun.h"
#include "SceneViewWindow.h"
#include "TransformCommands.h"
#include "object/GameObjectManager.h"
#include "platform/VirtualKeys.h"
#include "scene/Scene.h"
#include "vorrelengine/SceneApi.h"

namespace {

using namespace VorrelEngine;
using EditorRun::OpenWindows;
using EditorRun::State;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;
namespace VK = Platform::VirtualKey;
namespace fs = std::filesystem;

// Function key codes follow each other, so F5 is F1 plus 4.
constexpr int F5 = VK::F1 + 4;
constexpr int F6 = VK::F1 + 5;
constexpr int F7 = VK::F1 + 6;

// Puts the play state into one comparable string: while paused in tab 1 after starting from tab 0
// it reads "playing paused tab 1 before 0".
std::string PlayFlags() {
  return std::string(VorrelEditor::editorPlaying ? "playing" : "idle") + (VorrelEditor::editorPaused ? " paused" : "") +
         " tab " + std::to_string(VorrelEditor::sceneViewTab) + " before " +
         std::to_string(VorrelEditor::sceneViewTabBeforePlay);
}

// F5 through the real scene manager: stopping the start-up's play reloads the scene for editing;
// F5 again asks the "Save PopUp", Enter writes the scene and starts play in the game tab; F6
// pauses and F7 steps only while paused; stopping goes back. With "Maximised" only the scene view
// stays open, the closed toolbar still draws, and Escape starts play writing nothing.
TEST(ToolbarPlay, F5AsksToSaveThenPlaysF6PausesF7StepsAndStopGoesBackToEditing) {
  ProgramRun run;
  EditorRun::WriteScene(run.Folder(), "Level.json", {EditorRun::ObjectText("Box", 1.0f, 2.0f)});
  const fs::path file = run.Folder() / "Resources/Scene/Level.json";
  // The block runs in the child, so its changes to the editor's globals never reach this process;
  // the facts are the way back.
  EXPECT_EXIT(
      {
        START_EDITOR_RUN();
        std::string states;
        const auto press = [](int key, bool down) { Platform::InjectKey(key, down); };
        StepFrames(60, [&](int frame) {
          // Sampled ahead of this frame's key events, so a key shows up in a later sample. F6 goes
          // down in frame 14 and the state turns to 2 in frame 16; F7 goes down in 16 and gives
          // the single 3 in frame 18.
          if (frame >= 14 && frame <= 21) states += std::to_string(State()) + " ";
          switch (frame) {
            case 1: SceneManager::GetSceneManager()->LoadSceneByIndex(1); break;
            // The program starts out playing, so this first F5 stops it. The flags change by the
            // next frame, while the scene is looked at only in frame 10, after the reload.
            case 5:
              Fact("start-up", PlayFlags());
              press(F5, true);
              break;
            case 6:
              Fact("after stop", PlayFlags());
              press(F5, false);
              break;
            case 10:
              Fact("editing", std::to_string(State()) + " " + GetCurrentScene()->name);
              // Removed so that its presence in frame 12 can only come from the save.
              fs::remove(fs::path("Resources/Scene/Level.json"));
              // Run before play starts, so that the empty undo history read in frame 12 comes
              // after an edit and not from an untouched editor.
              VorrelEditor::ExecuteCommand(std::make_shared<VorrelEditor::TranslateCommand>(Vector2(1.0f, 0.0f)), {});
              // Selected just before F5, so the count of 0 in the next frame shows that asking to
              // save already drops the selection.
              editor->SelectObject(GameObjectManager::GetGameObjectManager()->GetGameObjectByName("Box"));
              press(F5, true);
              break;
            case 11:
              // At this point the popup is open and play has not begun: the flags still say idle,
              // in tab 0.
              Fact("asked", std::string(VorrelEditor::openSavePopUp ? "popup" : "none") + " selected " +
                                std::to_string(editor->selection.size()) + " " + PlayFlags());
              press(F5, false);
              press(VK::Enter, true);
              break;
            case 12:
              Fact("written", fs::exists("Resources/Scene/Level.json"));
              Fact("started", std::string(VorrelEditor::openSavePopUp ? "popup " : "") + PlayFlags() + " history " +
                                  std::to_string(VorrelEditor::undoStack.size()));
              press(VK::Enter, false);
              break;
            case 13: press(F7, true); break;  // playing, not paused: nothing
            case 14:
              press(F7, false);
              press(F6, true);
              break;
            case 15:
              Fact("paused", PlayFlags());
              press(F6, false);
              break;
            case 16: press(F7, true); break;
            case 17: press(F7, false); break;
            // The second F6 ends the pause that the step returned to, so the sample in frame 21 is
            // 1 again.
            case 19: press(F6, true); break;
            case 20: press(F6, false); break;
            // Stopping asks nothing: one frame later the editor is idle and back in tab 0.
            case 22: press(F5, true); break;
            case 23:
              Fact("stopped", PlayFlags() + " selected " + std::to_string(editor->selection.size()));
              press(F5, false);
              // From here F6 and F7 are tried while idle. The fact in frame 26 must show neither a
              // pause nor a state other than 0.
              press(F6, true);
              break;
            case 24:
              press(F6, false);
              press(F7, true);
              break;
            case 26:
              Fact("idle keys", PlayFlags() + " state " + std::to_string(State()));
              press(F7, false);
              // Removed again for the opposite check: after Escape the file must still be missing
              // although play has started.
              fs::remove(fs::path("Resources/Scene/Level.json"));
              VorrelEditor::maximiseOnPlay = true;
              press(F5, true);
              break;
            case 27:
              press(F5, false);
              press(VK::Escape, true);
              break;
            case 28:
              Fact("maximised", OpenWindows(*editor));
              Fact("toolbar drawn", EditorRun::DrewWindow(*editor, "##Toolbar"));
              Fact("written on No", fs::exists("Resources/Scene/Level.json"));
              Fact("second start", PlayFlags());
              press(VK::Escape, false);
              break;
            // Stops the maximised run, so that frame 30 can check that the closed windows come
            // back.
            case 29: press(F5, true); break;
            case 30:
              Fact("restored", OpenWindows(*editor));
              press(F5, false);
              break;
            default: break;
          }
          // Comes after the switch but in the same frame as the last sample, so the string holds
          // all eight states, from frames 14 to 21.
          if (frame == 21) Fact("states", states);
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The tab is 1 while playing and returns to the remembered 0 on stop, which the next fact shows.
  auto facts = run.Facts();
  EXPECT_EQ(facts["start-up"], "playing tab 1 before 0");
  EXPECT_EQ(facts["after stop"], "idle tab 0 before 0");
  EXPECT_EQ(facts["editing"], "0 Level.json") << "Stop, then Edit reloads the scene without playing";
  EXPECT_EQ(facts["asked"], "popup selected 0 idle tab 0 before 0");
  EXPECT_EQ(facts["written"], "true") << "Yes writes the loaded scene";
  EXPECT_EQ(facts["started"], "playing tab 1 before 0 history 0");
  EXPECT_EQ(facts["paused"], "playing paused tab 1 before 0");
  // Play (1) in frames 14 and 15 in spite of F7, Pause (2) from F6, Step (3) from F7, which
  // pauses again, then Play from the second F6.
  EXPECT_EQ(facts["states"], "1 1 2 2 3 2 2 1 ");
  EXPECT_EQ(facts["stopped"], "idle tab 0 before 0 selected 0");
  EXPECT_EQ(facts["idle keys"], "idle tab 0 before 0 state 0") << "F6 and F7 do nothing while not playing";
  EXPECT_EQ(facts["maximised"], "Scene View Window+; ");
  EXPECT_EQ(facts["toolbar drawn"], "true") << "closed with the others, it still draws";
  EXPECT_EQ(facts["written on No"], "false");
  EXPECT_EQ(facts["second start"], "playing tab 1 before 0");
  // The setting is still on here, so the five open windows are the work of stopping and not of
  // switching it off.
  EXPECT_EQ(facts["restored"], "Toolbar; Hierachy Window; Scene View Window; File Explorer Window; Inspector Window; ");
}

}  // namespace
