/*
 * Turns polled key arrays and controller states into yes or no answers, stick vectors and trigger
 * values, and publishes most of these functions as script globals. Key questions compare the
 * arrays of the current and the previous poll. Controller questions go through one lookup that
 * gives null while the input manager's holder is empty, so a single null test covers both that
 * case and an index without a controller. The menu helpers at the end are built on the
 * single-controller functions and loop over the connected count.
 */
#include "vorrelengine/InputApi.h"

#include <cmath>

#include "input/ControllerManager.h"
#include "input/InputManager.h"
#include "platform/Cursor.h"
#include "scripting/LuaBindManager.h"
#include "vorrelengine/ScriptGlobal.h"

namespace VorrelEngine {
namespace {

// The manager is fetched on the first call and kept in a function static, so later calls reuse it
// and the shared pointer holds it until the program ends. Callers test inputManagerHolder before
// coming here.
const std::shared_ptr<ControllerManager>& Controllers() {
  static std::shared_ptr<ControllerManager> controllers = ControllerManager::GetControllerManager();
  return controllers;
}

// The controller at the index while there is input to read, else null.
std::shared_ptr<Controller> ControllerAt(std::uint32_t index) {
  if (!inputManagerHolder) return nullptr;
  return Controllers()->GetController(index);
}

// Has to pass before a button number indexes a button array or selects a mask bit.
bool ValidButton(std::uint32_t button) { return button < static_cast<std::uint32_t>(Controller::ButtonCount); }

const std::uint8_t* CurrentKeys() { return inputManagerHolder ? inputManagerHolder->GetCurrentKeys() : nullptr; }
const std::uint8_t* PreviousKeys() { return inputManagerHolder ? inputManagerHolder->GetPreviousKeys() : nullptr; }

// The raw range is lopsided: 32767 gives exactly 1, while -32768 gives slightly less than -1 and
// is held at -1.
float StickAxis(std::int16_t raw) {
  float value = static_cast<float>(raw) / 32767.0f;
  return value < -1.0f ? -1.0f : value;
}

// The 0.1 band is applied twice, first to the input and then to the reduced value, so a deflection
// below about 0.2 reads as 0. An input of 0.15 becomes 0.05 and then 0; 0.5 gives 0.4, and full
// deflection gives 0.9.
float LeftStickAxis(std::int16_t raw) {
  float a = StickAxis(raw);
  float shaped = std::fabs(a) < 0.1f ? 0.0f : std::copysign(std::fabs(a) - 0.1f, a);
  return shaped > -0.1f && shaped < 0.1f ? 0.0f : shaped;
}

// Dividing by the 0.9 left above the dead zone makes the output start near 0 and still reach 1:
// 0.55 gives 0.5. The size is shaped first and the sign put back afterwards, so both directions
// behave alike.
float RightStickAxis(std::int16_t raw) {
  float a = StickAxis(raw);
  return std::fabs(a) < 0.1f ? 0.0f : std::copysign((std::fabs(a) - 0.1f) / 0.9f, a);
}

// The value is not rescaled after the cut-off, so it jumps: 30 gives 0, 31 gives about 0.12 and
// 255 gives 1.
float Trigger(std::uint8_t value) { return value <= 30 ? 0.0f : static_cast<float>(value) / 255.0f; }

}  // namespace

bool IsKeyDown(std::uint32_t key) {
  const std::uint8_t* previous = PreviousKeys();
  return previous && InputManager::IsDownIn(CurrentKeys(), key) && InputManager::IsDownIn(previous, key);
}

bool IsKeyUp(std::uint32_t key) {
  const std::uint8_t* current = CurrentKeys();
  // The array and range tests are needed because the answer is built from negated tests; without
  // them a key that does not exist would count as up.
  return current && key < InputManager::KeyCount && !InputManager::IsDownIn(current, key) &&
         !InputManager::IsDownIn(PreviousKeys(), key);
}

bool IsKeyTriggered(std::uint32_t key) {
  return InputManager::IsDownIn(CurrentKeys(), key) && !InputManager::IsDownIn(PreviousKeys(), key);
}

bool IsKeyReleased(std::uint32_t key) {
  const std::uint8_t* current = CurrentKeys();
  // The range test matches the one in IsKeyUp; here the previous poll must also have seen the key
  // down.
  return current && key < InputManager::KeyCount && !InputManager::IsDownIn(current, key) &&
         InputManager::IsDownIn(PreviousKeys(), key);
}

bool IsButtonDown(std::uint32_t controller, std::uint32_t button) {
  std::shared_ptr<Controller> pad = ControllerAt(controller);
  return pad && ValidButton(button) && pad->GetPressedButtons()[button];
}

bool IsButtonPressed(std::uint32_t controller, std::uint32_t button) {
  std::shared_ptr<Controller> pad = ControllerAt(controller);
  return pad && ValidButton(button) && (pad->GetState().buttons & Controller::ButtonMask(button)) != 0;
}

bool IsButtonReleased(std::uint32_t controller, std::uint32_t button) {
  std::shared_ptr<Controller> pad = ControllerAt(controller);
  return pad && ValidButton(button) && pad->GetPreviousButtons()[button] && !pad->GetCurrentButtons()[button];
}

Vector2 GetLeftAnalog(std::uint32_t controller) {
  std::shared_ptr<Controller> pad = ControllerAt(controller);
  if (!pad) return Vector2();
  const Platform::ControllerState& state = pad->GetState();
  return Vector2(LeftStickAxis(state.leftThumbX), LeftStickAxis(state.leftThumbY));
}

Vector2 GetRightAnalog(std::uint32_t controller) {
  std::shared_ptr<Controller> pad = ControllerAt(controller);
  if (!pad) return Vector2();
  const Platform::ControllerState& state = pad->GetState();
  return Vector2(RightStickAxis(state.rightThumbX), RightStickAxis(state.rightThumbY));
}

float GetLeftTrigger(std::uint32_t controller) {
  std::shared_ptr<Controller> pad = ControllerAt(controller);
  return pad ? Trigger(pad->GetState().leftTrigger) : 0.0f;
}

float GetRightTrigger(std::uint32_t controller) {
  std::shared_ptr<Controller> pad = ControllerAt(controller);
  return pad ? Trigger(pad->GetState().rightTrigger) : 0.0f;
}

void ControllerVibrate(std::uint32_t controller, float left, float right) {
  if (inputManagerHolder) Controllers()->SetVibration(controller, left, right);
}

bool CheckControllerConnection(std::uint32_t controller) {
  std::shared_ptr<Controller> pad = ControllerAt(controller);
  return pad && pad->ReadState();
}

void ShowMouse(bool show) {
  if (inputManagerHolder) Platform::ShowCursor(show);
}

void SetVibrationFlag(bool value) {
  if (!inputManagerHolder) return;
  if (!value) {
    for (const auto& pad : Controllers()->GetControllers()) {
      // ReadState comes first in the condition, so each controller is read even when the flag is
      // already off; motors are zeroed only if the flag was still on.
      if (pad->ReadState() && VibrationFlag) pad->SetMotors(0, 0);
    }
  }
  // Assigned after the loop because the loop reads the old value. Clearing it earlier would skip
  // the motor stop and leave a running vibration on.
  VibrationFlag = value;
}

bool GetVibrationFlag() { return inputManagerHolder && VibrationFlag; }

bool AnyControllerButton(std::uint32_t button) {
  if (!inputManagerHolder) return false;
  int connected = Controllers()->GetConnectedCount();
  for (int index = 0; index < connected; ++index) {
    // Uses the press edge rather than the held state, so holding a button does not repeat the menu
    // action at each poll.
    if (IsButtonDown(static_cast<std::uint32_t>(index), button)) return true;
  }
  return false;
}

// The thresholds apply to the shaped stick value, which is 0.1 smaller than the deflection, so a
// direction counts from a deflection of about 0.35.
bool StickDirection(char direction) {
  if (!inputManagerHolder) return false;
  int connected = Controllers()->GetConnectedCount();
  for (int index = 0; index < connected; ++index) {
    Vector2 stick = GetLeftAnalog(static_cast<std::uint32_t>(index));
    switch (direction) {
      case 'U': if (stick.y > 0.25f) return true; break;
      case 'D': if (stick.y < -0.25f) return true; break;
      case 'L': if (stick.x < -0.25f) return true; break;
      case 'R': if (stick.x > 0.25f) return true; break;
      default: return false;
    }
  }
  return false;
}

namespace {

const ScriptGlobal kInputApi[] = {
    {"IsKeyDown", PublishFunction<&IsKeyDown>},
    {"IsKeyUp", PublishFunction<&IsKeyUp>},
    {"IsKeyTriggered", PublishFunction<&IsKeyTriggered>},
    {"IsKeyReleased", PublishFunction<&IsKeyReleased>},
    {"IsButtonDown", PublishFunction<&IsButtonDown>},
    {"IsButtonPressed", PublishFunction<&IsButtonPressed>},
    {"IsButtonReleased", PublishFunction<&IsButtonReleased>},
    {"GetLeftAnalog", PublishFunction<&GetLeftAnalog>},
    {"GetRightAnalog", PublishFunction<&GetRightAnalog>},
    {"GetLeftTrigger", PublishFunction<&GetLeftTrigger>},
    {"GetRightTrigger", PublishFunction<&GetRightTrigger>},
    {"ControllerVibrate", PublishFunction<&ControllerVibrate>},
    {"CheckControllerConnection", PublishFunction<&CheckControllerConnection>},
    {"ShowMouse", PublishFunction<&ShowMouse>},
    {"SetVibrationFlag", PublishFunction<&SetVibrationFlag>},
    {"GetVibrationFlag", PublishFunction<&GetVibrationFlag>},
};

}  // namespace

// The returned table only points at the rows; it stays valid because kInputApi has static storage.
ScriptGlobalTable InputApiGlobals() { return kInputApi; }

// Both bind and the state it returns are dereferenced unchecked, so the Lua state has to exist
// before this is called.
void RegisterInputApi(const std::shared_ptr<LuaBindManager>& bind) { PublishScriptGlobals(*bind->GetState(), kInputApi); }

}  // namespace VorrelEngine
