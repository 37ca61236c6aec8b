/*
 * Drives the animation window through simulated clicks, typing and frames, and checks the clip it
 * edits, the preview it draws and the file it saves. The fixture writes a sprite sheet and an
 * animation to disk, scans them in and replaces the clock and keyboard with sources the test
 * controls. A step starts a clock frame, reads the input and then draws the window, so time and
 * keys are known exactly. Results are read from the window's working clip, its rendered text, its
 * draw commands and the saved JSON.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AnimationWindow.h"
#include "WindowTestBed.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "graphics/animation/Animation.h"
#include "graphics/animation/AnimationClip.h"
#include "input/InputManager.h"
#include "time/FrameRateController.h"
#include "utilities/JsonFileReader.h"

namespace EditorTests {
namespace {

using namespace VorrelEngine;
using VorrelEditor::AnimationWindow;

// The row is index / columns and the column index % columns. Frame 5 of a 2 x 4 sheet is row 1,
// column 1, so u runs from 1/4 to 2/4 and v from 1/2 to 1. Dividing by the rows instead would show
// up, as no sheet here is square.
TEST(AnimationFrameUV, AFrameIsItsCellOfTheSheetCountedAlongTheRows) {
  const struct {
    std::uint64_t index;
    int rows;
    int columns;
    ImVec2 uv0;
    ImVec2 uv1;
  } cases[] = {
      {5, 2, 4, {0.25f, 0.5f}, {0.5f, 1.0f}},
      {0, 2, 4, {0.0f, 0.0f}, {0.25f, 0.5f}},
      {3, 1, 5, {0.6f, 0.0f}, {0.8f, 1.0f}},
  };
  for (const auto& c : cases) {
    ImVec2 uv0;
    ImVec2 uv1;
    AnimationWindow::FrameUV(c.index, c.rows, c.columns, uv0, uv1);
    EXPECT_FLOAT_EQ(uv0.x, c.uv0.x) << c.index;
    EXPECT_FLOAT_EQ(uv0.y, c.uv0.y) << c.index;
    EXPECT_FLOAT_EQ(uv1.x, c.uv1.x) << c.index;
    EXPECT_FLOAT_EQ(uv1.y, c.uv1.y) << c.index;
  }
}

std::vector<float> Times(AnimationClip& clip) {
  std::vector<float> times;
  for (const KeyFrame& key : clip.GetTable().keys) times.push_back(key.time);
  return times;
}

// A 1 x 5 sheet; the frame clock moves a quarter of a second between frames; Enter comes from a
// keyboard the test holds.
class AnimationWindowTest : public WindowTestBed {
protected:
  void SetUp() override {
    WindowTestBed::SetUp();
    // The sheet names a texture and the animation names the sheet, so all the files have to be in
    // place before the scan.
    CopyShipped("Textures");
    dir.Write("Resources/Sprites/Sheet.json",
              R"({"Type": "Sprite", "Name": "Sheet.json", "Texture": "Ship.png", "Rows": 1, "Columns": 5})");
    dir.Write("Resources/Animations/Walk.json",
              R"({"Type": "Animation", "Name": "Walk.json", "Sprite": "Sheet.json", "KeyFrames": [)"
              R"({"Time": 0.0, "Index": 0}, {"Time": 0.5, "Index": 3}], "Play Mode": 2})");
    Scan();
    clock = FrameRateController::GetFrameRateController();
    // Starting from the clock's own last frame start keeps time from jumping or running backwards
    // when the source is swapped.
    now = clock->GetFrameStart();
    // The limit equals the step of 250,000,000 ns, or 0.25 s; a lower one would cut every frame
    // short and shift the expected preview times.
    clock->SetMaxDeltaTime(0.25);
    clock->SetClockSource([this] { return now += 250'000'000; });
    input = InputManager::GetInputManager();
    input->SetKeyboardSource([this](std::uint8_t* keys) {
      keys[13] = enterDown ? 0x80 : 0;
      return true;
    });
    window = Add<AnimationWindow>("Animation Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
    Frames(2);
  }

  // An engine frame (the clock and the keyboard read) and the window's frame.
  std::string Step() {
    // Clock and keyboard come before the drawing, so the window sees this frame's time and keys
    // and not those of the previous one.
    clock->StartFrame();
    input->Update();
    return Frame();
  }
  ImGuiWindow* Settings() { return Find("Animation Window/Animation Settings"); }
  void PickSprite(const char* name) {
    // The selection popup can be found only once this click has opened it.
    Click(Settings(), "Select Sprite");
    Click(FindPopup(Settings(), "Sprite Selection"), name);
  }
  // The frame of the sheet the preview drew, from its texture coordinates.
  int PreviewFrame() {
    const ImDrawList& list = *Find("Animation Window/Animation Preview")->DrawList;
    const ImTextureID sheet = VorrelEditor::ToTextureId(AssetManager::GetAssetManager()->GetTexture("Ship.png")->GetId());
    for (const ImDrawCmd& command : list.CmdBuffer) {
      // Commands with another texture belong to the rest of the window, and an empty one has no
      // vertex of its own to read.
      if (command.TextureId != sheet || command.ElemCount == 0) continue;
      // The first vertex holds the left edge of the frame, so u times the 5 columns is the frame
      // number. Adding 0.5 before the cast rounds to the nearest: 0.6 * 5 may come out just below
      // 3 and would otherwise be cut to 2.
      return static_cast<int>(list.VtxBuffer[list.IdxBuffer[static_cast<int>(command.IdxOffset)]].uv.x * 5.0f + 0.5f);
    }
    return -1;
  }
  // Typed into a time field; Enter pressed afterwards when asked.
  void TypeTime(const char* field, const char* text, bool enter) {
    GImGui->NavInputSource = ImGuiInputSource_Keyboard;
    // ImGui carries out an activation in the next frame, so a step has to pass before characters
    // are queued for the field.
    ImGui::ActivateItem(Settings()->GetID(field));
    Step();
    for (const char* c = text; *c; ++c) ImGui::GetIO().AddInputCharacter(static_cast<unsigned int>(*c));
    Step();
    if (enter) {
      // Enter has to be down in two places: in ImGui's key state and in the engine's keyboard,
      // which the step reads through the input manager.
      ImGui::GetIO().KeysDown[ImGui::GetIO().KeyMap[ImGuiKey_Enter]] = true;
      enterDown = true;
      Step();
      // These numbers fit keys at 0 and 1 with 0.2 typed into the first: it takes 0.2, and the
      // last drops to 1.0 - 0.2 = 0.8 in the same frame. Enter with other keys or text needs other
      // values here.
      EXPECT_NEAR(window->GetWorkingClip().GetTable().keys.front().time, 0.2f, 1e-6f);
      EXPECT_NEAR(window->GetWorkingClip().GetTable().keys.back().time, 0.8f, 1e-5f);
      ImGui::GetIO().KeysDown[ImGui::GetIO().KeyMap[ImGuiKey_Enter]] = false;
      enterDown = false;
    } else {
      // Clicking elsewhere ends the edit without Enter.
      ClickAt(ImVec2(2.0f, 700.0f));
    }
    // After Enter this is already a second frame with the new time, so the last key drops once
    // more, to 0.6, before the caller looks.
    Step();
  }

  // Time in nanoseconds, moved on by the clock source itself whenever it is asked.
  std::int64_t now = 0;
  bool enterDown = false;
  std::shared_ptr<FrameRateController> clock;
  std::shared_ptr<InputManager> input;
  std::shared_ptr<AnimationWindow> window;
};

TEST_F(AnimationWindowTest, TheFirstSpriteStartsOneKeyframePlayedOnce) {
  PickSprite("Sheet.json");
  const std::string text = Step();
  EXPECT_EQ(Times(window->GetWorkingClip()), (std::vector<float>{0.0f}));
  EXPECT_TRUE(Contains(text, "Frame")) << text;
  EXPECT_FALSE(Contains(text, "[ X ]")) << "the first keyframe has no remove button";
  EXPECT_TRUE(Contains(text, "ONCE")) << text;
  EXPECT_EQ(window->GetPlayMode(), 0);
  EXPECT_EQ(window->GetFileName(), "NewAnimation");
  EXPECT_EQ(window->GetFolder(), "Resources/Animations/");

  Click(Settings(), "Add Keyframe");
  // A new keyframe starts at time 0, not after the last one, so two keys may share a time.
  EXPECT_EQ(Times(window->GetWorkingClip()), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_TRUE(Contains(Step(), "[ X ]"));
  // The part after ## is the keyframe's index and is not displayed, which keeps the remove buttons
  // of several keys apart.
  Click(Settings(), "X##1");
  EXPECT_EQ(Times(window->GetWorkingClip()), (std::vector<float>{0.0f}));
}

TEST_F(AnimationWindowTest, ThePreviewRunsThroughTheLastKeysFramesAndStartsOver) {
  PickSprite("Sheet.json");
  // With the key at 0 these give frames 0, 2 and 4 half a second apart, so the preview has to fill
  // in 1 and 3 at 0.25 and 0.75.
  window->GetWorkingClip().AddKeyFrame(0.5f, 2);
  window->GetWorkingClip().AddKeyFrame(1.0f, 4);
  std::vector<float> times;
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    Step();
    times.push_back(window->GetPreviewTime());
    frames.push_back(PreviewFrame());
  }
  EXPECT_EQ(window->GetWorkingClip().GetTable().lastTime, 1.0f) << "the length";
  // A quarter of a second a frame; at 1.25, one frame step past the last key, it starts over.
  EXPECT_EQ(times, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.25f}));
  // In the step that starts over, the time already reads 0 while frame 4 is still drawn; frame 0
  // never appears in these six steps.
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 4, 1}));
}

TEST_F(AnimationWindowTest, ATimeIsKeptOnlyOnEnterAndAFirstKeyAboveZeroCollapsesTheRest) {
  PickSprite("Sheet.json");
  window->GetWorkingClip().AddKeyFrame(1.0f, 4);
  TypeTime("Time##1", "0.2", false);
  EXPECT_EQ(Times(window->GetWorkingClip()), (std::vector<float>{0.0f, 1.0f})) << "no Enter, no change";

  TypeTime("Time##1", "0.2", true);
  // The frame of the Enter stored 0.2 and lowered the last key to 0.8, the next one to 0.6.
  std::vector<float> last{window->GetWorkingClip().GetTable().keys.back().time};
  // Each frame takes the first key's 0.2 off the last key again, without further input: 0.6, 0.4,
  // 0.2, 0.
  for (int i = 0; i < 3; ++i) {
    Step();
    last.push_back(window->GetWorkingClip().GetTable().keys.back().time);
  }
  ASSERT_EQ(last.size(), 4u);
  EXPECT_NEAR(last[0], 0.6f, 1e-5f);
  EXPECT_NEAR(last[1], 0.4f, 1e-5f);
  EXPECT_NEAR(last[2], 0.2f, 1e-5f);
  // Then every time becomes 0, give or take what float subtraction leaves over.
  EXPECT_NEAR(last[3], 0.0f, 1e-6f);
  EXPECT_NEAR(window->GetWorkingClip().GetTable().keys.front().time, 0.0f, 1e-6f);
}

TEST_F(AnimationWindowTest, SavingWritesTheAnimationAndThePlayModeComboKeepsItsFirstValue) {
  PickSprite("Sheet.json");
  window->GetWorkingClip().AddKeyFrame(0.5f, 4);
  Step();
  Click(Settings(), "Save Animation");
  // Saving empties the window, so the sprite and the keys are gone and the next edit starts from
  // nothing.
  EXPECT_EQ(window->GetSprite(), nullptr);
  EXPECT_TRUE(window->GetWorkingClip().GetTable().keys.empty());
  const auto& animations = AssetManager::GetAssetManager()->GetAnimations();
  // The new animation is in the manager's table without a scan in between.
  ASSERT_EQ(animations.count("NewAnimation.json"), 1u);
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "Resources/Animations/NewAnimation.json"),
            "{\n    \"Type\": \"Animation\",\n    \"Name\": \"NewAnimation.json\",\n    \"Sprite\": \"Sheet.json\",\n"
            "    \"KeyFrames\": [\n        {\n            \"Time\": 0.0,\n            \"Index\": 0\n        },\n"
            "        {\n            \"Time\": 0.5,\n            \"Index\": 4\n        }\n    ],\n"
            "    \"Play Mode\": 0\n}");

  // "Walk" plays ping-pong; the combo still shows what it took at its first drawing, and the
  // save keeps Walk's own mode.
  Click(Settings(), "Edit Animation");
  Click(Settings(), "Select Animation");
  Click(FindPopup(Settings(), "Animation Selection"), "Walk.json");
  // The window has loaded mode 2 even though the combo drawn below still reads "ONCE", so the
  // label cannot be used to tell the mode.
  EXPECT_EQ(window->GetPlayMode(), 2);
  EXPECT_EQ(window->GetFileName(), "Walk");
  const std::string text = Step();
  EXPECT_TRUE(Contains(text, "ONCE")) << text;
  EXPECT_FALSE(Contains(text, "PING PONG")) << text;
  Click(Settings(), "Save Animation");
  EXPECT_EQ(window->GetAnimation(), nullptr);
  Scan();
  EXPECT_EQ(AssetManager::GetAssetManager()->GetAnimations()["Walk.json"]->GetPlayMode(), 2);
}

}  // namespace
}  // namespace EditorTests
