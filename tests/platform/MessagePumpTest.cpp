/*
 * Checks the messages that PollWindowMessage yields for injected window, keyboard and mouse input,
 * and what closing, destroying or losing focus does to them. Each test gets a fresh hidden window
 * and an empty queue from the fixture, injects input, drains the queue and compares the messages
 * in order. The key state is shared between tests and is reset through the focus loss in SetUp, so
 * some tests end with a key still down.
 */
#include "platform/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PumpHelpers.h"
#include "platform/Keyboard.h"
#include "platform/TestSeams.h"
#include "platform/Window.h"

namespace {

using Platform::MessageKind;

class MessagePump : public ::testing::Test {
protected:
  void SetUp() override {
    window = Platform::CreateWindow("Kethra", 800, 600);
    ASSERT_NE(window, nullptr) << "needs a display (run under xvfb-run)";
    // Left hidden, so the display sends it nothing of its own (exposure,
    // focus) while the test's input goes through.
    // Losing focus lets go of anything an earlier test left held.
    Platform::InjectFocus(window, false);
    // Throws away what creating the window and losing focus queued, since the tests count messages
    // exactly.
    DrainMessages();
  }
  // Also runs when SetUp failed or a test has already destroyed the window, so DestroyWindow has
  // to accept null.
  void TearDown() override { Platform::DestroyWindow(window); }

  Platform::WindowHandle window = nullptr;
};

// The defaults are part of the check: every field is compared, so a KeyDown that carried a stray
// width would fail.
struct Expected {
  MessageKind kind;
  unsigned int key = 0;
  bool active = false;
  int width = 0;
  int height = 0;
  float wheel = 0.0f;
};

// One input and the messages it must give, in order. An empty list means that the input gives
// none.
struct Case {
  const char* name;
  std::function<void(Platform::WindowHandle)> inject;
  std::vector<Expected> expected;
};

TEST_F(MessagePump, TurnsInputIntoTheLayersMessages) {
  // The rows share one window and one key state, so their order matters. Left Shift stays down
  // after its row, but Control gets only a release, because a held Control would keep Enter from
  // typing its 13. The click count picks the press message: 2 gives a double click, 1 and 3 a
  // plain press. In the text row the last character, U+1F600, lies above 0xFFFF and arrives as two
  // units: 0xF600 past 0x10000 splits into 0xD83D and 0xDE00.
  const Case cases[] = {
      {"size", [](auto w) { Platform::InjectWindowSize(w, 640, 480); }, {{MessageKind::Size, 0, false, 640, 480}}},
      {"paint", [](auto w) { Platform::InjectExpose(w); }, {{MessageKind::Paint}}},
      {"focus gained", [](auto w) { Platform::InjectFocus(w, true); }, {{MessageKind::Activate, 0, true}}},
      {"focus lost", [](auto w) { Platform::InjectFocus(w, false); }, {{MessageKind::Activate, 0, false}}},
      {"letter down", [](auto w) { Platform::InjectKey('A', true, w); }, {{MessageKind::KeyDown, 'A'}}},
      {"letter up", [](auto w) { Platform::InjectKey('A', false, w); }, {{MessageKind::KeyUp, 'A'}}},
      {"left shift is Shift", [](auto w) { Platform::InjectKey(0xA0, true, w); }, {{MessageKind::KeyDown, 16}}},
      {"right control is Control", [](auto w) { Platform::InjectKey(0xA3, false, w); }, {{MessageKind::KeyUp, 17}}},
      {"right alt is Alt",
       [](auto w) { Platform::InjectKey(0xA5, true, w), Platform::InjectKey(0xA5, false, w); },
       {{MessageKind::KeyDown, 18}, {MessageKind::KeyUp, 18}}},
      {"F5", [](auto w) { Platform::InjectKey(0x74, true, w); }, {{MessageKind::KeyDown, 0x74}}},
      {"enter types a carriage return",
       [](auto w) { Platform::InjectKey(13, true, w); },
       {{MessageKind::KeyDown, 13}, {MessageKind::Character, 13}}},
      {"backspace types 8",
       [](auto w) { Platform::InjectKey(8, true, w); },
       {{MessageKind::KeyDown, 8}, {MessageKind::Character, 8}}},
      {"text as UTF-16 units",
       [](auto w) { Platform::InjectText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", w); },
       {{MessageKind::Character, 'a'}, {MessageKind::Character, 0xE9}, {MessageKind::Character, 0x20AC},
        {MessageKind::Character, 0xD83D}, {MessageKind::Character, 0xDE00}}},
      {"left press", [](auto w) { Platform::InjectMouseButton(1, true, 1, w); }, {{MessageKind::LeftButtonDown}}},
      {"left second press",
       [](auto w) { Platform::InjectMouseButton(1, true, 2, w); },
       {{MessageKind::LeftButtonDoubleClick}}},
      {"left third press", [](auto w) { Platform::InjectMouseButton(1, true, 3, w); }, {{MessageKind::LeftButtonDown}}},
      {"left release", [](auto w) { Platform::InjectMouseButton(1, false, 1, w); }, {{MessageKind::LeftButtonUp}}},
      {"right press", [](auto w) { Platform::InjectMouseButton(2, true, 1, w); }, {{MessageKind::RightButtonDown}}},
      {"right second press",
       [](auto w) { Platform::InjectMouseButton(2, true, 2, w); },
       {{MessageKind::RightButtonDoubleClick}}},
      {"right release", [](auto w) { Platform::InjectMouseButton(2, false, 1, w); }, {{MessageKind::RightButtonUp}}},
      {"middle button has no message", [](auto w) { Platform::InjectMouseButton(4, true, 1, w); }, {}},
      {"wheel one notch down",
       [](auto w) { Platform::InjectWheel(-1.0f, w); },
       {{MessageKind::MouseWheel, 0, false, 0, 0, -1.0f}}},
      {"wheel two notches up",
       [](auto w) { Platform::InjectWheel(2.0f, w); },
       {{MessageKind::MouseWheel, 0, false, 0, 0, 2.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.inject(window);
    // Draining after each row keeps its messages from being counted in the next.
    auto got = DrainMessages();
    // Fatal, because the loop below indexes both lists by the same i. A mismatch also ends the
    // test before the remaining rows.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Expected& e = c.expected[i];
      EXPECT_EQ(got[i].kind, e.kind) << "message " << i;
      EXPECT_EQ(got[i].window, window);
      EXPECT_EQ(got[i].key, e.key);
      EXPECT_EQ(got[i].active, e.active);
      EXPECT_EQ(got[i].width, e.width);
      EXPECT_EQ(got[i].height, e.height);
      EXPECT_FLOAT_EQ(got[i].wheelNotches, e.wheel);
    }
  }
}

TEST_F(MessagePump, EnterWithControlHeldTypesNothing) {
  // Control is not released here; the focus loss in the next SetUp lets go of it.
  Platform::InjectKey(17, true, window);
  Platform::InjectKey(13, true, window);
  auto got = DrainMessages();
  // One KeyDown for Control and one for Enter. A third message would be the Character 13 that
  // Enter types on its own.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].kind, MessageKind::KeyDown);
  EXPECT_EQ(got[1].key, 13u);
}

// The button is pressed twice before anything is drained, yet only one Close and one Destroy may
// come out, in that order.
TEST_F(MessagePump, CloseButtonHidesAndReportsCloseThenDestroyOnce) {
  Platform::InjectCloseButton(window);
  Platform::InjectCloseButton(window);
  auto got = DrainMessages();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, MessageKind::Close);
  EXPECT_EQ(got[1].kind, MessageKind::Destroy);
  EXPECT_EQ(got[1].window, window);
  EXPECT_TRUE(Platform::IsWindowClosed(window));
  EXPECT_FALSE(Platform::IsWindowVisible(window));
  // The handle stays usable after the close, until DestroyWindow, but both sizes now read zero.
  EXPECT_EQ(Platform::WindowClientSize(window).width, 0);
  EXPECT_EQ(Platform::WindowOuterSize(window).height, 0);

  // A closed window hears nothing more, though the key state still moves.
  Platform::InjectFocus(window, true);
  Platform::InjectKey('K', true, window);
  EXPECT_TRUE(DrainMessages().empty());
  std::uint8_t keys[256];
  Platform::ReadKeyboardState(keys);
  // The press gave no message, but draining still took it from the queue and so moved the key
  // state.
  EXPECT_EQ(keys['K'], 0x80);
}

// Visibility and the closed flag are read before any drain, so they must change inside
// RequestClose itself. Only the two messages wait in the queue, and a second request adds none.
TEST_F(MessagePump, RequestCloseHidesAtOnce) {
  Platform::RequestClose(window);
  EXPECT_FALSE(Platform::IsWindowVisible(window));
  EXPECT_TRUE(Platform::IsWindowClosed(window));
  Platform::RequestClose(window);
  auto got = DrainMessages();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, MessageKind::Close);
  EXPECT_EQ(got[1].kind, MessageKind::Destroy);
}

TEST_F(MessagePump, LosingFocusReleasesHeldKeys) {
  Platform::InjectKey(0xA2, true, window);
  Platform::InjectMouseButton(1, true, 1, window);
  // Queued behind the two presses, so a single drain takes the presses first and then the release
  // of everything held.
  Platform::InjectFocus(window, false);
  DrainMessages();
  std::uint8_t keys[256];
  Platform::ReadKeyboardState(keys);
  // 0x11 was not injected; it went down with the left Control and must come up with it.
  for (int k : {0xA2, 0x11, 1}) EXPECT_EQ(keys[k], 0) << "key " << k;
}

TEST_F(MessagePump, DestroyedWindowLeavesNoQueuedMessage) {
  // Queues Close and Destroy, which DestroyWindow must then drop; otherwise a later poll would
  // hand out a message for a window that is gone.
  Platform::RequestClose(window);
  Platform::DestroyWindow(window);
  // Keeps TearDown from destroying the same window twice.
  window = nullptr;
  EXPECT_TRUE(DrainMessages().empty());
}

}  // namespace
