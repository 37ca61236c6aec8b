#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "assets/AssetManager.h"
#include "audio/AudioManager.h"
#include "audio/AudioSource.h"
#include "graphics/SpriteRenderer.h"
#include "math/Colour.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "platform/Clock.h"
#include "platform/Controller.h"
#include "platform/TestSeams.h"
#include "platform/VirtualKeys.h"
#include "runtime/Application.h"
#include "scene/SceneManager.h"
#include "support/SoundFiles.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/UIManager.h"
#include "utilities/Debug.h"

namespace {

using namespace VorrelEngine;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using TestSupport::EndGlChild;
namespace VK = Platform::VirtualKey;

constexpr std::int64_t FrameNanoseconds = 50'000'000;
constexpr double FrameSeconds = 0.05;

// "Menu" eases from (0, -10) to (0, 0) over a second and holds three buttons with sprites (the
// first with a script that logs each "Update" in which it reads Pressed) and the plain "Title";
// "Pause", whose "Is Active" is false, holds "Back". Buttons and "Pause" ease with NONE.
void WriteMenu(const std::filesystem::path& folder) {
  const auto object = [](const std::string& name, const std::string& transform, const std::string& more) {
    return "{\"Name\": \"" + name + "\", \"Components\": [{\"Name\": \"Transform\"" + transform + "}" + more + "]}";
  };
  const std::string button = ", {\"Name\": \"SpriteRenderer\"}, {\"Name\": \"Button\"}";
  const std::string child1 = ", \"Parent ID\": 1";
  const std::string child2 = ", \"Parent ID\": 2";
  const std::string objects[] = {
      object("Menu", ", \"Position\": [{\"x\": 0.0, \"y\": -10.0}], \"Transform ID\": 1",
             ", {\"Name\": \"Canvas\", \"Start Position\": [{\"x\": 0.0, \"y\": -10.0}], "
             "\"End Position\": [{\"x\": 0.0, \"y\": 0.0}], \"Time Taken\": 1.0}"),
      object("Play", child1, button + ", {\"Name\": \"Script\", \"Lua Scripts\": [{\"Name\": \"MenuProbe.lua\"}]}"),
      object("Options", child1, button),
      object("Quit", child1, button),
      object("Title", child1, ""),
      object("Pause", ", \"Position\": [{\"x\": 5.0, \"y\": 5.0}], \"Transform ID\": 2",
             ", {\"Name\": \"Canvas\", \"Is Active\": false, \"Easing Type\": 0}"),
      object("Back", child2, button),
  };
  std::string list;
  for (const std::string& entry : objects) list += (list.empty() ? "" : ", ") + entry;
  std::filesystem::create_directories(folder / "Resources/Scene");
  std::ofstream(folder / "Resources/Scene/Menu.json")
      << "{\"Type\": \"Scene\", \"Name\": \"Menu.json\", \"Build Index\": 1, \"Game Objects\": [" << list << "]}";
  std::filesystem::create_directories(folder / "Resources/LuaScripts");
  std::ofstream(folder / "Resources/LuaScripts/MenuProbe.lua")
      << "function Update(go)\n"
         "  if go:GetButtonComponent():GetButtonState() == ButtonState.Pressed then\n"
         "    Debug.Log(msg.Lua_Debug, 'Pressed in frame ' .. (GetFrameCount() + 1))\n"
         "  end\n"
         "end\n";
  std::filesystem::create_directories(folder / "Resources/Audio");
  TestSupport::WriteMonoTone(folder / "Resources/Audio/enemy_protozoa_removal.ogg", TestSupport::OggVorbis, 400);
}

std::shared_ptr<GameObject> Find(const char* name) {
  return GameObjectManager::GetGameObjectManager()->GetGameObjectByName(name);
}

// What the frame left behind: the selection, the four buttons' states (Play, Options, Quit,
// Back), the canvases and their children, the pulse, and which sources hold a sound.
void RecordFrame(int frame) {
  const std::string n = std::to_string(frame);
  const auto ui = UIManager::GetUIManager();
  std::string states;
  std::string sounding;
  for (const char* name : {"Play", "Options", "Quit", "Back"}) {
    const auto button = Find(name)->GetComponent<Button>();
    states += std::to_string(static_cast<int>(button->GetButtonState()));
    const bool playing = button->audioSource && button->audioSource->GetChannel() &&
                         button->audioSource->GetChannel()->IsPlaying();
    sounding += playing ? "1" : "0";
  }
  Fact("states" + n, states);
  Fact("sounding" + n, sounding);
  Fact("selected" + n, ui->selectedIndex);
  Fact("navigable" + n, static_cast<int>(ui->navigableButtons.size()));
  Fact("dirty" + n, UIManager::layoutDirty);
  Fact("angle" + n, static_cast<double>(UIManager::highlightAngle));
  const auto menu = Find("Menu");
  Fact("menu y" + n, static_cast<double>(menu->GetTransform()->GetPosition().y));
  Fact("elapsed" + n, static_cast<double>(menu->GetComponent<Canvas>()->elapsedTime));
  Fact("title y" + n, static_cast<double>(Find("Title")->GetTransform()->GetPosition().y));
  const Vector2 play = Find("Play")->GetTransform()->GetPosition();
  const Vector2 pause = Find("Pause")->GetTransform()->GetPosition();
  Fact("placed at origin" + n, play == Vector2(0.0f, 0.0f) && pause == Vector2(0.0f, 0.0f));
  if (!ui->navigableButtons.empty()) {
    const auto selected = ui->navigableButtons[static_cast<std::size_t>(ui->selectedIndex)];
    const Colour shown = selected->GetGameObject()->GetComponent<SpriteRenderer>()->colour;
    Fact("colour" + n, std::to_string(shown.r) + " " + std::to_string(shown.g) + " " + std::to_string(shown.b));
  }
}

void Input(int frame, Platform::ControllerState& pad, int padId) {
  const auto key = [](int code, bool down) { Platform::InjectKey(code, down); };
  bool padChanged = true;
  switch (frame) {
    case 1: key(VK::Down, true); break;    // pressed in frame 2, held until frame 14
    case 14: key(VK::Down, false); padChanged = false; break;
    case 15: pad.leftThumbY = -30000; break;  // held down from frame 16 to frame 40
    case 40: pad.leftThumbY = 0; break;
    case 50: key(VK::Down, true); pad.leftThumbY = -30000; break;  // both in frame 51
    case 51: key(VK::Down, false); pad.leftThumbY = 0; break;
    case 63: key('Z', true); padChanged = false; break;  // pressed in frame 64
    case 64: key('Z', false); padChanged = false; break;
    case 77: pad.buttons = Platform::ControllerButton::A; break;  // pressed in frame 78
    case 78: pad.buttons = 0; break;
    case 92: key(VK::Down, true); padChanged = false; break;  // one navigable button, frame 93
    case 93: key(VK::Down, false); padChanged = false; break;
    case 112: key(VK::Down, true); padChanged = false; break;  // while paused
    default: padChanged = false;
  }
  if (padChanged) Platform::SetVirtualControllerState(padId, pad);
}

void Scene(int frame) {
  switch (frame) {
    case 1: {
      bool sources = true;
      for (const char* name : {"Play", "Options", "Quit", "Back"})
        sources = sources && Find(name)->GetComponent<Button>()->audioSource != nullptr;
      Fact("every button has its source", sources);
      Fact("clip loaded", AssetManager::GetAssetManager()->GetAudioClip("enemy_protozoa_removal.ogg") != nullptr);
      break;
    }
    case 2: {
      const auto source = Find("Options")->GetComponent<Button>()->audioSource;
      const Platform::AudioChannel* channel = source->GetChannel();
      if (!channel) break;
      Fact("the navigation clip",
           source->GetClip() == AssetManager::GetAssetManager()->GetAudioClip("enemy_protozoa_removal.ogg"));
      Fact("source volume", static_cast<double>(source->volume));
      const float group = AudioManager::GetAudioManager()->GetChannelGroup(SFX).GetVolume();
      Fact("in the effects group", std::fabs(channel->GetAudibleVolume() - channel->GetVolume() * group) < 1e-6f &&
                                       !channel->GetLooping());
      break;
    }
    case 10: {
      const auto options = Find("Options")->GetComponent<Button>();
      Fact("own colours kept", options->highlightedColour == Colour(0.75f, 0.5f, 1.0f, 1.0f) &&
                                   options->pressedColour == Colour(0.5f, 0.75f, 1.0f, 1.0f));
      break;
    }
    case 85: {  // re-enabling starts the ease again and rebuilds
      const auto canvas = Find("Menu")->GetComponent<Canvas>();
      canvas->SetEnabled(false);
      canvas->SetEnabled(true);
      break;
    }
    case 90:  // the selected button's canvas object goes; "Pause" now offers its button
      Find("Pause")->GetComponent<Canvas>()->isActive = true;
      Find("Menu")->SetActive(false, false);
      break;
    case 95:  // and then "Pause" goes too: nothing is left to navigate
      Find("Pause")->SetActive(false, false);
      break;
    case 110:
      SceneManager::GetSceneManager()->RequestState(SceneState::Pause);
      break;
    case 112:  // while paused: back on, and marked for a rebuild as an attach would
      Find("Menu")->SetActive(true, false);
      Find("Pause")->SetActive(true, false);
      UIManager::layoutDirty = true;
      break;
    default:
      break;
  }
}

class MenuScene : public ::testing::Test {
protected:
  std::map<std::string, std::string> facts;

  std::string At(const char* name, int frame) { return facts[name + std::to_string(frame)]; }
  int IntAt(const char* name, int frame) { return std::stoi(At(name, frame)); }
  double NumberAt(const char* name, int frame) { return std::stod(At(name, frame)); }
  static double Ease(double elapsed) {
    const double t = std::min(elapsed, 1.0);
    return -10.0 + 10.0 * (1.0 - std::cos(t * M_PI / 2.0));
  }
};

TEST_F(MenuScene, NavigationPressAndEasingRunThroughTheFrameLoop) {
  ProgramRun run;
  WriteMenu(run.Folder());
  EXPECT_EXIT(
      {
        TestSupport::ScopedWorkingDir here(run.Folder());
        const int pad = Platform::AttachVirtualController();
        Fact("pad", pad >= 0);
        if (pad < 0) std::exit(0);
        Platform::SetAudioLoopback(true);
        if (!StartUp()) EndGlChild(1);
        // Every frame lasts exactly 50 ms of the clock, which moves only between frames.
        auto now = std::make_shared<std::int64_t>(Platform::ClockNanoseconds());
        auto padState = std::make_shared<Platform::ControllerState>();
        RuntimeTests::StepFrames(120, [pad, padState, now](int frame) {
          RecordFrame(frame);
          Scene(frame);
          Input(frame, *padState, pad);
          *now += FrameNanoseconds;
        });
        const auto clock = FrameRateController::GetFrameRateController();
        clock->SetLimiterEnabled(false);
        clock->SetClockSource([now] { return *now; });
        MainLoop();
        std::string pressed;
        for (const std::string& line : Debug::GetLuaHistory())
          if (line.rfind("[LUA_DEBUG]", 0) == 0) pressed += line + ";";
        Fact("pressed", pressed);
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  facts = run.Facts();
  if (facts["pad"] != "true") GTEST_SKIP() << "SDL offers no virtual controllers here";
  ASSERT_EQ(facts["frames"], "120");

  // The first update highlights the first button; Down moves on and sounds on that button's source.
  EXPECT_EQ(At("states", 1), "1000");
  EXPECT_EQ(IntAt("navigable", 1), 3) << "Pause's button is not navigable";
  EXPECT_EQ(facts["every button has its source"], "true");
  EXPECT_EQ(facts["clip loaded"], "true");
  EXPECT_EQ(IntAt("selected", 2), 1);
  EXPECT_EQ(At("states", 2), "0100");
  EXPECT_EQ(At("sounding", 2), "0100");
  EXPECT_EQ(facts["the navigation clip"], "true");
  EXPECT_EQ(facts["source volume"], "2");
  EXPECT_EQ(facts["in the effects group"], "true");

  // A held key moves once; a held stick every 11 updates; key and stick together move twice.
  for (int frame = 3; frame <= 15; ++frame) EXPECT_EQ(IntAt("selected", frame), 1) << frame;
  const std::map<int, int> stickMoves = {{16, 2}, {27, 0}, {38, 1}};
  int selected = 1;
  for (int frame = 16; frame <= 50; ++frame) {
    if (stickMoves.count(frame)) {
      selected = stickMoves.at(frame);
      EXPECT_EQ(At("sounding", frame)[static_cast<std::size_t>(selected)], '1') << frame;
    }
    EXPECT_EQ(IntAt("selected", frame), selected) << frame;
  }
  EXPECT_EQ(IntAt("selected", 51), 0);
  EXPECT_EQ(At("states", 51), "1000");

  // "Z" and A: Pressed for one update, seen by exactly one "Update" of the script.
  EXPECT_EQ(At("states", 64), "2000");
  EXPECT_EQ(At("states", 65), "1000");
  EXPECT_EQ(At("states", 78), "2000");
  EXPECT_EQ(facts["pressed"], "[LUA_DEBUG] Pressed in frame 65;[LUA_DEBUG] Pressed in frame 79;");

  // The pulse, from copies of the two colours, with the phase the frame started with.
  Colour from(0.75f, 0.5f, 1.0f, 1.0f);
  Colour to(0.5f, 0.75f, 1.0f, 1.0f);
  from.ToHSV();
  to.ToHSV();
  const double f = (std::sin(NumberAt("angle", 9)) + 1.0) / 2.0;
  Colour expected(static_cast<float>(from.r + (to.r - from.r) * f), static_cast<float>(from.g + (to.g - from.g) * f),
                  static_cast<float>(from.b + (to.b - from.b) * f), 1.0f);
  expected.FromHSV();
  std::istringstream shown(At("colour", 10));
  float r = 0, g = 0, b = 0;
  shown >> r >> g >> b;
  EXPECT_NEAR(r, expected.r, 1e-4);
  EXPECT_NEAR(g, expected.g, 1e-4);
  EXPECT_NEAR(b, expected.b, 1e-4);
  EXPECT_NEAR(NumberAt("angle", 10) - NumberAt("angle", 9), FrameSeconds * 3.5, 1e-5);
  EXPECT_EQ(facts["own colours kept"], "true");

  // The canvas eases over its second and holds the end; its children move along; NONE puts
  // the buttons and the inactive-flagged canvas at the origin in every update.
  const double offset = NumberAt("title y", 1) - NumberAt("menu y", 1);
  for (int frame = 1; frame <= 30; ++frame) {
    SCOPED_TRACE(frame);
    if (frame > 1) EXPECT_NEAR(NumberAt("elapsed", frame) - NumberAt("elapsed", frame - 1), FrameSeconds, 1e-5);
    EXPECT_NEAR(NumberAt("menu y", frame), Ease(NumberAt("elapsed", frame)), 1e-4);
    EXPECT_NEAR(NumberAt("title y", frame) - NumberAt("menu y", frame), offset, 1e-4);
    EXPECT_EQ(At("placed at origin", frame), "true");
  }
  EXPECT_NEAR(NumberAt("menu y", 30), 0.0, 1e-5);
  // Re-enabled in frame 85: the ease starts again, and the layout is rebuilt.
  EXPECT_NEAR(NumberAt("elapsed", 86), FrameSeconds, 1e-5);
  EXPECT_NEAR(NumberAt("menu y", 86), Ease(FrameSeconds), 1e-4);
  EXPECT_EQ(IntAt("selected", 86), 0);

  // Deactivating the selected button's canvas object: the parent check marks the layout, the
  // next update rebuilds without its buttons, the first remaining one highlighted.
  EXPECT_EQ(At("dirty", 91), "true");
  EXPECT_EQ(IntAt("navigable", 91), 3);
  EXPECT_EQ(IntAt("navigable", 92), 1);
  EXPECT_EQ(At("states", 92), "0001");
  // With one navigable button, Down keeps it and still sounds.
  EXPECT_EQ(IntAt("selected", 93), 0);
  EXPECT_EQ(At("states", 93), "0001");
  EXPECT_EQ(At("sounding", 93)[3], '1');
  // An empty list stops the highlight pass: every button keeps its state.
  EXPECT_EQ(IntAt("navigable", 97), 0);
  for (int frame = 97; frame <= 110; ++frame) EXPECT_EQ(At("states", frame), "0001") << frame;
  EXPECT_EQ(At("angle", 97), At("angle", 110));

  // While paused nothing moves, rebuilds or changes state, whatever the keys.
  for (int frame = 113; frame <= 120; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(At("dirty", frame), "true");
    EXPECT_EQ(IntAt("navigable", frame), 0);
    EXPECT_EQ(At("states", frame), "0001");
    EXPECT_EQ(At("elapsed", frame), At("elapsed", 113));
    EXPECT_EQ(At("menu y", frame), At("menu y", 113));
    EXPECT_EQ(At("angle", frame), At("angle", 113));
  }
}

}  // namespace
