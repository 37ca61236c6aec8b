/*
 * Drives the controller manager with a virtual pad and checks what comes back in each direction.
 * Going in, a test sets the pad's raw state, calls Update to poll it, then reads the previous,
 * current and pressed button arrays of a slot. Going out, SetVibration turns speeds into motor
 * values, which are read back from the pad. The global VibrationFlag gates that second path, so
 * the fixture sets it around each test. Initialise has to run before any slot can be looked up.
 */
#include "input/ControllerManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "InputTestSupport.h"

namespace {

using namespace VorrelEngine;
namespace Button = Platform::ControllerButton;

class Controllers : public InputTests::WithVirtualPad {
protected:
  void SetUp() override {
    WithVirtualPad::SetUp();
    // The flag is global and one test clears it, so it is set here and again in TearDown to keep
    // that change from reaching other tests.
    VibrationFlag = true;
    manager.Initialise();
  }
  void TearDown() override {
    VibrationFlag = true;
    WithVirtualPad::TearDown();
  }
  const Controller& First() { return *manager.GetController(0); }
  struct Motors {
    std::uint16_t left = 0, right = 0;
    bool operator==(const Motors& o) const { return left == o.left && right == o.right; }
  };
  Motors PadMotors() {
    Motors m;
    // The platform fills both values through reference arguments; if the call fails, the test
    // fails and the values stay as they were.
    EXPECT_TRUE(Platform::VirtualControllerVibration(pad, m.left, m.right));
    return m;
  }

  ControllerManager manager;
};

TEST(ControllerSlots, InitialiseMakesFourControllersForSlotsZeroToThree) {
  ControllerManager manager;
  EXPECT_TRUE(manager.GetControllers().empty());
  EXPECT_TRUE(manager.Initialise());
  ASSERT_EQ(manager.GetControllers().size(), 4u);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(manager.GetControllers()[slot]->GetUserIndex(), slot);
  EXPECT_EQ(manager.GetController(4), nullptr);
  // This is what -1 becomes as an unsigned 32-bit index, so a bounds check has to refuse it rather
  // than wrap round.
  EXPECT_EQ(manager.GetController(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(manager.GetName(), "Controller Manager");
  EXPECT_FALSE(manager.IsProfiling());
}

TEST_F(Controllers, EachButtonIndexReadsItsOwnButton) {
  // The position in this list is the button index scripts and arrays use: A is 0, Back is 13.
  // Reordering it changes what an index means.
  const std::uint16_t masks[Controller::ButtonCount] = {
      Button::A,      Button::B,        Button::X,        Button::Y,         Button::DPadUp,
      Button::DPadDown, Button::DPadLeft, Button::DPadRight, Button::LeftShoulder, Button::RightShoulder,
      Button::LeftThumb, Button::RightThumb, Button::Start, Button::Back};
  for (int index = 0; index < Controller::ButtonCount; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(Controller::ButtonMask(index), masks[index]);
    Press(masks[index]);
    manager.Update();
    // Every index is checked each time, so a mask that also set a neighbour, or a button left over
    // from the previous round, would fail.
    for (int other = 0; other < Controller::ButtonCount; ++other)
      EXPECT_EQ(First().GetCurrentButtons()[other], other == index) << "button " << other;
  }
  EXPECT_EQ(Controller::ButtonMask(-1), 0);
  EXPECT_EQ(Controller::ButtonMask(14), 0);
}

TEST_F(Controllers, AHeldButtonIsPressedOnlyAtTheFirstPollAndShowsItsRelease) {
  // A poll with nothing held comes first, so the next one has an up state to compare with.
  Press(0);
  manager.Update();
  Press(Button::A);
  struct Poll {
    bool previous, current, pressed;
  } const held[] = {{false, true, true}, {true, true, false}, {true, true, false}};
  for (const Poll& p : held) {
    manager.Update();
    EXPECT_EQ(First().GetPreviousButtons()[0], p.previous);
    EXPECT_EQ(First().GetCurrentButtons()[0], p.current);
    EXPECT_EQ(First().GetPressedButtons()[0], p.pressed);
  }
  Press(0);
  manager.Update();
  EXPECT_TRUE(First().GetPreviousButtons()[0]);
  EXPECT_FALSE(First().GetCurrentButtons()[0]);
  EXPECT_FALSE(First().GetPressedButtons()[0]);
  manager.Update();
  EXPECT_FALSE(First().GetPreviousButtons()[0]) << "the release shows until the next poll";
}

TEST_F(Controllers, AnUnpluggedControllerKeepsItsButtonsUntilItAnswersAgain) {
  Platform::ControllerState state;
  state.buttons = Button::B;
  state.leftThumbX = 20000;
  SetState(state);
  manager.Update();
  // The second poll moves B into the previous array too, so both arrays hold it when the pad goes
  // away.
  manager.Update();
  ASSERT_TRUE(First().GetCurrentButtons()[1]);

  Detach(pad);
  for (int poll = 0; poll < 3; ++poll) manager.Update();
  EXPECT_TRUE(First().GetCurrentButtons()[1]) << "still reads as held";
  EXPECT_TRUE(First().GetPreviousButtons()[1]);
  EXPECT_EQ(First().GetState().buttons, 0) << "the state itself reads as all zero";
  EXPECT_EQ(First().GetState().leftThumbX, 0);
  EXPECT_EQ(manager.GetConnectedCount(), 0);

  pad = Attach();
  ASSERT_GE(pad, 0);
  // The first poll that is answered moves the kept B into previous and reads current as up, so the
  // release appears only now.
  manager.Update();
  EXPECT_FALSE(First().GetCurrentButtons()[1]);
  EXPECT_TRUE(First().GetPreviousButtons()[1]);
}

TEST_F(Controllers, ConnectedCountAsksEverySlotAndRefreshesItsState) {
  EXPECT_EQ(manager.GetConnectedCount(), 1);
  int second = Attach();
  ASSERT_GE(second, 0);
  EXPECT_EQ(manager.GetConnectedCount(), 2);

  Press(Button::Y, second);
  // The new press is on the pad, but the stored state is from the last count and stays so until
  // the next one.
  EXPECT_EQ(manager.GetController(1)->GetState().buttons, 0);
  manager.GetConnectedCount();
  EXPECT_EQ(manager.GetController(1)->GetState().buttons, Button::Y);
  EXPECT_FALSE(manager.GetController(1)->GetCurrentButtons()[3]) << "the button arrays move only on Update";
}

TEST_F(Controllers, VibrationScalesClampedSpeedsToSixteenBits) {
  // Speeds are clamped to 0..1, multiplied by 65535 and truncated: 0.5 gives 32767.5, stored as
  // 32767, and 0.25 gives 16383.75, stored as 16383. NaN counts as 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float left, right;
    Motors expected;
  } const cases[] = {
      {0.5f, 1.0f, {32767, 65535}},
      {0.0f, 0.25f, {0, 16383}},
      {2.0f, -1.0f, {65535, 0}},
      {nan, 1.5f, {0, 65535}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    manager.SetVibration(0, c.left, c.right);
    EXPECT_EQ(PadMotors(), c.expected);
  }
  // No controller at these indices: nothing happens.
  manager.SetVibration(4, 1.0f, 1.0f);
  manager.SetVibration(0xFFFFFFFFu, 1.0f, 1.0f);
  // These are the values of the last case, left column 0 for NaN and right 65535 for 1.5, so
  // neither call touched the pad.
  EXPECT_EQ(PadMotors(), (Motors{0, 65535}));

  EXPECT_TRUE(manager.Uninitialise());
  EXPECT_EQ(PadMotors(), (Motors{0, 0})) << "shut-down switches the motors off";
}

TEST_F(Controllers, WithTheVibrationFlagOffNothingReachesTheMotors) {
  manager.SetVibration(0, 1.0f, 0.5f);
  VibrationFlag = false;
  manager.SetVibration(0, 0.0f, 0.0f);
  // The zero speeds were dropped, so the motors keep 1.0 and 0.5 from before the flag changed.
  EXPECT_EQ(PadMotors(), (Motors{65535, 32767}));
  manager.Uninitialise();
  EXPECT_EQ(PadMotors(), (Motors{65535, 32767})) << "not even the switch-off is sent";
}

}  // namespace
