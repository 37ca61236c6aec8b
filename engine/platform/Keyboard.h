#pragma once
#include <cstdint>

namespace Platform {

constexpr int KeyStateCount = 256;
constexpr std::uint8_t KeyDownBit = 0x80;

// Copies the state of every virtual key into keys[0..255]: KeyDownBit while the
// key or mouse button is held, 0 otherwise. Shift, Control and Alt are down both
// under their generic codes and under their left or right ones. The state moves
// as the message pump takes input; false only for a null buffer.
bool ReadKeyboardState(std::uint8_t* keys);

// The virtual-key code of an SDL scancode, 0 for keys the engine has no code for.
int VirtualKeyFromScancode(int scancode);

}  // namespace Platform
