#pragma once
#include <cstdint>

namespace Platform {

constexpr int ControllerSlotCount = 4;

// Bits of ControllerState::buttons.
namespace ControllerButton {
constexpr std::uint16_t DPadUp = 0x0001;
constexpr std::uint16_t DPadDown = 0x0002;
constexpr std::uint16_t DPadLeft = 0x0004;
constexpr std::uint16_t DPadRight = 0x0008;
constexpr std::uint16_t Start = 0x0010;
constexpr std::uint16_t Back = 0x0020;
constexpr std::uint16_t LeftThumb = 0x0040;
constexpr std::uint16_t RightThumb = 0x0080;
constexpr std::uint16_t LeftShoulder = 0x0100;
constexpr std::uint16_t RightShoulder = 0x0200;
constexpr std::uint16_t A = 0x1000;
constexpr std::uint16_t B = 0x2000;
constexpr std::uint16_t X = 0x4000;
constexpr std::uint16_t Y = 0x8000;
}  // namespace ControllerButton

struct ControllerState {
  std::uint32_t packetNumber = 0;  // changes whenever the rest of the state does
  std::uint16_t buttons = 0;
  std::uint8_t leftTrigger = 0;    // 0 released .. 255 fully pressed
  std::uint8_t rightTrigger = 0;
  std::int16_t leftThumbX = 0;     // sticks: -32768..32767, y positive upwards
  std::int16_t leftThumbY = 0;
  std::int16_t rightThumbX = 0;
  std::int16_t rightThumbY = 0;
};

// Four slots, filled in connection order (first free slot) and emptied when the
// pad goes; arrivals and departures are taken by the message pump.
bool IsControllerConnected(int slot);

// The pad's state as of the last pump; false, with the state zeroed, for an
// empty slot or a slot outside 0..3.
bool GetControllerState(int slot, ControllerState& state);

// Low-frequency (left) and high-frequency (right) motor speeds, 0..65535. They
// last until changed. False for an empty slot, which is left alone.
bool SetControllerVibration(int slot, std::uint16_t leftMotor, std::uint16_t rightMotor);

}  // namespace Platform
