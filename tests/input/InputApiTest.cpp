/*
 * Checks the free functions that scripts call for keys, pads, vibration and the mouse cursor. They
 * take no manager argument but go through inputManagerHolder, so each fixture fills the holder
 * first, and one test empties it to check the fallback answers. A test changes the scripted keys
 * or the virtual pad, polls once, then queries; key edges come from comparing the last two polls.
 * Stick and trigger values are shaped on the way out, and indices outside the tables get false or
 * zero.
 */
#include "vorrelengine/InputApi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InputTestSupport.h"
#include "input/ControllerManager.h"
#include "input/InputManager.h"
#include "platform/Cursor.h"
#include "runtime/ServiceHolders.h"

namespace {

using namespace VorrelEngine;
using InputTests::ScriptedKeyboard;
namespace Button = Platform::ControllerButton;

// The engine's own input manager in its holder, reading scripted keys.
class ScriptFacingKeys : public ::testing::Test {
protected:
  void SetUp() override {
    inputManagerHolder = InputManager::GetInputManager();
    // From here on the manager reads the fixture's key array, so a test decides the byte of every
    // key.
    inputManagerHolder->SetKeyboardSource(keyboard.Source());
  }
  void TearDown() override {
    // The source is taken away before the fixture's keyboard is destroyed, so a manager that
    // outlives the test is not left reading it.
    inputManagerHolder->SetKeyboardSource({});
    inputManagerHolder.reset();
  }
  void Poll(std::uint8_t byte) {
    keyboard.keys['K'] = byte;
    inputManagerHolder->Update();
  }

  ScriptedKeyboard keyboard;
};

TEST_F(ScriptFacingKeys, KeyQueriesFollowTheKeyAcrossFrames) {
  Poll(0);
  // Two polls put the key up in both snapshots, so the first frame below starts from a known past.
  Poll(0);
  struct Frame {
    std::uint8_t byte;
    bool down, up, triggered, released;
  } const frames[] = {
      {0x80, false, false, true, false},  // first frame down
      {0x80, true, false, false, false},  // held
      {0x80, true, false, false, false},
      {0, false, false, false, true},     // comes up
      {0, false, true, false, false},
      {16, false, false, true, false},    // any byte above 15 is down
  };
  int n = 0;
  // Each answer compares the previous byte with the new one: down needs both down, up needs both
  // up, triggered is up then down, and released is down then up. So exactly one of the four is
  // true per frame, and IsKeyDown is still false in the frame the key goes down.
  for (const Frame& f : frames) {
    SCOPED_TRACE(n++);
    Poll(f.byte);
    EXPECT_EQ(IsKeyDown('K'), f.down);
    EXPECT_EQ(IsKeyUp('K'), f.up);
    EXPECT_EQ(IsKeyTriggered('K'), f.triggered);
    EXPECT_EQ(IsKeyReleased('K'), f.released);
  }
}

TEST_F(ScriptFacingKeys, KeysOutsideTheTableAnswerFalse) {
  keyboard.keys.fill(0);
  // Two polls with all keys up make IsKeyUp true for real keys, so a false answer below comes from
  // the index and not from the key's state.
  Poll(0);
  Poll(0);
  for (std::uint32_t key : {256u, 1000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(IsKeyDown(key));
    EXPECT_FALSE(IsKeyUp(key));
    EXPECT_FALSE(IsKeyTriggered(key));
    EXPECT_FALSE(IsKeyReleased(key));
  }
  // 255 is the last index in the table, which pins the limit from the inside.
  EXPECT_TRUE(IsKeyUp(255));
}

TEST(ScriptFacingInputWithoutManager, EveryQueryAnswersFalseOrZero) {
  inputManagerHolder.reset();
  EXPECT_FALSE(IsKeyDown('A'));
  EXPECT_FALSE(IsKeyUp('A'));
  EXPECT_FALSE(IsKeyTriggered('A'));
  EXPECT_FALSE(IsKeyReleased('A'));
  EXPECT_FALSE(IsButtonDown(0, 0));
  EXPECT_FALSE(IsButtonPressed(0, 0));
  EXPECT_FALSE(IsButtonReleased(0, 0));
  EXPECT_EQ(GetLeftAnalog(0), Vector2(0.0f, 0.0f));
  EXPECT_EQ(GetRightAnalog(0), Vector2(0.0f, 0.0f));
  EXPECT_EQ(GetLeftTrigger(0), 0.0f);
  EXPECT_EQ(GetRightTrigger(0), 0.0f);
  EXPECT_FALSE(CheckControllerConnection(0));
  // VibrationFlag itself is true at this point, as the last check shows, so false here stands for
  // the empty holder.
  EXPECT_FALSE(GetVibrationFlag());
  EXPECT_FALSE(AnyControllerButton(0));
  EXPECT_FALSE(StickDirection('U'));
  bool shown = Platform::IsCursorShown();
  // Asking for the opposite of the current state means any effect at all would show up in the next
  // check.
  ShowMouse(!shown);
  EXPECT_EQ(Platform::IsCursorShown(), shown) << "ShowMouse does nothing either";
  SetVibrationFlag(false);
  EXPECT_TRUE(VibrationFlag);
}

// The engine's input manager in its holder, with a virtual pad in slot 0.
class ScriptFacingPads : public InputTests::EngineInputWithPad {
protected:
  void Sticks(std::int16_t left, std::int16_t right) {
    Platform::ControllerState state;
    // Both axes of a stick get the same raw value, so one case covers x and y together.
    state.leftThumbX = state.leftThumbY = left;
    state.rightThumbX = state.rightThumbY = right;
    SetState(state);
    Poll();
  }
};

// Rounds to the nearest raw step, so 0.15 becomes 4915 (from 4915.05). The error of at most half a
// step is well inside the 1e-4 tolerance used below.
std::int16_t Raw(float axis) { return static_cast<std::int16_t>(std::lround(axis * 32767.0f)); }

TEST_F(ScriptFacingPads, SticksHaveADeadZoneAndOnlyTheRightStickIsRescaled) {
  // Both sticks lose 0.1 of their size towards zero. The left stick then drops results under 0.1,
  // so 0.15 gives 0.05 and reads 0, while 0.25 gives 0.15. The right stick is divided by 0.9
  // instead, so 0.5 gives 0.4 / 0.9 = 4/9 and full tilt reaches 1.
  struct Case {
    std::int16_t raw;
    float left, right;
  } const cases[] = {
      {0, 0.0f, 0.0f},
      {Raw(0.05f), 0.0f, 0.0f},
      {Raw(0.15f), 0.0f, 0.05f / 0.9f},  // the left stick drops results under 0.1
      {Raw(0.25f), 0.15f, 0.15f / 0.9f},
      {Raw(0.5f), 0.4f, 4.0f / 9.0f},
      {32767, 0.9f, 1.0f},
      {Raw(-0.5f), -0.4f, -4.0f / 9.0f},
      {-32767, -0.9f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    Sticks(c.raw, c.raw);
    Vector2 left = GetLeftAnalog(0), right = GetRightAnalog(0);
    EXPECT_NEAR(left.x, c.left, 1e-4f);
    EXPECT_NEAR(left.y, c.left, 1e-4f) << "y up, shaped the same";
    EXPECT_NEAR(right.x, c.right, 1e-4f);
    EXPECT_NEAR(right.y, c.right, 1e-4f);
  }
}

TEST_F(ScriptFacingPads, TriggersReadZeroUpToByte30) {
  struct Case {
    std::uint8_t byte;
    // Values above the threshold are not rescaled: 31 reads 31/255, about 0.12, so the trigger
    // jumps from 0 to that value.
    float value;
  } const cases[] = {{0, 0.0f}, {30, 0.0f}, {31, 31.0f / 255.0f}, {128, 128.0f / 255.0f}, {255, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.byte));
    Platform::ControllerState state;
    state.leftTrigger = c.byte;
    // The right trigger gets the complement, 224 when the left has 31, so reading the wrong
    // trigger would give a wrong number.
    state.rightTrigger = static_cast<std::uint8_t>(255 - c.byte);
    SetState(state);
    Poll();
    EXPECT_FLOAT_EQ(GetLeftTrigger(0), c.value);
    EXPECT_FLOAT_EQ(GetRightTrigger(0), 255 - c.byte <= 30 ? 0.0f : (255 - c.byte) / 255.0f);
  }
}

TEST_F(ScriptFacingPads, ButtonDownIsThePressEdgeAndButtonPressedTheHeldState) {
  Press(0);
  Poll();
  Press(Button::X);
  // The names differ from the key functions: IsButtonDown is true only in the frame of the press,
  // which keys call triggered, and IsButtonPressed is true as long as the button is held.
  struct Step {
    bool down, pressed, released;
  } const steps[] = {{true, true, false}, {false, true, false}};
  for (const Step& p : steps) {
    Poll();
    EXPECT_EQ(IsButtonDown(0, 2), p.down);
    EXPECT_EQ(IsButtonPressed(0, 2), p.pressed);
    EXPECT_EQ(IsButtonReleased(0, 2), p.released);
  }
  Press(0);
  Poll();
  EXPECT_FALSE(IsButtonDown(0, 2));
  EXPECT_FALSE(IsButtonPressed(0, 2));
  EXPECT_TRUE(IsButtonReleased(0, 2));
}

TEST_F(ScriptFacingPads, IndicesOutsideTheTablesAnswerFalseOrZeroAndDoNothing) {
  Platform::ControllerState state;
  // Every bit is set and both triggers and sticks are at full, so a lookup that strayed into real
  // data would not return false or zero.
  state.buttons = 0xFFFF;
  state.leftTrigger = state.rightTrigger = 255;
  state.leftThumbX = state.rightThumbX = 32767;
  SetState(state);
  Poll();
  Poll();
  // 13 is the last valid button index; this proves that the state arrived before the indices past
  // it are tried.
  ASSERT_TRUE(IsButtonPressed(0, 13));
  for (std::uint32_t button : {14u, 100u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(IsButtonDown(0, button));
    EXPECT_FALSE(IsButtonPressed(0, button));
    EXPECT_FALSE(IsButtonReleased(0, button));
  }
  for (std::uint32_t controller : {4u, 77u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(controller);
    EXPECT_FALSE(IsButtonPressed(controller, 0));
    EXPECT_FALSE(IsButtonDown(controller, 0));
    EXPECT_FALSE(IsButtonReleased(controller, 0));
    EXPECT_EQ(GetLeftAnalog(controller), Vector2(0.0f, 0.0f));
    EXPECT_EQ(GetRightAnalog(controller), Vector2(0.0f, 0.0f));
    EXPECT_EQ(GetLeftTrigger(controller), 0.0f);
    EXPECT_EQ(GetRightTrigger(controller), 0.0f);
    EXPECT_FALSE(CheckControllerConnection(controller));
    ControllerVibrate(controller, 1.0f, 1.0f);
  }
  // Starting from 1 makes sure that the zeros below were written by the read-back.
  std::uint16_t left = 1, right = 1;
  ASSERT_TRUE(Platform::VirtualControllerVibration(pad, left, right));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
}

TEST_F(ScriptFacingPads, ConnectionCheckReadsTheStateAfresh) {
  EXPECT_TRUE(CheckControllerConnection(0));
  EXPECT_FALSE(CheckControllerConnection(1));
  Press(Button::Start);
  // The held query reads the stored raw state rather than the button arrays, so a connection check
  // alone, without a poll, is enough to change its answer.
  EXPECT_FALSE(IsButtonPressed(0, 12)) << "not polled yet";
  EXPECT_TRUE(CheckControllerConnection(0));
  EXPECT_TRUE(IsButtonPressed(0, 12)) << "the fresh state replaced the stored one";
}

TEST_F(ScriptFacingPads, VibrationFollowsTheFlagAndSwitchingItOffStopsTheMotors) {
  std::uint16_t left = 0, right = 0;
  ControllerVibrate(0, 1.0f, 0.5f);
  ASSERT_TRUE(Platform::VirtualControllerVibration(pad, left, right));
  EXPECT_EQ(left, 65535);
  EXPECT_EQ(right, 32767);
  EXPECT_TRUE(GetVibrationFlag());

  SetVibrationFlag(false);
  EXPECT_FALSE(GetVibrationFlag());
  Platform::VirtualControllerVibration(pad, left, right);
  // Clearing the global directly leaves the motors at their last speed; going through
  // SetVibrationFlag also brings them to zero.
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  ControllerVibrate(0, 1.0f, 1.0f);
  Platform::VirtualControllerVibration(pad, left, right);
  EXPECT_EQ(left, 0) << "nothing is sent while the flag is off";

  SetVibrationFlag(true);
  ControllerVibrate(0, 0.0f, 2.0f);
  Platform::VirtualControllerVibration(pad, left, right);
  EXPECT_EQ(right, 65535) << "clamped to full speed";
}

TEST_F(ScriptFacingPads, MenuNavigationLooksAtTheFirstConnectedCountIndices) {
  Platform::ControllerState state;
  state.buttons = Button::A;
  state.leftThumbY = Raw(0.5f);
  state.leftThumbX = Raw(-0.5f);
  SetState(state);
  Poll();
  EXPECT_TRUE(AnyControllerButton(0));
  EXPECT_FALSE(AnyControllerButton(1));
  // The stick is tilted up and left at half, which is 0.4 after shaping, enough for both
  // directions. An unknown letter such as X gives false.
  EXPECT_TRUE(StickDirection('U'));
  EXPECT_TRUE(StickDirection('L'));
  EXPECT_FALSE(StickDirection('D'));
  EXPECT_FALSE(StickDirection('R'));
  EXPECT_FALSE(StickDirection('X'));

  // Only slot 1 connected: the count is 1, so only index 0, now empty, is tested.
  Press(0);
  Poll();
  // Unplugging keeps the button arrays as they were, so A has to be up in both of them before slot
  // 0 is emptied. Otherwise slot 0 could still report a press.
  Poll();
  int second = Attach();
  ASSERT_GE(second, 0);
  Detach(pad);
  // The fixture's helpers act on pad, so from here SetState reaches the device in slot 1.
  pad = second;
  // This poll sees slot 1 with nothing held, which lets the next one see A as a fresh press.
  Poll();
  SetState(state);
  Poll();
  // Slot 1 really has a press and a tilted stick, so the false answers below can only come from
  // its index not being looked at.
  ASSERT_TRUE(IsButtonDown(1, 0));
  ASSERT_GT(GetLeftAnalog(1).y, 0.25f);
  EXPECT_FALSE(AnyControllerButton(0));
  EXPECT_FALSE(StickDirection('U'));
}

TEST_F(ScriptFacingKeys, ShowMouseMovesTheCursorCount) {
  bool shown = Platform::IsCursorShown();
  ShowMouse(false);
  ShowMouse(false);
  EXPECT_FALSE(Platform::IsCursorShown());
  // Hiding and showing move a counter: two hides take it down by two, so one show still leaves the
  // cursor hidden.
  ShowMouse(true);
  EXPECT_FALSE(Platform::IsCursorShown()) << "two hides need two shows";
  ShowMouse(true);
  EXPECT_EQ(Platform::IsCursorShown(), shown);
}

}  // namespace
