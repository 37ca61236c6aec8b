/*
 * Checks the input functions from the script side by running Lua text in the process's one Lua
 * state and comparing the results with injected keys or a virtual pad. ScriptState makes that
 * state once, with the key names loaded, and Eval runs an expression and fetches its value through
 * a global. Each fixture puts an input manager in inputManagerHolder, which the Lua functions
 * answer from, and a test polls before it evaluates. The last test empties the holder to check the
 * fallback answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "InputTestSupport.h"
#include "input/ControllerManager.h"
#include "input/InputManager.h"
#include "platform/Cursor.h"
#include "platform/TestSeams.h"
#include "runtime/ServiceHolders.h"
#include "scripting/LuaBindManager.h"
#include "support/TestSupport.h"
#include "vorrelengine/InputApi.h"

namespace {

using namespace VorrelEngine;
namespace Button = Platform::ControllerButton;

// The process's Lua state, as scripts reach it, made with the game's own key names.
Scripting::LuaState& ScriptState() {
  // A static initialiser runs once per process, on the first call, so later tests share the same
  // Lua state and anything a script leaves in its globals.
  static const bool made = [] {
    TestSupport::TempDir folder;
    const std::filesystem::path keys = "Resources/LuaScripts/InputKeys.lua";
    std::filesystem::create_directories(folder.Path() / keys.parent_path());
    // VORREL_ASSETS has to name the folder that contains Resources; without it there is no key
    // file to copy. The copy keeps the same relative path inside the temporary folder.
    std::filesystem::copy_file(std::filesystem::path(std::getenv("VORREL_ASSETS")) / keys, folder.Path() / keys);
    // GetLuaState is first called while this folder is the working directory, so the relative path
    // finds the copy. The guard is declared after the folder and so is destroyed before it, which
    // leaves the directory before the folder goes.
    TestSupport::ScopedWorkingDir inFolder(folder.Path());
    return GetLuaState() != nullptr;
  }();
  EXPECT_TRUE(made);
  return *GetLuaState();
}

template <class T>
T Eval(const std::string& expression) {
  // Evaluation works only for an expression, because the text is placed after an equals sign.
  // Statements need RunString, or a function that is called on the spot.
  Scripting::LuaState& lua = ScriptState();
  lua.RunString("__result = " + expression);
  T value = lua.Get<T>("__result");
  // Clearing the global keeps a failed later evaluation from picking up this result.
  lua.RunString("__result = nil");
  return value;
}

// A fresh input manager in its holder, reading the keyboard the platform seams feed.
class KeyScripts : public ::testing::Test {
protected:
  void SetUp() override {
    // Initialise makes the reads that the first frame is compared with, so it comes before any
    // poll.
    ASSERT_TRUE(input->Initialise());
    inputManagerHolder = input;
  }
  void TearDown() override {
    // The key state lives in the platform and outlasts this manager, so K is released for the next
    // test.
    Platform::InjectKey('K', false);
    InputTests::Pump();
    inputManagerHolder.reset();
  }
  void Poll(bool kDown) {
    Platform::InjectKey('K', kDown);
    InputTests::Pump();
    input->Update();
  }

  std::shared_ptr<InputManager> input = std::make_shared<InputManager>();
};

// The read Initialise makes stands as the poll before the first frame's.
TEST_F(KeyScripts, InTheFirstFrameEveryUpKeyIsUpAndNoneIsReleased) {
  EXPECT_FALSE(Eval<bool>("IsKeyUp(KEY_K)")) << "nothing is answered before the first update";
  Poll(true);
  EXPECT_TRUE(Eval<bool>("IsKeyTriggered(KEY_K)"));
  EXPECT_FALSE(Eval<bool>("IsKeyDown(KEY_K)"));
  EXPECT_FALSE(Eval<bool>("IsKeyUp(KEY_K)"));
  // The loop counts wrong answers over all 256 keys and returns 0 if there are none. K is left out
  // of the up check because it has just gone down, but it must still not count as released.
  EXPECT_EQ(Eval<int>("(function() local n = 0 for k = 0, 255 do "
                      "if k ~= KEY_K and not IsKeyUp(k) then n = n + 1 end "
                      "if IsKeyReleased(k) then n = n + 1 end end return n end)()"),
            0);
}

TEST_F(KeyScripts, AKeyIsTriggeredThenHeldThenReleased) {
  // This poll gives the first frame an up state to compare with, so it counts as a new press.
  Poll(false);
  const struct Frame {
    bool kDown;
    bool down, up, triggered, released;
  } frames[] = {
      {true, false, false, true, false},   // the first frame down
      {true, true, false, false, false},   // held
      {true, true, false, false, false},
      {false, false, false, false, true},  // the frame it comes up
      {false, false, true, false, false},
  };
  int n = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(n++);
    Poll(f.kDown);
    EXPECT_EQ(Eval<bool>("IsKeyDown(KEY_K)"), f.down);
    EXPECT_EQ(Eval<bool>("IsKeyUp(KEY_K)"), f.up);
    EXPECT_EQ(Eval<bool>("IsKeyTriggered(KEY_K)"), f.triggered);
    EXPECT_EQ(Eval<bool>("IsKeyReleased(KEY_K)"), f.released);
  }
}

TEST_F(KeyScripts, ShowMouseMovesADisplayCount) {
  const bool shown = Platform::IsCursorShown();
  // The hides run in one chunk, and each call moves the count by itself even though the cursor is
  // already hidden after the first.
  ScriptState().RunString("ShowMouse(false) ShowMouse(false)");
  EXPECT_FALSE(Platform::IsCursorShown());
  ScriptState().RunString("ShowMouse(true)");
  EXPECT_FALSE(Platform::IsCursorShown()) << "two hides need two shows";
  ScriptState().RunString("ShowMouse(true)");
  EXPECT_EQ(Platform::IsCursorShown(), shown);
}

class PadScripts : public InputTests::EngineInputWithPad {
protected:
  struct Motors {
    // The values start at 1, so a zero in a test has to come from the pad.
    std::uint16_t left = 1, right = 1;
  };
  Motors PadMotors() {
    Motors m;
    EXPECT_TRUE(Platform::VirtualControllerVibration(pad, m.left, m.right));
    return m;
  }
};

TEST_F(PadScripts, ButtonDownIsThePressEdgeAndButtonPressedTheHeldBit) {
  const struct Frame {
    // The held query follows the bit itself, the other two its change: X down gives down, X still
    // down gives neither, and X up gives released for one frame only.
    std::uint16_t buttons;
    bool down, pressed, released;
  } frames[] = {
      {Button::X, true, true, false},
      {Button::X, false, true, false},
      {0, false, false, true},
      {0, false, false, false},
  };
  int n = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(n++);
    Press(f.buttons);
    Poll();
    EXPECT_EQ(Eval<bool>("IsButtonDown(0, BUTTON_X)"), f.down);
    EXPECT_EQ(Eval<bool>("IsButtonPressed(0, BUTTON_X)"), f.pressed);
    EXPECT_EQ(Eval<bool>("IsButtonReleased(0, BUTTON_X)"), f.released);
  }
}

TEST_F(PadScripts, SticksAndTriggersAreShapedFromTheRawValues) {
  const auto raw = [](float axis) { return static_cast<std::int16_t>(std::lround(axis * 32767.0f)); };
  const struct Case {
    // The axes differ in each case because each is shaped by itself: with x at 0.15 and y at 0.05,
    // the right stick gives 0.05 / 0.9 for x and 0 for y. A shared dead zone measured on the
    // stick's length would not give that.
    std::int16_t x, y;  // both sticks, y up as the pad reports it
    float leftX, leftY, rightX, rightY;
  } cases[] = {
      {raw(0.15f), raw(0.05f), 0.0f, 0.0f, 0.05f / 0.9f, 0.0f},
      {raw(0.5f), raw(-0.5f), 0.4f, -0.4f, 4.0f / 9.0f, -4.0f / 9.0f},
      {32767, raw(0.25f), 0.9f, 0.15f, 1.0f, 0.15f / 0.9f},
      {-32768, 0, -0.9f, 0.0f, -1.0f, 0.0f},  // -1 before shaping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    Platform::ControllerState state;
    state.leftThumbX = state.rightThumbX = c.x;
    state.leftThumbY = state.rightThumbY = c.y;
    SetState(state);
    Poll();
    EXPECT_NEAR(Eval<float>("GetLeftAnalog(0).x"), c.leftX, 1e-4f);
    EXPECT_NEAR(Eval<float>("GetLeftAnalog(0).y"), c.leftY, 1e-4f);
    EXPECT_NEAR(Eval<float>("GetRightAnalog(0).x"), c.rightX, 1e-4f);
    EXPECT_NEAR(Eval<float>("GetRightAnalog(0).y"), c.rightY, 1e-4f);
  }

  const struct {
    std::uint8_t byte;
    // 30 is the last byte that reads as zero and 31 the first that does not. Lua's usual numbers
    // are doubles, which hold a float exactly, so the checks below can ask for equality.
    float value;
  } triggers[] = {{30, 0.0f}, {31, 31.0f / 255.0f}, {255, 1.0f}};
  for (const auto& t : triggers) {
    SCOPED_TRACE(int(t.byte));
    Platform::ControllerState state;
    state.leftTrigger = t.byte;
    state.rightTrigger = t.byte;
    SetState(state);
    Poll();
    EXPECT_EQ(Eval<float>("GetLeftTrigger(0)"), t.value);
    EXPECT_EQ(Eval<float>("GetRightTrigger(0)"), t.value);
  }
}

TEST_F(PadScripts, VibrationReachesThePadUntilTheFlagGoesOff) {
  ScriptState().RunString("ControllerVibrate(0, 0.5, 0.25)");
  Motors m = PadMotors();
  // 0.5 * 65535 is 32767.5 and 0.25 * 65535 is 16383.75; both lose their fraction.
  EXPECT_EQ(m.left, 32767);
  EXPECT_EQ(m.right, 16383);
  EXPECT_TRUE(Eval<bool>("GetVibrationFlag()"));

  ScriptState().RunString("SetVibrationFlag(false)");
  EXPECT_FALSE(Eval<bool>("GetVibrationFlag()"));
  m = PadMotors();
  EXPECT_EQ(m.left, 0) << "the answering pad's motors go off";
  EXPECT_EQ(m.right, 0);
  // Full speed is requested on purpose, so a request that got through would read 65535.
  ScriptState().RunString("ControllerVibrate(0, 1, 1)");
  m = PadMotors();
  EXPECT_EQ(m.left, 0) << "nothing is sent while the flag is off";
  EXPECT_EQ(m.right, 0);
}

TEST_F(PadScripts, ConnectionIsCheckedPerSlot) {
  EXPECT_TRUE(Eval<bool>("CheckControllerConnection(0)"));
  EXPECT_FALSE(Eval<bool>("CheckControllerConnection(3)")) << "an empty slot";
}

TEST_F(PadScripts, WithoutTheInputManagerEveryGlobalAnswersFalseZeroOrNothing) {
  Platform::ControllerState state;
  state.buttons = Button::A;
  state.leftThumbX = state.rightThumbX = 32767;
  state.leftTrigger = state.rightTrigger = 255;
  SetState(state);
  Poll();
  // The pad is at full and its press has been seen, so the false and zero answers after the reset
  // come from the empty holder and not from an idle pad.
  ASSERT_TRUE(Eval<bool>("IsButtonDown(0, BUTTON_A)"));
  inputManagerHolder.reset();
  // Each of these would answer false or raise no error only if the function still exists without a
  // manager; the key queries and the flag are included, as they use the same holder.
  for (const char* query : {"IsKeyDown(KEY_K)", "IsKeyUp(KEY_K)", "IsKeyTriggered(KEY_K)", "IsKeyReleased(KEY_K)",
                            "IsButtonDown(0, BUTTON_A)", "IsButtonPressed(0, BUTTON_A)",
                            "IsButtonReleased(0, BUTTON_A)", "CheckControllerConnection(0)", "GetVibrationFlag()"})
    EXPECT_FALSE(Eval<bool>(query)) << query;
  for (const char* stick : {"GetLeftAnalog(0)", "GetRightAnalog(0)"}) {
    EXPECT_EQ(Eval<float>(std::string(stick) + ".x"), 0.0f) << stick;
    EXPECT_EQ(Eval<float>(std::string(stick) + ".y"), 0.0f) << stick;
  }
  EXPECT_EQ(Eval<float>("GetLeftTrigger(0)"), 0.0f);
  EXPECT_EQ(Eval<float>("GetRightTrigger(0)"), 0.0f);

  const bool shown = Platform::IsCursorShown();
  // The chunk asks for the opposite of the present cursor state, full motor speed and a cleared
  // flag, so any call that took effect would fail one of the checks below.
  ScriptState().RunString("ControllerVibrate(0, 1, 1) ShowMouse(not " + std::string(shown ? "true" : "false") +
                          ") SetVibrationFlag(false)");
  EXPECT_EQ(PadMotors().left, 0);
  EXPECT_EQ(Platform::IsCursorShown(), shown);
  // The C++ global is still true although GetVibrationFlag answered false to the script, so the
  // false answer reflected the holder and the setter changed nothing.
  EXPECT_TRUE(VibrationFlag);
}

}  // namespace
