/*
 * Checks how the input manager turns keyboard reads into key edges, fires key bindings and tracks
 * the mouse. The first fixture feeds it a scripted byte table whose reads can be made to fail; the
 * second opens a real window and injects keys, buttons and cursor moves through the platform. Each
 * Update makes a new current snapshot and keeps the last one as previous, and key queries and
 * bindings compare the two. Before the first Update there are no snapshots to query.
 */
#include "input/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "input/ControllerManager.h"
#include "platform/TestSeams.h"
#include "platform/VirtualKeys.h"
#include "time/FrameRateController.h"
#include "utilities/Debug.h"
#include "window/Window.h"

namespace {

using namespace VorrelEngine;
using InputTests::Pump;
using InputTests::ScriptedKeyboard;

class KeyboardInput : public ::testing::Test {
protected:
  // The message histories are shared by the whole process, and a test below expects exactly one
  // line in them.
  void SetUp() override { Debug::ClearHistories(); }
  // A manager of its own, with controllers of its own, reading the scripted keys.
  InputManager Make() { return InputManager(keyboard.Source(), std::make_shared<ControllerManager>()); }

  ScriptedKeyboard keyboard;
};

TEST_F(KeyboardInput, InitialiseReportsWhetherTheKeyboardCouldBeRead) {
  struct Case {
    const char* name;
    // Holds the numbers of the reads that fail, counted from 0. Initialise succeeds or fails by
    // its second read, so a failure of read 0 alone is not reported.
    std::vector<int> failingReads;
    bool ok;
    const char* line;
  } const cases[] = {
      {"both reads work", {}, true, "[SYSTEM] Input Manager: Loaded Successfully."},
      {"only the first fails", {0}, true, "[SYSTEM] Input Manager: Loaded Successfully."},
      {"the second fails", {1}, false, "[SYSTEM_ERROR] Input Error: Unable to get Keyboard States."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Debug::ClearHistories();
    // Resetting the count makes read 0 the first one that this round's Initialise makes.
    keyboard.reads = 0;
    keyboard.failingReads = c.failingReads;
    auto controllers = std::make_shared<ControllerManager>();
    InputManager input(keyboard.Source(), controllers);
    EXPECT_EQ(input.Initialise(), c.ok);
    const auto& history = c.ok ? Debug::GetSystemHistory() : Debug::GetErrorHistory();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.back(), c.line);
    EXPECT_EQ(controllers->GetControllers().size(), 4u) << "controllers are set up either way";
    // The reads made during Initialise are not handed out as snapshots; both pointers stay null
    // until Update runs.
    EXPECT_EQ(input.GetCurrentKeys(), nullptr);
    EXPECT_EQ(input.GetPreviousKeys(), nullptr);
  }
  // Updates go on after a failed start.
  keyboard.reads = 0;
  // The failed read leaves nothing that counts as down, so a key held at the first update is still
  // seen as a new press.
  keyboard.failingReads = {1};
  InputManager input = Make();
  input.Initialise();
  keyboard.keys['A'] = 0x80;
  input.Update();
  EXPECT_TRUE(input.IsKeyTriggered('A'));
}

TEST_F(KeyboardInput, NothingReadsAsDownBeforeTheFirstUpdate) {
  // Every key is held, so any answer taken from a real read would come out true.
  keyboard.keys.fill(0x80);
  InputManager input = Make();
  input.Initialise();
  for (std::uint32_t key : {0u, 1u, 13u, 65u, 255u}) EXPECT_FALSE(input.IsKeyTriggered(key)) << key;
  EXPECT_EQ(input.GetCurrentKeys(), nullptr);
}

TEST_F(KeyboardInput, AKeyIsDownWhenItsByteIsAbove15) {
  InputManager input = Make();
  input.Initialise();
  struct Case {
    std::uint8_t byte;
    bool down;
  } const cases[] = {{0, false}, {1, false}, {15, false}, {16, true}, {0x80, true}, {0x81, true}, {255, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.byte));
    // The key is put up before each byte is tried, so triggered depends on that byte alone and not
    // on the case before.
    keyboard.keys['Q'] = 0;
    input.Update();
    keyboard.keys['Q'] = c.byte;
    input.Update();
    EXPECT_EQ(input.IsKeyTriggered('Q'), c.down);
    EXPECT_EQ(InputManager::IsDownIn(input.GetCurrentKeys(), 'Q'), c.down);
  }
  EXPECT_FALSE(InputManager::IsDownIn(input.GetCurrentKeys(), 256)) << "no key past 255";
  // A null table reads as nothing down, which lets callers pass a snapshot that does not exist
  // yet.
  EXPECT_FALSE(InputManager::IsDownIn(nullptr, 'Q'));
}

TEST_F(KeyboardInput, SnapshotsAlternateSoEachUpdateComparesWithTheOneBefore) {
  InputManager input = Make();
  input.Initialise();
  input.Update();
  // Only the address is kept. It turns up as previous after the next update and as current again
  // after the one that follows, so a pointer held across updates sees its contents change.
  const std::uint8_t* first = input.GetCurrentKeys();
  input.Update();
  EXPECT_EQ(input.GetPreviousKeys(), first);
  EXPECT_NE(input.GetCurrentKeys(), first);
  input.Update();
  EXPECT_EQ(input.GetCurrentKeys(), first) << "two buffers, swapped, never copied";

  // Held for several frames: triggered in exactly one of them.
  int triggered = 0;
  keyboard.keys['W'] = 0x80;
  for (int frame = 0; frame < 5; ++frame) {
    input.Update();
    // The bool adds 1 for a frame in which the key is triggered and 0 otherwise.
    triggered += input.IsKeyTriggered('W');
  }
  EXPECT_EQ(triggered, 1);
}

TEST_F(KeyboardInput, BindingsFireByTheirModeAgainstTheLastTwoPolls) {
  // The key's state at five polls after one at which it was up.
  const bool downAt[] = {true, true, false, false, true};
  // Counting the up poll made beforehand, the pairs of previous and current are up-down,
  // down-down, down-up, up-up and up-down. Pressed therefore fires at 0 and 4, Held at 1, Released
  // at 2 and Up at 3. Mode 7 matches none of them and never fires.
  struct Case {
    std::int32_t mode;
    std::vector<int> fires;  // polls at which the callback ran
  } const cases[] = {
      {KeyBinding::Pressed, {0, 4}},
      {KeyBinding::Released, {2}},
      {KeyBinding::Held, {1}},
      {KeyBinding::Up, {3}},
      {7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    InputManager input = Make();
    input.Initialise();
    keyboard.keys['E'] = 0;
    input.Update();
    std::vector<int> fired;
    int poll = 0;
    // The callback captures poll by reference, so it records the number of the round whose Update
    // called it. The binding is added after the up poll, so that poll cannot fire it.
    input.AddKeyBinding({'E', [&] { fired.push_back(poll); }, c.mode});
    for (; poll < 5; ++poll) {
      keyboard.keys['E'] = downAt[poll] ? 0x80 : 0;
      input.Update();
    }
    EXPECT_EQ(fired, c.fires);
  }
}

TEST_F(KeyboardInput, UpdateIsProfiledUnderItsName) {
  InputManager input = Make();
  input.Initialise();
  input.Update();
  EXPECT_EQ(FrameRateController::GetFrameRateController()->GetTimings().count("Input Manager"), 1u);
}

// Real key state from the platform, the cursor and the mouse buttons on an open window.
class PlatformInput : public ::testing::Test {
protected:
  void SetUp() override {
    window = Window::GetWindow();
    // ASSERT ends SetUp here when no window can be made, and the test body is then skipped.
    ASSERT_TRUE(window->Create()) << "needs a display (run under xvfb-run)";
    Pump();
    input.Initialise();
  }
  void TearDown() override {
    // Injected input belongs to the platform and not to this object, so it is released and pumped
    // through before the window goes, or the next test could start with a button held.
    Platform::InjectMouseButton(Platform::VirtualKey::LeftButton, false);
    Platform::InjectMouseButton(Platform::VirtualKey::RightButton, false);
    Platform::InjectKey('A', false);
    Pump();
    window->Destroy();
  }
  void Poll() {
    // Pumping comes first, so that what was injected has arrived when Update takes its snapshot.
    Pump();
    input.Update();
  }

  std::shared_ptr<Window> window;
  // The empty source makes the manager read the platform's keys instead of a scripted table.
  InputManager input{{}, std::make_shared<ControllerManager>()};
};

TEST_F(PlatformInput, MouseButtonsReadAsTheirVirtualKeys) {
  Platform::InjectMouseButton(Platform::VirtualKey::LeftButton, true);
  Poll();
  EXPECT_TRUE(input.IsKeyTriggered(Platform::VirtualKey::LeftButton));
  EXPECT_FALSE(input.IsKeyTriggered(Platform::VirtualKey::RightButton));
  Platform::InjectMouseButton(Platform::VirtualKey::RightButton, true);
  Poll();
  // After the second poll the left button is down in both snapshots, while the right one is down
  // only in the current one and so counts as triggered.
  EXPECT_TRUE(InputManager::IsDownIn(input.GetCurrentKeys(), Platform::VirtualKey::LeftButton));
  EXPECT_TRUE(InputManager::IsDownIn(input.GetPreviousKeys(), Platform::VirtualKey::LeftButton));
  EXPECT_TRUE(input.IsKeyTriggered(Platform::VirtualKey::RightButton));
}

TEST_F(PlatformInput, AKeyPressedAndReleasedBetweenTwoUpdatesIsNeverSeen) {
  Platform::InjectKey('S', true);
  Platform::InjectKey('S', false);
  // Both events are handled before the one read, and the read sees only the state at that moment,
  // in which the key is up.
  Poll();
  EXPECT_FALSE(input.IsKeyTriggered('S'));
  EXPECT_FALSE(InputManager::IsDownIn(input.GetCurrentKeys(), 'S'));
  // A key that stays down is seen, which shows that injection works and that the miss above is due
  // to timing.
  Platform::InjectKey('A', true);
  Poll();
  EXPECT_TRUE(input.IsKeyTriggered('A'));
}

TEST_F(PlatformInput, CursorIsInClientCoordinatesAndKeptWhenItCannotBeRead) {
  ASSERT_TRUE(Platform::InjectCursorPosition(window->GetHandle(), 120, 45));
  Poll();
  EXPECT_EQ(input.GetMousePosition().x, 120);
  EXPECT_EQ(input.GetMousePosition().y, 45);
  ASSERT_TRUE(Platform::InjectCursorPosition(window->GetHandle(), 300, 200));
  Poll();
  EXPECT_EQ(input.GetMousePosition().x, 300);
  // Each update moves the last position into previous before it reads the new one, so the first
  // point is still available here.
  EXPECT_EQ(input.GetPreviousMousePosition().x, 120);
  EXPECT_EQ(input.GetPreviousMousePosition().y, 45);

  // Closing the window takes away what the client coordinates are measured from, so the read that
  // follows has nothing to go by.
  Platform::RequestClose(window->GetHandle());
  Poll();
  EXPECT_EQ(input.GetMousePosition().x, 300) << "no window to ask: the last position stays";
  EXPECT_EQ(input.GetMousePosition().y, 200);
}

}  // namespace
