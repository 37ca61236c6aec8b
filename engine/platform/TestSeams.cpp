/*
 * Lets tests drive the platform layer by placing synthetic events in SDL's own queue and by
 * attaching virtual game controllers. Injected input takes the same path as real input: it has no
 * effect on key state or messages until PollWindowMessage takes the event and translates it. A
 * virtual controller is known by its SDL instance id, which AttachVirtualController returns and
 * the other controller functions look up in a shared map. That map owns the records into which
 * SDL's rumble callback writes.
 */
#include "platform/TestSeams.h"

#include <cstring>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/VirtualKeys.h"
#include "platform/detail/SdlState.h"

namespace Platform {
namespace {

// A null window becomes id 0, which the pump treats as input for no particular window, so the
// message still arrives, with a null window.
std::uint32_t WindowId(WindowHandle window) { return window ? window->id : 0; }

// Common last step of the injected events. SDL_PushEvent returns 1 when queued, 0 when an event
// filter dropped it and a negative value on error, so only 1 counts as success.
bool Push(SDL_Event& e) {
  if (!detail::EnsureEvents()) return false;
  e.common.timestamp = SDL_GetTicks();
  return SDL_PushEvent(&e) == 1;
}

bool PushWindowEvent(WindowHandle window, SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  // Unlike key and mouse input, a window event means nothing without a window, so null is refused
  // instead of becoming id 0.
  if (!window) return false;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window->id;
  e.window.event = static_cast<Uint8>(id);
  e.window.data1 = data1;
  e.window.data2 = data2;
  return Push(e);
}

// One attached virtual controller: its open SDL joystick and the motor strengths last reported by
// RecordRumble, 0 until the first rumble.
struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  std::uint16_t leftMotor = 0;
  std::uint16_t rightMotor = 0;
};

// Held by pointer: SDL keeps the record's address for rumble.
std::map<int, std::unique_ptr<VirtualPad>>& Pads() {
  static std::map<int, std::unique_ptr<VirtualPad>> pads;
  return pads;
}

VirtualPad* FindPad(int id) {
  auto it = Pads().find(id);
  return it == Pads().end() ? nullptr : it->second.get();
}

// Called by SDL with the VirtualPad given as userdata. The low-frequency motor is stored as the
// left one and the high-frequency motor as the right; 0 tells SDL that the rumble succeeded.
int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  auto* pad = static_cast<VirtualPad*>(userdata);
  pad->leftMotor = low;
  pad->rightMotor = high;
  return 0;
}

// Device indices shift as joysticks come and go while instance ids stay fixed, so the index is
// searched for when needed rather than stored. Gives -1 if the device is no longer listed.
int DeviceIndexOf(SDL_JoystickID instance) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
  return -1;
}

}  // namespace

// True means the event was queued, not that the key is down yet. Generic Shift, Control and Alt
// are injected as their left keys; codes without a scancode, mouse buttons among them, return
// false.
bool InjectKey(int virtualKey, bool down, WindowHandle window) {
  SDL_Scancode scancode = detail::ScancodeForVirtualKey(virtualKey);
  if (scancode == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = WindowId(window);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(scancode);
  return Push(e);
}

bool InjectMouseButton(int button, bool down, int clicks, WindowHandle window) {
  Uint8 sdlButton = 0;
  switch (button) {
    case VirtualKey::LeftButton: sdlButton = SDL_BUTTON_LEFT; break;
    case VirtualKey::RightButton: sdlButton = SDL_BUTTON_RIGHT; break;
    case VirtualKey::MiddleButton: sdlButton = SDL_BUTTON_MIDDLE; break;
    case VirtualKey::SideButton1: sdlButton = SDL_BUTTON_X1; break;
    case VirtualKey::SideButton2: sdlButton = SDL_BUTTON_X2; break;
    default: return false;
  }
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowId(window);
  e.button.button = sdlButton;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // A count below 1 is raised to 1, a single click. The pump makes a double-click of an even
  // count, so 2 with down set yields one for the left or right button.
  e.button.clicks = static_cast<Uint8>(clicks < 1 ? 1 : clicks);
  return Push(e);
}

bool InjectWheel(float notches, WindowHandle window) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = WindowId(window);
  // The pump reads the precise value; the whole-number field drops the fraction, so 0.5 notches
  // gives preciseY 0.5 and y 0.
  e.wheel.preciseY = notches;
  e.wheel.y = static_cast<Sint32>(notches);
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return Push(e);
}

bool InjectText(const std::string& utf8, WindowHandle window) {
  // One event holds only a few bytes; longer text goes in several, split on
  // character boundaries.
  constexpr std::size_t room = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Takes as much as fits, then steps back while the next piece would begin with a continuation
    // byte. With 31 bytes of room, 40 ASCII characters go as 31 and 9; if a two-byte character
    // starts at offset 30, the first piece ends after 30 bytes.
    std::size_t n = std::min(room, utf8.size() - at);
    while (n > 0 && at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80) --n;
    // Zeroed afresh for each piece, which supplies the terminating null, as at most room bytes are
    // copied.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId(window);
    std::memcpy(e.text.text, utf8.data() + at, n);
    // Pieces queued before a failure stay in the queue.
    if (!Push(e)) return false;
    at += n;
  }
  return true;
}

bool InjectFocus(WindowHandle window, bool gained) {
  return PushWindowEvent(window, gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

// Only reports a size to the pump; the real window keeps its own.
bool InjectWindowSize(WindowHandle window, int width, int height) {
  return PushWindowEvent(window, SDL_WINDOWEVENT_SIZE_CHANGED, width, height);
}

bool InjectExpose(WindowHandle window) { return PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED); }

bool InjectCloseButton(WindowHandle window) { return PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE); }

// Moves the real cursor instead of queueing an event, as CursorClientPosition asks the display for
// it. With the window at (100, 50), client point (10, 20) warps to (110, 70).
bool InjectCursorPosition(WindowHandle window, int x, int y) {
  if (!window || window->closed || !SDL_WasInit(SDL_INIT_VIDEO)) return false;
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window->window, &wx, &wy);
  return SDL_WarpMouseGlobal(wx + x, wy + y) == 0;
}

int AttachVirtualController() {
  if (!detail::EnsureControllers()) return -1;
  auto pad = std::make_unique<VirtualPad>();
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Buttons and axes in SDL's controller order, so they map one to one.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Virtual Pad";
  // SDL hands this address back to RecordRumble, so the record must not move while the device is
  // attached. Moving the unique_ptr into the map below leaves the record itself in place.
  desc.userdata = pad.get();
  desc.Rumble = RecordRumble;
  int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) return -1;
  pad->joystick = SDL_JoystickOpen(device);
  if (!pad->joystick) {
    // Detached before returning, because the record SDL points to is freed when pad goes out of
    // scope.
    SDL_JoystickDetachVirtual(device);
    return -1;
  }
  int id = SDL_JoystickInstanceID(pad->joystick);
  Pads()[id] = std::move(pad);
  return id;
}

bool DetachVirtualController(int id) {
  VirtualPad* pad = FindPad(id);
  if (!pad) return false;
  int device = DeviceIndexOf(id);
  SDL_JoystickClose(pad->joystick);
  if (device >= 0) SDL_JoystickDetachVirtual(device);
  // The record goes last, once the device that refers to it has been closed and detached.
  Pads().erase(id);
  return true;
}

bool SetVirtualControllerState(int id, const ControllerState& state) {
  VirtualPad* pad = FindPad(id);
  if (!pad) return false;
  struct { SDL_GameControllerButton button; std::uint16_t bit; } const buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, ControllerButton::A},
      {SDL_CONTROLLER_BUTTON_B, ControllerButton::B},
      {SDL_CONTROLLER_BUTTON_X, ControllerButton::X},
      {SDL_CONTROLLER_BUTTON_Y, ControllerButton::Y},
      {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::Back},
      {SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, ControllerButton::LeftThumb},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, ControllerButton::RightThumb},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControllerButton::LeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControllerButton::RightShoulder},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButton::DPadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButton::DPadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DPadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::DPadRight},
  };
  // Every listed button is written, pressed or released, so each call replaces the previous state
  // instead of adding to it. SDL applies the values at its next joystick update.
  for (const auto& b : buttons)
    SDL_JoystickSetVirtualButton(pad->joystick, b.button, (state.buttons & b.bit) ? SDL_PRESSED : SDL_RELEASED);
  // A pad's trigger axis runs over the full range, resting at the bottom.
  auto trigger = [](std::uint8_t t) { return static_cast<Sint16>(-32768 + t * 257); };
  // SDL's vertical axes grow downwards, so the sign is flipped. -32768 has no positive counterpart
  // in 16 bits and becomes 32767.
  auto downwards = [](std::int16_t v) { return static_cast<Sint16>(v == -32768 ? 32767 : -v); };
  // The 0 to 255 trigger is stretched by 257: 0 gives -32768 and 255 gives -32768 + 65535 = 32767.
  SDL_JoystickSetVirtualAxis(pad->joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger(state.leftTrigger));
  SDL_JoystickSetVirtualAxis(pad->joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger(state.rightTrigger));
  SDL_JoystickSetVirtualAxis(pad->joystick, SDL_CONTROLLER_AXIS_LEFTX, state.leftThumbX);
  SDL_JoystickSetVirtualAxis(pad->joystick, SDL_CONTROLLER_AXIS_LEFTY, downwards(state.leftThumbY));
  SDL_JoystickSetVirtualAxis(pad->joystick, SDL_CONTROLLER_AXIS_RIGHTX, state.rightThumbX);
  SDL_JoystickSetVirtualAxis(pad->joystick, SDL_CONTROLLER_AXIS_RIGHTY, downwards(state.rightThumbY));
  return true;
}

// Reads back what RecordRumble last stored. For an unknown id the two outputs are left unchanged.
bool VirtualControllerVibration(int id, std::uint16_t& leftMotor, std::uint16_t& rightMotor) {
  VirtualPad* pad = FindPad(id);
  if (!pad) return false;
  leftMotor = pad->leftMotor;
  rightMotor = pad->rightMotor;
  return true;
}

}  // namespace Platform
