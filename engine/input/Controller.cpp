/*
 * Turns a controller's packed button bits into per-button arrays that tell a held button from one
 * that has just gone down. ReadState refreshes the raw state alone, while Update calls it and then
 * shifts the arrays, so only Update moves the press history on. The array getters return
 * references into the same storage, so their contents change with the next Update.
 */
#include "input/Controller.h"

namespace VorrelEngine {
namespace {

namespace Button = Platform::ControllerButton;

// The position in this table is the button index used by ButtonMask and by all three arrays, so
// the order must stay in step with the indices listed in the header.
constexpr std::uint16_t ButtonMasks[Controller::ButtonCount] = {
    Button::A,          Button::B,         Button::X,          Button::Y,
    Button::DPadUp,     Button::DPadDown,  Button::DPadLeft,   Button::DPadRight,
    Button::LeftShoulder, Button::RightShoulder, Button::LeftThumb, Button::RightThumb,
    Button::Start,      Button::Back,
};

}  // namespace

struct Controller::Impl {
  Controller* owner = nullptr;
  int userIndex = 0;
  Platform::ControllerState state;
  Platform::WindowHandle window = nullptr;
  ButtonArray previousButtons{};
  ButtonArray currentButtons{};
  ButtonArray pressedButtons{};
};

Controller::Controller(int userIndex, Platform::WindowHandle window) : impl(std::make_unique<Impl>()) {
  impl->owner = this;
  impl->userIndex = userIndex;
  impl->window = window;
}

Controller::~Controller() = default;

std::uint16_t Controller::ButtonMask(int button) {
  return button >= 0 && button < ButtonCount ? ButtonMasks[button] : 0;
}

bool Controller::ReadState() {
  impl->state = Platform::ControllerState{};
  return Platform::GetControllerState(impl->userIndex, impl->state);
}

void Controller::Update() {
  ReadState();
  for (int button = 0; button < ButtonCount; ++button) {
    std::uint16_t mask = ButtonMasks[button];
    // The old current value must be saved before it is overwritten. A button read as up, down,
    // down over three polls gives pressed as false, true, false.
    impl->previousButtons[button] = impl->currentButtons[button];
    impl->currentButtons[button] = (impl->state.buttons & mask) == mask;
    impl->pressedButtons[button] = impl->currentButtons[button] && !impl->previousButtons[button];
  }
}

bool Controller::SetMotors(std::uint16_t left, std::uint16_t right) {
  return Platform::SetControllerVibration(impl->userIndex, left, right);
}

int Controller::GetUserIndex() const { return impl->userIndex; }
Platform::WindowHandle Controller::GetWindow() const { return impl->window; }
const Platform::ControllerState& Controller::GetState() const { return impl->state; }
const Controller::ButtonArray& Controller::GetPreviousButtons() const { return impl->previousButtons; }
const Controller::ButtonArray& Controller::GetCurrentButtons() const { return impl->currentButtons; }
const Controller::ButtonArray& Controller::GetPressedButtons() const { return impl->pressedButtons; }

}  // namespace VorrelEngine
