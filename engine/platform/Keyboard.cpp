/*
 * Keeps one table of held keys and mouse buttons, indexed by virtual-key code, and translates
 * between SDL scancodes and those codes. The message pump feeds it through ApplyKey and
 * ApplyMouseButton and empties it with ReleaseAllKeys when focus is lost; ReadKeyboardState and
 * IsVirtualKeyDown only read it. Both translation directions come from the single mapping list, so
 * a new key needs one entry there. The state follows the events the pump has taken, not the
 * hardware at this instant.
 */
#include "platform/Keyboard.h"

#include <array>
#include <cstring>

#include "platform/VirtualKeys.h"
#include "platform/detail/SdlState.h"

namespace Platform {
namespace {

// One pair of the mapping list. Scancodes are unique in the list, but two of them may share a
// virtual key, as Return and keypad Enter do.
struct KeyMapping {
  SDL_Scancode scancode;
  int virtualKey;
};

namespace VK = VirtualKey;

// Physical keys to Windows virtual-key codes (US layout names). Keys missing
// here have no code and never show in the key state.
constexpr KeyMapping ScancodeToVirtualKey[] = {
    {SDL_SCANCODE_A, 'A'}, {SDL_SCANCODE_B, 'B'}, {SDL_SCANCODE_C, 'C'}, {SDL_SCANCODE_D, 'D'},
    {SDL_SCANCODE_E, 'E'}, {SDL_SCANCODE_F, 'F'}, {SDL_SCANCODE_G, 'G'}, {SDL_SCANCODE_H, 'H'},
    {SDL_SCANCODE_I, 'I'}, {SDL_SCANCODE_J, 'J'}, {SDL_SCANCODE_K, 'K'}, {SDL_SCANCODE_L, 'L'},
    {SDL_SCANCODE_M, 'M'}, {SDL_SCANCODE_N, 'N'}, {SDL_SCANCODE_O, 'O'}, {SDL_SCANCODE_P, 'P'},
    {SDL_SCANCODE_Q, 'Q'}, {SDL_SCANCODE_R, 'R'}, {SDL_SCANCODE_S, 'S'}, {SDL_SCANCODE_T, 'T'},
    {SDL_SCANCODE_U, 'U'}, {SDL_SCANCODE_V, 'V'}, {SDL_SCANCODE_W, 'W'}, {SDL_SCANCODE_X, 'X'},
    {SDL_SCANCODE_Y, 'Y'}, {SDL_SCANCODE_Z, 'Z'},
    {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_2, '2'}, {SDL_SCANCODE_3, '3'}, {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'}, {SDL_SCANCODE_6, '6'}, {SDL_SCANCODE_7, '7'}, {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_RETURN, VK::Enter}, {SDL_SCANCODE_ESCAPE, VK::Escape},
    {SDL_SCANCODE_BACKSPACE, VK::Backspace}, {SDL_SCANCODE_TAB, VK::Tab},
    {SDL_SCANCODE_SPACE, VK::Space},
    {SDL_SCANCODE_MINUS, VK::Minus}, {SDL_SCANCODE_EQUALS, VK::Plus},
    {SDL_SCANCODE_LEFTBRACKET, VK::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, VK::RightBracket},
    {SDL_SCANCODE_BACKSLASH, VK::Backslash}, {SDL_SCANCODE_NONUSHASH, VK::Backslash},
    {SDL_SCANCODE_SEMICOLON, VK::Semicolon}, {SDL_SCANCODE_APOSTROPHE, VK::Apostrophe},
    {SDL_SCANCODE_GRAVE, VK::Grave}, {SDL_SCANCODE_COMMA, VK::Comma},
    {SDL_SCANCODE_PERIOD, VK::Period}, {SDL_SCANCODE_SLASH, VK::Slash},
    {SDL_SCANCODE_NONUSBACKSLASH, VK::ExtraBackslash},
    {SDL_SCANCODE_CAPSLOCK, VK::CapsLock},
    {SDL_SCANCODE_F1, VK::F1 + 0}, {SDL_SCANCODE_F2, VK::F1 + 1}, {SDL_SCANCODE_F3, VK::F1 + 2},
    {SDL_SCANCODE_F4, VK::F1 + 3}, {SDL_SCANCODE_F5, VK::F1 + 4}, {SDL_SCANCODE_F6, VK::F1 + 5},
    {SDL_SCANCODE_F7, VK::F1 + 6}, {SDL_SCANCODE_F8, VK::F1 + 7}, {SDL_SCANCODE_F9, VK::F1 + 8},
    {SDL_SCANCODE_F10, VK::F1 + 9}, {SDL_SCANCODE_F11, VK::F1 + 10}, {SDL_SCANCODE_F12, VK::F1 + 11},
    {SDL_SCANCODE_F13, VK::F1 + 12}, {SDL_SCANCODE_F14, VK::F1 + 13}, {SDL_SCANCODE_F15, VK::F1 + 14},
    {SDL_SCANCODE_F16, VK::F1 + 15}, {SDL_SCANCODE_F17, VK::F1 + 16}, {SDL_SCANCODE_F18, VK::F1 + 17},
    {SDL_SCANCODE_F19, VK::F1 + 18}, {SDL_SCANCODE_F20, VK::F1 + 19}, {SDL_SCANCODE_F21, VK::F1 + 20},
    {SDL_SCANCODE_F22, VK::F1 + 21}, {SDL_SCANCODE_F23, VK::F1 + 22}, {SDL_SCANCODE_F24, VK::F1 + 23},
    {SDL_SCANCODE_PRINTSCREEN, VK::PrintScreen}, {SDL_SCANCODE_SCROLLLOCK, VK::ScrollLock},
    {SDL_SCANCODE_PAUSE, VK::Pause},
    {SDL_SCANCODE_INSERT, VK::Insert}, {SDL_SCANCODE_HOME, VK::Home}, {SDL_SCANCODE_PAGEUP, VK::PageUp},
    {SDL_SCANCODE_DELETE, VK::Delete}, {SDL_SCANCODE_END, VK::End}, {SDL_SCANCODE_PAGEDOWN, VK::PageDown},
    {SDL_SCANCODE_RIGHT, VK::Right}, {SDL_SCANCODE_LEFT, VK::Left},
    {SDL_SCANCODE_DOWN, VK::Down}, {SDL_SCANCODE_UP, VK::Up},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK::NumLock},
    {SDL_SCANCODE_KP_DIVIDE, VK::Divide}, {SDL_SCANCODE_KP_MULTIPLY, VK::Multiply},
    {SDL_SCANCODE_KP_MINUS, VK::Subtract}, {SDL_SCANCODE_KP_PLUS, VK::Add},
    {SDL_SCANCODE_KP_ENTER, VK::Enter}, {SDL_SCANCODE_KP_PERIOD, VK::Decimal},
    {SDL_SCANCODE_KP_COMMA, VK::Separator},
    {SDL_SCANCODE_KP_0, VK::Numpad0 + 0}, {SDL_SCANCODE_KP_1, VK::Numpad0 + 1},
    {SDL_SCANCODE_KP_2, VK::Numpad0 + 2}, {SDL_SCANCODE_KP_3, VK::Numpad0 + 3},
    {SDL_SCANCODE_KP_4, VK::Numpad0 + 4}, {SDL_SCANCODE_KP_5, VK::Numpad0 + 5},
    {SDL_SCANCODE_KP_6, VK::Numpad0 + 6}, {SDL_SCANCODE_KP_7, VK::Numpad0 + 7},
    {SDL_SCANCODE_KP_8, VK::Numpad0 + 8}, {SDL_SCANCODE_KP_9, VK::Numpad0 + 9},
    {SDL_SCANCODE_CLEAR, VK::Clear}, {SDL_SCANCODE_SELECT, VK::Select},
    {SDL_SCANCODE_EXECUTE, VK::Execute}, {SDL_SCANCODE_HELP, VK::Help},
    {SDL_SCANCODE_APPLICATION, VK::Applications},
    {SDL_SCANCODE_LSHIFT, VK::LeftShift}, {SDL_SCANCODE_RSHIFT, VK::RightShift},
    {SDL_SCANCODE_LCTRL, VK::LeftControl}, {SDL_SCANCODE_RCTRL, VK::RightControl},
    {SDL_SCANCODE_LALT, VK::LeftAlt}, {SDL_SCANCODE_RALT, VK::RightAlt},
    {SDL_SCANCODE_LGUI, VK::LeftWindows}, {SDL_SCANCODE_RGUI, VK::RightWindows},
    {SDL_SCANCODE_MUTE, VK::VolumeMute}, {SDL_SCANCODE_VOLUMEDOWN, VK::VolumeDown},
    {SDL_SCANCODE_VOLUMEUP, VK::VolumeUp},
    {SDL_SCANCODE_AUDIONEXT, VK::MediaNext}, {SDL_SCANCODE_AUDIOPREV, VK::MediaPrevious},
    {SDL_SCANCODE_AUDIOSTOP, VK::MediaStop}, {SDL_SCANCODE_AUDIOPLAY, VK::MediaPlayPause},
};

// Turns the list into an array indexed by scancode, so that a lookup for each key event needs no
// search. It is built once, on the first call. Scancodes missing from the list keep the 0 from the
// initialiser, which callers take as "no code". Entries are one byte wide, so a virtual key in the
// list must fit in 0 to 255.
const std::array<std::uint8_t, SDL_NUM_SCANCODES>& VirtualKeyByScancode() {
  static const auto table = [] {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> t{};
    for (const auto& m : ScancodeToVirtualKey) t[m.scancode] = static_cast<std::uint8_t>(m.virtualKey);
    return t;
  }();
  return table;
}

// Each entry holds either KeyDownBit or 0. Generic modifier entries are derived from the left and
// right ones by UpdateGeneric and are not set directly by a key event.
std::array<std::uint8_t, KeyStateCount> keyState{};

// Combines both sides, so a generic modifier stays down until its last side is let go: with left
// Shift released (0) and right Shift held (0x80), the result is still 0x80.
void UpdateGeneric(int generic, int left, int right) {
  keyState[generic] = (keyState[left] | keyState[right]) & KeyDownBit;
}

}  // namespace

// The range check keeps a negative or too large scancode from indexing outside the table; such
// values give 0, the same answer as an unmapped key.
int VirtualKeyFromScancode(int scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return VirtualKeyByScancode()[scancode];
}

bool ReadKeyboardState(std::uint8_t* keys) {
  if (!keys) return false;
  // Writes all KeyStateCount bytes, so the caller's buffer must hold at least 256.
  std::memcpy(keys, keyState.data(), keyState.size());
  return true;
}

namespace detail {

void ApplyKey(SDL_Scancode scancode, bool down) {
  int vk = VirtualKeyFromScancode(scancode);
  // Code 0 means unmapped; without this return all unmapped keys would share entry 0 of the state.
  if (vk == 0) return;
  // Plain assignment, so a repeated key-down changes nothing. It has to come before the generic
  // updates below, which read the left and right entries.
  keyState[vk] = down ? KeyDownBit : 0;
  // All three are recomputed after any key, which spares a test for whether the key was a
  // modifier; for other keys the results stay the same.
  UpdateGeneric(VK::Shift, VK::LeftShift, VK::RightShift);
  UpdateGeneric(VK::Control, VK::LeftControl, VK::RightControl);
  UpdateGeneric(VK::Alt, VK::LeftAlt, VK::RightAlt);
}

// Mouse buttons share the state array with the keys, under their own virtual codes, so
// ReadKeyboardState reports both. A button outside the five handled here leaves the state
// untouched.
void ApplyMouseButton(std::uint8_t sdlButton, bool down) {
  int vk = 0;
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: vk = VK::LeftButton; break;
    case SDL_BUTTON_RIGHT: vk = VK::RightButton; break;
    case SDL_BUTTON_MIDDLE: vk = VK::MiddleButton; break;
    case SDL_BUTTON_X1: vk = VK::SideButton1; break;
    case SDL_BUTTON_X2: vk = VK::SideButton2; break;
    default: return;
  }
  keyState[vk] = down ? KeyDownBit : 0;
}

// Clears mouse buttons and the generic modifiers too, since they live in the same array.
void ReleaseAllKeys() { keyState.fill(0); }

// Out-of-range codes count as not held, so callers need not check them first.
bool IsVirtualKeyDown(int virtualKey) {
  return virtualKey >= 0 && virtualKey < KeyStateCount && (keyState[virtualKey] & KeyDownBit);
}

// The reverse lookup, a linear search in which the first matching entry wins: Enter gives the main
// Return key rather than the keypad one, because Return stands earlier in the list. Reordering
// entries that share a code would change the answer.
SDL_Scancode ScancodeForVirtualKey(int virtualKey) {
  // The list holds only left and right modifiers, so the generic codes would find nothing; they
  // are taken as the left key.
  if (virtualKey == VK::Shift) virtualKey = VK::LeftShift;
  if (virtualKey == VK::Control) virtualKey = VK::LeftControl;
  if (virtualKey == VK::Alt) virtualKey = VK::LeftAlt;
  for (const auto& m : ScancodeToVirtualKey)
    if (m.virtualKey == virtualKey) return m.scancode;
  // Reached for codes without a keyboard entry, such as the mouse buttons.
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace detail
}  // namespace Platform
