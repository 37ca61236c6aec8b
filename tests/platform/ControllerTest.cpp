/*
 * Exercises controller slots, state reading and vibration, first with no pad and then with virtual
 * pads attached through SDL. The VirtualPad fixture attaches one pad and drains messages, so that
 * slot 0 is filled before the test body runs. Tests feed a pad's state or read back its motors
 * through the pad's own id, and use the slot number for the calls under test.
 */
#include "platform/Controller.h"

#include <gtest/gtest.h>

#include "PumpHelpers.h"
#include "platform/Clock.h"
#include "platform/TestSeams.h"

namespace {

using namespace Platform;

TEST(Controllers, WithNoPadEverySlotIsEmpty) {
  // Runs from -1 to ControllerSlotCount inclusive, so one index beyond each end is asked along
  // with the valid ones. The state is filled beforehand to show that a failed read clears it.
  for (int slot = -1; slot <= ControllerSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(IsControllerConnected(slot));
    ControllerState state;
    state.buttons = 0xFFFF;
    state.packetNumber = 9;
    EXPECT_FALSE(GetControllerState(slot, state));
    EXPECT_EQ(state.buttons, 0);
    EXPECT_EQ(state.packetNumber, 0u);
    EXPECT_FALSE(SetControllerVibration(slot, 0xFFFF, 0xFFFF));
  }
  // One hour ahead, in nanoseconds: however late it is, there is no vibration to send again.
  EXPECT_EQ(RefreshVibration(ClockNanoseconds() + 3'600'000'000'000), 0);
}

class VirtualPad : public ::testing::Test {
protected:
  void SetUp() override {
    pad = AttachVirtualController();
    if (pad < 0) GTEST_SKIP() << "SDL offers no virtual controllers here";
    DrainMessages();
  }
  // Also runs after a skipped set-up or once a test has detached the pad itself, hence the check
  // for a negative id.
  void TearDown() override {
    if (pad >= 0) DetachVirtualController(pad);
  }
  // Drains messages first so the slot reflects what was last fed in. It uses EXPECT because an
  // ASSERT cannot return from a function that yields a value.
  ControllerState Read(int slot = 0) {
    DrainMessages();
    ControllerState s;
    EXPECT_TRUE(GetControllerState(slot, s));
    return s;
  }
  int pad = -1;
};

TEST_F(VirtualPad, FillsTheFirstSlotAndEmptiesItOnRemoval) {
  EXPECT_TRUE(IsControllerConnected(0));
  EXPECT_FALSE(IsControllerConnected(1));
  int second = AttachVirtualController();
  ASSERT_GE(second, 0);
  DrainMessages();
  EXPECT_TRUE(IsControllerConnected(1));

  // Slots do not shift: the second pad stays in slot 1.
  DetachVirtualController(pad);
  // Keeps TearDown from detaching the same pad twice.
  pad = -1;
  DrainMessages();
  EXPECT_FALSE(IsControllerConnected(0));
  EXPECT_TRUE(IsControllerConnected(1));
  ControllerState s;
  EXPECT_FALSE(GetControllerState(0, s));

  int third = AttachVirtualController();
  DrainMessages();
  EXPECT_TRUE(IsControllerConnected(0)) << "a new pad takes the first free slot";
  DetachVirtualController(second);
  DetachVirtualController(third);
  DrainMessages();
  EXPECT_FALSE(IsControllerConnected(0));
  EXPECT_FALSE(IsControllerConnected(1));
}

// The rows cover both trigger ends, both stick ends and small values of either sign, so a swapped
// axis or a wrong sign shows. The last row presses all the bits of 0xF3FF at once.
TEST_F(VirtualPad, ReportsButtonsTriggersAndSticksWithYUp) {
  struct Case {
    std::uint16_t buttons;
    std::uint8_t leftTrigger, rightTrigger;
    std::int16_t lx, ly, rx, ry;
  } const cases[] = {
      {ControllerButton::A, 0, 0, 0, 0, 0, 0},
      {ControllerButton::B | ControllerButton::X | ControllerButton::Y, 255, 1, 32767, 32767, -32768, -32768},
      {ControllerButton::DPadUp | ControllerButton::DPadDown | ControllerButton::DPadLeft |
           ControllerButton::DPadRight, 128, 254, -12000, 12000, 500, -500},
      {ControllerButton::LeftShoulder | ControllerButton::RightShoulder | ControllerButton::LeftThumb |
           ControllerButton::RightThumb | ControllerButton::Start | ControllerButton::Back, 30, 31, 0, -1, 1, 0},
      {0xF3FF, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ControllerState in;
    in.buttons = c.buttons;
    in.leftTrigger = c.leftTrigger;
    in.rightTrigger = c.rightTrigger;
    in.leftThumbX = c.lx;
    in.leftThumbY = c.ly;
    in.rightThumbX = c.rx;
    in.rightThumbY = c.ry;
    ASSERT_TRUE(SetVirtualControllerState(pad, in));
    ControllerState out = Read();
    SCOPED_TRACE(c.buttons);
    EXPECT_EQ(out.buttons, c.buttons);
    EXPECT_EQ(out.leftTrigger, c.leftTrigger);
    EXPECT_EQ(out.rightTrigger, c.rightTrigger);
    EXPECT_EQ(out.leftThumbX, c.lx);
    EXPECT_EQ(out.rightThumbX, c.rx);
    // y round-trips exactly except at the bottom end, where SDL's range stops
    // one short.
    EXPECT_NEAR(out.leftThumbY, c.ly, c.ly == -32768 ? 1 : 0);
    // At the bottom end, negating -32768 would need 32768, one more than 16 signed bits hold, so a
    // difference of 1 is allowed.
    EXPECT_NEAR(out.rightThumbY, c.ry, c.ry == -32768 ? 1 : 0);
  }
}

// Reading twice must not change the number by itself; callers can compare it to detect new input.
TEST_F(VirtualPad, PacketNumberChangesOnlyWithTheState) {
  ControllerState first = Read();
  EXPECT_EQ(Read().packetNumber, first.packetNumber);
  ControllerState in;
  in.buttons = ControllerButton::Start;
  SetVirtualControllerState(pad, in);
  ControllerState changed = Read();
  EXPECT_NE(changed.packetNumber, first.packetNumber);
  EXPECT_EQ(Read().packetNumber, changed.packetNumber);
}

TEST_F(VirtualPad, VibrationReachesThePadAndLastsUntilChanged) {
  // The two strengths differ, so swapped motors would fail.
  ASSERT_TRUE(SetControllerVibration(0, 1000, 65535));
  std::uint16_t left = 0, right = 0;
  ASSERT_TRUE(VirtualControllerVibration(pad, left, right));
  EXPECT_EQ(left, 1000);
  EXPECT_EQ(right, 65535);

  // Sent again before SDL's own time limit would stop it.
  std::int64_t now = ClockNanoseconds();
  EXPECT_EQ(RefreshVibration(now), 0);
  // The result counts the pads sent to again: none at once, one after 40 s, and none at 41 s
  // because the last send is then only 1 s old.
  EXPECT_EQ(RefreshVibration(now + 40'000'000'000), 1);
  EXPECT_EQ(RefreshVibration(now + 41'000'000'000), 0);

  ASSERT_TRUE(SetControllerVibration(0, 0, 0));
  VirtualControllerVibration(pad, left, right);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(RefreshVibration(now + 3'600'000'000'000), 0) << "nothing to keep going";
}

}  // namespace
