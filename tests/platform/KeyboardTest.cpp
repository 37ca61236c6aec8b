/*
 * Checks how SDL scancodes become virtual-key codes and how the 256-byte key state follows
 * injected keys and mouse buttons. An injected event only waits in the queue, so the tests call
 * DrainMessages between injecting and reading the state. That state outlives a single test, so
 * each test that presses something also releases it and drains again before it ends.
 */
#include "platform/Keyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

#include "PumpHelpers.h"
#include "platform/TestSeams.h"

namespace {

struct ScancodeCase {
  SDL_Scancode scancode;
  int virtualKey;
};

TEST(VirtualKeyTable, MapsEveryGroupOfKeys) {
  // Left and right modifiers have separate codes here, while Return and keypad Enter share 13. The
  // last two rows are scancodes without a virtual key, for which the answer is 0.
  const ScancodeCase cases[] = {
      {SDL_SCANCODE_A, 'A'}, {SDL_SCANCODE_M, 'M'}, {SDL_SCANCODE_Z, 'Z'},
      {SDL_SCANCODE_0, '0'}, {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_9, '9'},
      {SDL_SCANCODE_F1, 0x70}, {SDL_SCANCODE_F12, 0x7B}, {SDL_SCANCODE_F13, 0x7C}, {SDL_SCANCODE_F24, 0x87},
      {SDL_SCANCODE_LEFT, 0x25}, {SDL_SCANCODE_UP, 0x26}, {SDL_SCANCODE_RIGHT, 0x27}, {SDL_SCANCODE_DOWN, 0x28},
      {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_TAB, 0x09}, {SDL_SCANCODE_BACKSPACE, 0x08},
      {SDL_SCANCODE_DELETE, 0x2E}, {SDL_SCANCODE_INSERT, 0x2D}, {SDL_SCANCODE_HOME, 0x24},
      {SDL_SCANCODE_END, 0x23}, {SDL_SCANCODE_PAGEUP, 0x21}, {SDL_SCANCODE_PAGEDOWN, 0x22},
      {SDL_SCANCODE_LSHIFT, 0xA0}, {SDL_SCANCODE_RSHIFT, 0xA1}, {SDL_SCANCODE_LCTRL, 0xA2},
      {SDL_SCANCODE_RCTRL, 0xA3}, {SDL_SCANCODE_LALT, 0xA4}, {SDL_SCANCODE_RALT, 0xA5},
      {SDL_SCANCODE_KP_0, 0x60}, {SDL_SCANCODE_KP_9, 0x69}, {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_KP_PLUS, 0x6B}, {SDL_SCANCODE_KP_MINUS, 0x6D}, {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
      {SDL_SCANCODE_KP_DIVIDE, 0x6F}, {SDL_SCANCODE_KP_PERIOD, 0x6E}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
      {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_EQUALS, 0xBB}, {SDL_SCANCODE_COMMA, 0xBC},
      {SDL_SCANCODE_MINUS, 0xBD}, {SDL_SCANCODE_PERIOD, 0xBE}, {SDL_SCANCODE_SLASH, 0xBF},
      {SDL_SCANCODE_GRAVE, 0xC0}, {SDL_SCANCODE_LEFTBRACKET, 0xDB}, {SDL_SCANCODE_BACKSLASH, 0xDC},
      {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_APOSTROPHE, 0xDE},
      {SDL_SCANCODE_UNKNOWN, 0}, {SDL_SCANCODE_KP_EQUALSAS400, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Platform::VirtualKeyFromScancode(c.scancode), c.virtualKey) << SDL_GetScancodeName(c.scancode);
  // One below the first scancode and one past the last: both fall outside the range and must give
  // 0 as well.
  EXPECT_EQ(Platform::VirtualKeyFromScancode(-1), 0);
  EXPECT_EQ(Platform::VirtualKeyFromScancode(SDL_NUM_SCANCODES), 0);
}

// Reads the whole state into a zeroed array, so a failed read looks like every key being up. The
// check is an EXPECT because ASSERT macros can't be used in a function that returns a value.
std::array<std::uint8_t, 256> KeyState() {
  std::array<std::uint8_t, 256> keys{};
  EXPECT_TRUE(Platform::ReadKeyboardState(keys.data()));
  return keys;
}

TEST(KeyState, FollowsInjectedDownsAndUps) {
  EXPECT_FALSE(Platform::ReadKeyboardState(nullptr));
  // Both Shifts go down but only the right Control (0xA3), so the generic Control seen below can't
  // have come from the left one.
  for (int key : {int('A'), 0xA0, 0xA1, 0xA3, 0x26})
    ASSERT_TRUE(Platform::InjectKey(key, true));
  for (int button : {1, 2, 4, 5, 6})
    ASSERT_TRUE(Platform::InjectMouseButton(button, true));
  DrainMessages();

  auto keys = KeyState();
  // 0x10 and 0x11 were not injected; they must follow from the sided keys. The exact 0x80 also
  // demands that no other bit of the byte is set.
  for (int down : {int('A'), 0xA0, 0xA1, 0x10, 0xA3, 0x11, 0x26, 1, 2, 4, 5, 6})
    EXPECT_EQ(keys[down], 0x80) << "key " << down;
  for (int up : {int('B'), 0xA2, 0x12, 0xA4, 0x28, 3})
    EXPECT_EQ(keys[up], 0) << "key " << up;

  // The generic Shift stays down while either Shift is held.
  Platform::InjectKey(0xA0, false);
  DrainMessages();
  keys = KeyState();
  EXPECT_EQ(keys[0xA0], 0);
  EXPECT_EQ(keys[0x10], 0x80);

  // 0xA0 is missing because it was already released above.
  for (int key : {int('A'), 0xA1, 0xA3, 0x26}) Platform::InjectKey(key, false);
  for (int button : {1, 2, 4, 5, 6}) Platform::InjectMouseButton(button, false);
  DrainMessages();
  keys = KeyState();
  // Covers the generic codes too: 0x10 and 0x11 must fall once the last key behind them is up.
  for (int k = 0; k < 256; ++k) EXPECT_EQ(keys[k], 0) << "key " << k;
}

TEST(KeyState, MovesOnlyAsMessagesAreTaken) {
  Platform::InjectKey('Q', true);
  // The press is still queued here, so the state must not show it yet.
  EXPECT_EQ(KeyState()['Q'], 0);
  DrainMessages();
  EXPECT_EQ(KeyState()['Q'], 0x80);
  Platform::InjectKey('Q', false);
  DrainMessages();
}

TEST(KeyState, GenericModifiersInjectAsTheLeftKey) {
  Platform::InjectKey(0x11, true);
  DrainMessages();
  auto keys = KeyState();
  EXPECT_EQ(keys[0x11], 0x80);
  // The one injected code, 0x11, sets both itself and the left Control.
  EXPECT_EQ(keys[0xA2], 0x80);
  Platform::InjectKey(0x11, false);
  DrainMessages();
  EXPECT_EQ(KeyState()[0x11], 0);
  EXPECT_FALSE(Platform::InjectKey(0x07, true)) << "a code no key produces";
}

}  // namespace
