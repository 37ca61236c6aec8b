/*
 * Keeps SDL game controllers in a fixed set of slots and translates their input into
 * ControllerState. Pads come in through Open, called by the first scan and by device events, and
 * queries reach them through Connected, which also empties a slot whose pad has been detached.
 * Vibration is sent to the pad at once, but it only lasts if RefreshVibration is called regularly
 * to send it again.
 */
#include "platform/Controller.h"

#include <array>

#include "platform/Clock.h"
#include "platform/TestSeams.h"
#include "platform/detail/SdlState.h"

namespace Platform {
namespace {

// SDL keeps a rumble going for at most this long; lasting vibration is sent
// again well before.
constexpr Uint32 RumbleMilliseconds = 0xFFFF;
// 30 s is under half of SDL's 65.5 s limit, so a late refresh still arrives before the motors
// stop.
constexpr std::int64_t RumbleResendNanoseconds = 30'000'000'000;

// A null `pad` marks a free slot. `instance` ties the slot to its device for removal events, and
// `last` is the state that the next poll is compared with.
struct Slot {
  SDL_GameController* pad = nullptr;
  SDL_JoystickID instance = -1;
  ControllerState last;
  std::uint16_t leftMotor = 0;
  std::uint16_t rightMotor = 0;
  std::int64_t rumbleSentAt = 0;
};

std::array<Slot, ControllerSlotCount> slots;
bool scanned = false;

struct ButtonBit {
  SDL_GameControllerButton button;
  std::uint16_t bit;
};

constexpr ButtonBit Buttons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::DPadRight},
    {SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, ControllerButton::LeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, ControllerButton::RightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControllerButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControllerButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_A, ControllerButton::A},
    {SDL_CONTROLLER_BUTTON_B, ControllerButton::B},
    {SDL_CONTROLLER_BUTTON_X, ControllerButton::X},
    {SDL_CONTROLLER_BUTTON_Y, ControllerButton::Y},
};

void Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // A device index is only a position in SDL's current list and can shift as pads come and go; the
  // instance id stays with the pad while it is connected.
  SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A pad found by the first scan can also be announced by an added event; without this check it
  // would take two slots.
  for (const Slot& s : slots)
    if (s.pad && s.instance == instance) return;
  for (Slot& s : slots) {
    if (s.pad) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    s = Slot{};
    s.pad = pad;
    s.instance = instance;
    return;
  }
  // A fifth pad waits for a free slot; it is offered again when one empties.
}

// Resetting the whole slot means the next pad inherits neither motor speeds nor a packet number.
void Empty(Slot& s) {
  if (s.pad) SDL_GameControllerClose(s.pad);
  s = Slot{};
}

void OpenPresentPads() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

// Opens what is already plugged in the first time controllers are asked about.
bool Ready() {
  if (!detail::EnsureControllers()) return false;
  if (!scanned) {
    // The scan runs once, after the controller subsystem is up; later pads arrive through device
    // events.
    scanned = true;
    OpenPresentPads();
  }
  return true;
}

Slot* Connected(int slot) {
  if (slot < 0 || slot >= ControllerSlotCount || !Ready()) return nullptr;
  Slot& s = slots[slot];
  if (!s.pad) return nullptr;
  // A pad pulled out since the last pump is already gone.
  if (!SDL_GameControllerGetAttached(s.pad)) {
    Empty(s);
    return nullptr;
  }
  return &s;
}

std::uint8_t Trigger(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  int v = SDL_GameControllerGetAxis(pad, axis);
  if (v <= 0) return 0;
  // Adding half the divisor rounds to the nearest step: an axis value of 64 gives 0, 65 gives 1
  // and 32767 gives 255.
  return static_cast<std::uint8_t>((v * 255 + 16383) / 32767);
}

// SDL's y axes point down; the engine's point up.
std::int16_t Upwards(Sint16 v) { return static_cast<std::int16_t>(v == -32768 ? 32767 : -v); }

// Leaves out packetNumber, since that number is derived from this comparison.
bool SameInput(const ControllerState& a, const ControllerState& b) {
  return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
         a.leftThumbX == b.leftThumbX && a.leftThumbY == b.leftThumbY &&
         a.rightThumbX == b.rightThumbX && a.rightThumbY == b.rightThumbY;
}

void SendRumble(Slot& s, std::int64_t now) {
  bool on = s.leftMotor || s.rightMotor;
  SDL_GameControllerRumble(s.pad, s.leftMotor, s.rightMotor, on ? RumbleMilliseconds : 0);
  s.rumbleSentAt = now;
}

}  // namespace

bool IsControllerConnected(int slot) { return Connected(slot) != nullptr; }

bool GetControllerState(int slot, ControllerState& state) {
  // Cleared before the lookup, so a failed call never leaves old input in the caller's state.
  state = ControllerState{};
  Slot* s = Connected(slot);
  if (!s) return false;
  ControllerState now;
  for (const ButtonBit& b : Buttons)
    if (SDL_GameControllerGetButton(s->pad, b.button)) now.buttons |= b.bit;
  now.leftTrigger = Trigger(s->pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  now.rightTrigger = Trigger(s->pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  now.leftThumbX = SDL_GameControllerGetAxis(s->pad, SDL_CONTROLLER_AXIS_LEFTX);
  now.leftThumbY = Upwards(SDL_GameControllerGetAxis(s->pad, SDL_CONTROLLER_AXIS_LEFTY));
  now.rightThumbX = SDL_GameControllerGetAxis(s->pad, SDL_CONTROLLER_AXIS_RIGHTX);
  now.rightThumbY = Upwards(SDL_GameControllerGetAxis(s->pad, SDL_CONTROLLER_AXIS_RIGHTY));
  // Goes up by one only when the input differs from the previous poll: if the last number was 5,
  // an unchanged pad reports 5 again and a newly pressed button makes it 6.
  now.packetNumber = s->last.packetNumber + (SameInput(now, s->last) ? 0 : 1);
  s->last = now;
  state = now;
  return true;
}

bool SetControllerVibration(int slot, std::uint16_t leftMotor, std::uint16_t rightMotor) {
  Slot* s = Connected(slot);
  if (!s) return false;
  s->leftMotor = leftMotor;
  s->rightMotor = rightMotor;
  // Sent even when the speeds are unchanged, which restarts both SDL's time limit and the resend
  // interval.
  SendRumble(*s, ClockNanoseconds());
  return true;
}

int RefreshVibration(std::int64_t nowNanoseconds) {
  // Asking SDL directly, instead of calling Ready(), keeps a refresh from triggering the first
  // scan.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return 0;
  int refreshed = 0;
  for (Slot& s : slots) {
    if (!s.pad || !(s.leftMotor || s.rightMotor)) continue;
    // The time passed in must come from ClockNanoseconds, which stamped the first send. A rumble
    // sent at 10 s is repeated by the first call at 40 s or later.
    if (nowNanoseconds - s.rumbleSentAt < RumbleResendNanoseconds) continue;
    SendRumble(s, nowNanoseconds);
    ++refreshed;
  }
  return refreshed;
}

namespace detail {

void HandleControllerDeviceEvent(const SDL_Event& event) {
  if (!Ready()) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // In an added event `which` is a device index, while in a removal event it is an instance id,
    // hence the different lookup below.
    Open(event.cdevice.which);
    return;
  }
  for (Slot& s : slots) {
    if (s.pad && s.instance == event.cdevice.which) {
      Empty(s);
      OpenPresentPads();  // a pad that found no free slot gets this one
    }
  }
}

}  // namespace detail
}  // namespace Platform
