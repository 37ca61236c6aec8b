/*
 * Plays the real game in death-test children and checks what a player would notice in the menu,
 * the level and the result screen. Each child starts the program in the run's own folder, installs
 * a step that is called once a frame, and then enters the main loop. The step injects keys,
 * watches the scene and writes facts, which are the way results get out of the child, as its
 * memory is not shared. After the exit the parent reads the facts as text and makes its assertions
 * on them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KethraRun.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "graphics/text/TextRenderer.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "object/PlayState.h"
#include "object/Tag.h"
#include "pathfinding/Pathfinding.h"
#include "platform/Clock.h"
#include "platform/TestSeams.h"
#include "platform/VirtualKeys.h"
#include "runtime/Application.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"
#include "scripting/lua/LuaState.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "ui/Button.h"
#include "ui/UIManager.h"
#include "vorrelengine/SceneApi.h"
#include "window/Window.h"

namespace {

using namespace VorrelEngine;
using KethraTests::KethraRun;
using RuntimeTests::Fact;
using TestSupport::EndGlChild;
namespace Key = Platform::VirtualKey;

// Plays on the real frame clock: frame times are whatever the machine gives, so the tests look
// at directions and presence, never at how far something got. `each` runs in every frame and
// returns false to end the run; the window closes after at most `frames` frames.
void PlayFrames(int frames, std::function<bool(int frame)> each) {
  // PlayFrames returns before the main loop starts, so the counter and the flag live on the heap
  // and are held by the callback itself. Locals captured by reference would be gone by the first
  // frame.
  auto frame = std::make_shared<int>(0);
  auto closed = std::make_shared<bool>(false);
  SetFrameTestStep([=] {
    ++*frame;
    // The step can be called again after the close button was injected. Returning here keeps the
    // callback from running past its end and the closing facts from being written twice.
    if (*closed) return;
    KethraTests::RecordFaults();
    // The callback runs before the limit is tested, so with a limit of 60 it still sees frame 60.
    // Either way out leads through the same closing facts.
    if (!each(*frame) || *frame >= frames) {
      *closed = true;
      Fact("played frames", *frame);
      Fact("still playing", playing);
      Platform::InjectCloseButton(Window::GetWindow()->GetHandle());
    }
  });
}

// Sends one edge of the key, down or up. A tap therefore takes two calls, which the tests place in
// different frames so that a frame runs with the key down.
void Press(int key, bool down) { Platform::InjectKey(key, down, Window::GetWindow()->GetHandle()); }

std::shared_ptr<GameObject> Named(const std::string& name) {
  return GameObjectManager::GetGameObjectManager()->GetGameObjectByName(name);
}

std::vector<std::shared_ptr<GameObject>> Tagged(const char* tag) {
  return GameObjectManager::GetGameObjectManager()->GetGameObjectsByTag(Tag(tag), PrefabTemplate);
}

// Run time in seconds as the frame clock counts it. The tests use differences between two
// readings, not the absolute value.
double Now() { return FrameRateController::GetFrameRateController()->GetRunTime(); }

// Scenes are told apart by build index in these tests: 1 is the menu, 2 the level and 3 the result
// screen.
bool InLevel() { return SceneManager::GetSceneManager()->GetCurrentIndex() == 2; }

// Notes the first frame with the level's objects in place; true from then on.
bool LevelReady(int& readyFrame, int frame) {
  // Zero means not ready yet, which works because PlayFrames counts its frames from 1. The first
  // match is kept, so callers can measure later steps as a distance from this frame.
  if (!readyFrame && InLevel() && Named("Ship")) readyFrame = frame;
  return readyFrame != 0;
}

// Every run: no fault line in the child and still playing at its end.
void ExpectCleanRun(const KethraRun& run) {
  // Facts arrive as text, hence the comparison with "true". A fact the child did not write reads
  // as an empty string and fails the comparison too.
  auto facts = run.Program().Facts();
  EXPECT_EQ(facts["still playing"], "true") << "a script error stops play";
  EXPECT_EQ(run.Faults(), std::vector<std::string>());
}

// Null when the current scene has no such object, as can happen while the menu gives way to the
// level.
std::shared_ptr<Button> MenuButton(const std::string& name) {
  const auto object = Named(name);
  return object ? object->GetComponent<Button>() : nullptr;
}

TEST(KethraPlays, DownMovesTheMenuSelectionWithTheNavigationSound) {
  KethraRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        PlayFrames(60, [](int frame) {
          const auto ui = UIManager::GetUIManager();
          // Both facts are taken before the key goes down, so they show the menu's state at rest:
          // entry 0 selected and Play highlighted.
          if (frame == 5) {
            Fact("selected before", ui->selectedIndex);
            Fact("play highlighted", MenuButton("Play")->GetButtonState() == ButtonState::Highlighted);
            Press(Key::Down, true);
          }
          if (frame == 6) Press(Key::Down, false);
          // Waits for the selection to move instead of naming a frame for it. If it does not move,
          // the run ends at frame 60 without the later facts and the parent's checks fail.
          if (frame > 6 && ui->selectedIndex == 1) {
            const auto quit = MenuButton("Quit");
            // Compares the button object as well as the index, so the test also fixes Quit as the
            // second navigable entry.
            Fact("selected", ui->navigableButtons[1] == quit);
            Fact("quit highlighted", quit->GetButtonState() == ButtonState::Highlighted);
            const auto source = quit->audioSource;
            const auto clip = source ? source->GetClip() : nullptr;
            // The manager hands the clip to the newly selected button's source and plays it;
            // whether a clip this short is still sounding at the end of the frame depends on
            // the mixer thread's pace on a busy machine, so that is not asked.
            Fact("clip", clip ? clip->name : "none");
            return false;
          }
          return true;
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Program().Facts();
  EXPECT_EQ(facts["selected before"], "0");
  EXPECT_EQ(facts["play highlighted"], "true");
  EXPECT_EQ(facts["selected"], "true");
  EXPECT_EQ(facts["quit highlighted"], "true");
  EXPECT_EQ(facts["clip"], "enemy_protozoa_removal.ogg");
  ExpectCleanRun(run);
}

// From the frame whose UI update marks Play pressed to the frame the level is current.
TEST(KethraPlays, ZOnPlayBringsTheLevelUpWithinThreeFrames) {
  KethraRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto pressedAt = std::make_shared<int>(0);
        PlayFrames(60, [pressedAt](int frame) {
          if (frame == 5) Press('Z', true);
          if (frame == 6) Press('Z', false);
          const auto play = MenuButton("Play");
          // Keeps the first frame in which Play is seen pressed; zero stands for not seen. The
          // null check matters because the button may be gone once the scene changes.
          if (!*pressedAt && play && play->GetButtonState() == ButtonState::Pressed) *pressedAt = frame;
          if (SceneManager::GetSceneManager()->GetCurrentIndex() == 2) {
            Fact("pressed", *pressedAt > 0);
            // Seen pressed in frame 7 with the level current in frame 9, this writes 2. Had the
            // press been missed, the whole frame number would be written, which is why the fact
            // above is checked separately.
            Fact("frames to the level", frame - *pressedAt);
            return false;
          }
          return true;
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Program().Facts();
  EXPECT_EQ(facts["pressed"], "true");
  // std::stoi throws on an empty string, so a missing fact has to stop the test here with a
  // readable message.
  ASSERT_FALSE(facts["frames to the level"].empty()) << "the level never came";
  EXPECT_LE(std::stoi(facts["frames to the level"]), 3);
  ExpectCleanRun(run);
}

TEST(KethraPlays, QuitInTheMenuEndsTheProgramWithItsExitLines) {
  KethraRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto frames = std::make_shared<int>(0);
        SetFrameTestStep([frames] {
          // This run counts its own frames instead of using PlayFrames, because the program has to
          // end through the menu and not through a close that the test asks for.
          const int frame = ++*frames;
          KethraTests::RecordFaults();
          if (frame == 5) Press(Key::Down, true);
          if (frame == 6) Press(Key::Down, false);
          // Down was tapped in frames 5 and 6; the gap up to frame 20 gives the selection time to
          // reach Quit before Z confirms it.
          if (frame == 20) Press('Z', true);
          if (frame == 21) Press('Z', false);
          // Nothing else ends this run: the window stays open unless the menu quits.
          if (frame == 200) Platform::InjectCloseButton(Window::GetWindow()->GetHandle());
        });
        MainLoop();
        Fact("frames", *frames);
        Fact("window closed", Platform::IsWindowClosed(Window::GetWindow()->GetHandle()));
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Program().Facts();
  ASSERT_FALSE(facts["frames"].empty());
  // The fallback close comes in frame 200, so a count below that shows that the menu itself ended
  // the loop.
  EXPECT_LT(std::stoi(facts["frames"]), 200) << "the menu did not quit";
  EXPECT_EQ(facts["window closed"], "true");
  const auto debugLog = run.Program().Lines("LogHistory/SystemDebugLog.txt");
  ASSERT_FALSE(debugLog.empty());
  // The exit line has to be the last one, so anything logged after it would fail the test as well.
  EXPECT_EQ(debugLog.back(), "SystemDebugLog:Exit");
  EXPECT_EQ(run.Program().Lines("LogHistory/SystemErrorLog.txt").back(), "SystemErrorLog:Exit");
  // ExpectCleanRun does not fit here: it wants the "still playing" fact, which PlayFrames writes
  // and this run does not.
  EXPECT_EQ(run.Faults(), std::vector<std::string>());
}

TEST(KethraPlays, HoldingRightMovesTheShipRight) {
  KethraRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto ready = std::make_shared<int>(0);
        PlayFrames(600, [ready](int frame) {
          if (frame == 1) LoadScene(2);
          if (!LevelReady(*ready, frame)) return true;
          const int since = frame - *ready;
          // The position is read before the key goes down, and again 30 frames later, when the key
          // is released. Both readings are counted from the frame the level was ready, however
          // long loading took.
          if (since == 1) {
            Fact("x before", Named("Ship")->GetTransform()->GetPosition().x);
            Press(Key::Right, true);
          }
          if (since == 31) {
            Press(Key::Right, false);
            Fact("x after", Named("Ship")->GetTransform()->GetPosition().x);
            return false;
          }
          return true;
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Program().Facts();
  // The earlier position is written first in the same run, so a present "x after" means that both
  // numbers can be parsed.
  ASSERT_FALSE(facts["x after"].empty());
  EXPECT_GT(std::stod(facts["x after"]), std::stod(facts["x before"]));
  ExpectCleanRun(run);
}

// The band lies over the left of the ship's lane, above where the ship starts. Every frame
// lasts exactly 50 ms of the clock: on a loaded machine real frames grow so long that the
// enemies' fire could end the level before the ship got there.
TEST(KethraPlays, TheWindBandBlowsTheShipRightWithItsSound) {
  // The frame clock reads a stored value that the callback moves on by 50 ms a frame, with the
  // limiter off. The limit of 2000 frames is thus 100 s of game time, whatever the machine's
  // speed.
  KethraRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto stage = std::make_shared<int>(0);
        auto releasedAt = std::make_shared<int>(0);
        auto now = std::make_shared<std::int64_t>(Platform::ClockNanoseconds());
        const auto clock = FrameRateController::GetFrameRateController();
        clock->SetLimiterEnabled(false);
        clock->SetClockSource([now] { return *now; });
        PlayFrames(2000, [=](int frame) {
          *now += 50'000'000;
          if (frame == 1) LoadScene(2);
          const auto shipObject = Named("Ship");
          // Before the flight starts, a missing ship just means that the level is still loading.
          // Later it means the ship is lost, so the run ends at once and the missing "x later"
          // fact reports it.
          if (!InLevel() || !shipObject) return *stage == 0;
          const Vector2 ship = shipObject->GetTransform()->GetPosition();
          // The stages run in order: 0 waits for the ship and presses the keys, 1 flies left and
          // up until the ship is at the band, 2 lets the release settle, and 3 lets the ship
          // drift.
          if (*stage == 0) {
            const auto wind = Named("Wind Band")->GetComponent<AudioSource>();
            // A missing audio source counts as quiet, just like a source that has no channel yet.
            Fact("wind quiet at the start", !wind || !wind->GetChannel());
            Press(Key::Left, true);
            Press(Key::Up, true);
            *stage = 1;
          } else if (*stage == 1 && ship.x < -1.0f && ship.y > -1.0f) {
            // Both keys are let go before anything is measured, so a later move to the right
            // cannot come from steering.
            Press(Key::Left, false);
            Press(Key::Up, false);
            *stage = 2;
            *releasedAt = frame;
          } else if (*stage == 2 && frame == *releasedAt + 2) {
            // The start point is read two frames after the release and the end point 30 frames
            // after that. Released in frame 100, the ship is measured in frames 102 and 132, which
            // are 1.5 s apart.
            Fact("x released", ship.x);
            *stage = 3;
          } else if (*stage == 3 && frame == *releasedAt + 32) {
            Fact("x later", ship.x);
            const auto wind = Named("Wind Band")->GetComponent<AudioSource>();
            const auto clip = wind ? wind->GetClip() : nullptr;
            Fact("wind clip", clip ? clip->name : "none");
            // The test asks whether a channel was ever given to the source, which tells that
            // playing began and not that it is still audible.
            Fact("wind started", wind && wind->GetChannel() != nullptr);
            return false;
          }
          return true;
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Program().Facts();
  EXPECT_EQ(facts["wind quiet at the start"], "true");
  ASSERT_FALSE(facts["x later"].empty()) << "the ship never reached the band";
  EXPECT_GT(std::stod(facts["x later"]), std::stod(facts["x released"]));
  EXPECT_EQ(facts["wind clip"], "ambience_wind.ogg");
  EXPECT_EQ(facts["wind started"], "true");
  ExpectCleanRun(run);
}

TEST(KethraPlays, SpaceFiresAPlayerBulletThatFliesUp) {
  KethraRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto ready = std::make_shared<int>(0);
        auto firstY = std::make_shared<double>(0.0);
        PlayFrames(600, [=](int frame) {
          if (frame == 1) LoadScene(2);
          if (!LevelReady(*ready, frame)) return true;
          const int since = frame - *ready;
          if (since == 1) {
            Fact("bullets before", static_cast<int>(Tagged("PlayerBullet").size()));
            Press(Key::Space, true);
          }
          // Space is down for one frame only, as the test expects exactly one bullet from the tap.
          if (since == 2) Press(Key::Space, false);
          if (since > 2) {
            const auto bullets = Tagged("PlayerBullet");
            // No bullet yet, or none any more: the run goes on until 100 frames after the level
            // was ready and then ends, leaving the facts it could not write empty.
            if (bullets.empty()) return since < 100;
            const double y = bullets.front()->GetTransform()->GetPosition().y;
            // Zero stands for no bullet seen so far. The first sighting stores the height, and
            // later frames compare against it.
            if (*firstY == 0.0) {
              *firstY = y;
              Fact("bullets after", static_cast<int>(bullets.size()));
              Fact("first y", y);
              // Written in the same frame as the bullet's first height, so the parent compares two
              // positions of the same moment.
              Fact("ship y", Named("Ship")->GetTransform()->GetPosition().y);
            } else if (y > *firstY + 0.05) {
              // Written only after a climb of more than 0.05 units, so the presence of this fact
              // already shows upward movement.
              Fact("later y", y);
              return false;
            }
          }
          return true;
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Program().Facts();
  EXPECT_EQ(facts["bullets before"], "0");
  EXPECT_EQ(facts["bullets after"], "1");
  ASSERT_FALSE(facts["first y"].empty()) << "no bullet appeared";
  EXPECT_GT(std::stod(facts["first y"]), std::stod(facts["ship y"])) << "it leaves from the nose";
  ASSERT_FALSE(facts["later y"].empty()) << "the bullet did not climb";
  EXPECT_GT(std::stod(facts["later y"]), std::stod(facts["first y"]));
  ExpectCleanRun(run);
}

// The shooters' spawner has the shortest interval, 3 s of game time; a frame's delta is clamped
// to 0.25 s, so the first enemy is there before 3.5 s have passed since the level came up.
TEST(KethraPlays, ASpawnerMakesAnEnemyWithinItsIntervalThatHeadsForAWaypoint) {
  KethraRun run;
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto loadedAt = std::make_shared<double>(-1.0);
        auto seenAt = std::make_shared<double>(-1.0);
        PlayFrames(3000, [=](int frame) {
          if (frame == 1) LoadScene(2);
          if (!InLevel()) return true;
          // Run time does not go below zero, so a negative value can mark a moment that has not
          // come yet.
          if (*loadedAt < 0) {
            *loadedAt = Now();
            Fact("enemies at the start", static_cast<int>(Tagged("Enemy").size()));
          }
          const auto enemies = Tagged("Enemy");
          // Waits 4 s although the bound is 3.5 s. An enemy that comes after 3.7 s is thus
          // reported with its time and fails the bound, instead of looking as if none had come.
          if (enemies.empty()) return Now() - *loadedAt < 4.0;
          if (*seenAt < 0) {
            *seenAt = Now();
            Fact("seen after", *seenAt - *loadedAt);
            Fact("enemy", enemies.front()->GetName());
          }
          const auto path = enemies.front()->GetComponent<Pathfinding>();
          if (path && path->currentWaypoint) {
            Fact("has a waypoint", true);
            return false;
          }
          // The waypoint need not be set in the frame the enemy appears; the pathfinding gets one
          // more second of run time to choose it.
          return Now() - *seenAt < 1.0;
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Program().Facts();
  EXPECT_EQ(facts["enemies at the start"], "0");
  ASSERT_FALSE(facts["seen after"].empty()) << "no enemy within 4 s";
  EXPECT_LT(std::stod(facts["seen after"]), 3.5);
  EXPECT_EQ(facts["enemy"], "Shooter");
  EXPECT_EQ(facts["has a waypoint"], "true");
  ExpectCleanRun(run);
}

// A level whose director calls the boss after one kill, with a shooter in front of the ship.
TEST(KethraPlays, OneShotKillsTheEnemyInTheLineOfFireAndTheBossComes) {
  KethraRun run;
  // Both files have to be in place before the child starts the program. In the child itself
  // Replace does nothing, so the files are copied once, by the parent.
  run.Replace("kethra/BossFixture.json", "Resources/Scene/Level.json");
  run.Replace("kethra/BossAfterOneKill.lua", "Resources/LuaScripts/BossAfterOneKill.lua");
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto enemyGone = std::make_shared<bool>(false);
        auto ready = std::make_shared<int>(0);
        PlayFrames(3000, [=](int frame) {
          if (frame == 1) LoadScene(2);
          if (!LevelReady(*ready, frame)) return true;
          const int since = frame - *ready;
          // The count and the boss's state are read in the very frame the level is ready, before
          // the shot, so they describe the untouched scene.
          if (since == 0) {
            Fact("enemies at the start", static_cast<int>(Tagged("Enemy").size()));
            const auto boss = GameObjectManager::GetGameObjectManager()->GetGameObjectByTag(Tag("Boss"), PrefabTemplate);
            // The boss has to exist already but be inactive; a level without one would fail this
            // fact too.
            Fact("boss waits", boss && !boss->GetActiveInHierarchy());
            Press(Key::Space, true);
          }
          if (since == 1) Press(Key::Space, false);
          // Looked at before the boss in each frame. If the enemy goes and the boss comes within
          // one frame, the enemy still counts as gone first.
          if (since > 0 && !*enemyGone && Tagged("Enemy").empty()) {
            *enemyGone = true;
            Fact("enemy gone", true);
          }
          const auto boss = GameObjectManager::GetGameObjectManager()->GetGameObjectByTag(Tag("Boss"), PrefabTemplate);
          if (boss && boss->GetActiveInHierarchy()) {
            Fact("boss appears", true);
            Fact("enemy gone before", *enemyGone);
            return false;
          }
          return true;
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Program().Facts();
  EXPECT_EQ(facts["enemies at the start"], "1");
  EXPECT_EQ(facts["boss waits"], "true");
  EXPECT_EQ(facts["enemy gone"], "true");
  EXPECT_EQ(facts["boss appears"], "true");
  EXPECT_EQ(facts["enemy gone before"], "true");
  ExpectCleanRun(run);
}

// The result screen as the level leaves it with the outcome; Z goes back to the menu.
void ResultShowsAndZGoesBack(const std::string& outcome, const std::string& line) {
  KethraRun run;
  // For a won level this gives the Lua line Kethra = {outcome = 'win'}, a global table that the
  // result scene can read.
  const std::string setOutcome = "Kethra = {outcome = '" + outcome + "'}";
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        if (!StartUp()) EndGlChild(1);
        auto shown = std::make_shared<int>(0);
        PlayFrames(600, [=](int frame) {
          if (frame == 1) {
            // Runs before the scene change is asked for, so the outcome is there when the result
            // scene's scripts start.
            GetLuaState()->RunString(setOutcome);
            LoadScene(3);
          }
          const auto text = Named("Outcome");
          // The name alone is not enough; the index makes sure that the text belongs to the result
          // scene. The frame is kept so that the line is recorded once.
          if (!*shown && text && SceneManager::GetSceneManager()->GetCurrentIndex() == 3) {
            *shown = frame;
            Fact("line", text->GetComponent<TextRenderer>()->message.text);
          }
          // With the text shown in frame 4, Z goes down in frame 6 and up in frame 7.
          if (*shown && frame == *shown + 2) Press('Z', true);
          if (*shown && frame == *shown + 3) Press('Z', false);
          // The program starts in the menu, where the index is 1 as well, so the return counts
          // only after the result was shown.
          if (*shown && SceneManager::GetSceneManager()->GetCurrentIndex() == 1) {
            Fact("back in the menu", true);
            return false;
          }
          return true;
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Program().Facts();
  EXPECT_EQ(facts["line"], line);
  EXPECT_EQ(facts["back in the menu"], "true");
  ExpectCleanRun(run);
}

TEST(KethraPlays, TheResultOfAWonLevelSaysSoAndZGoesBackToTheMenu) { ResultShowsAndZGoesBack("win", "THE SERPENT FALLS"); }
TEST(KethraPlays, TheResultOfALostLevelSaysSoAndZGoesBackToTheMenu) { ResultShowsAndZGoesBack("lose", "THE SHIP IS LOST"); }

}  // namespace
