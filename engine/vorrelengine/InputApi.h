#pragma once
#include <cstdint>
#include <memory>

#include "math/Vector2.h"

namespace VorrelEngine {

class LuaBindManager;
struct ScriptGlobalTable;

// Keyboard and controller questions answered from the state the input manager polled this
// frame. Every function answers false, zero or nothing while the input manager's holder is
// empty, and for a key outside 0..255, a controller outside 0..3 or a button outside 0..13.

// Down at this poll and the one before (held).
bool IsKeyDown(std::uint32_t key);
// Up at this poll, and up at the one before or there was none.
bool IsKeyUp(std::uint32_t key);
// Down at this poll, and up at the one before or there was none.
bool IsKeyTriggered(std::uint32_t key);
// Up at this poll, down at the one before.
bool IsKeyReleased(std::uint32_t key);

// Went down at the latest poll.
bool IsButtonDown(std::uint32_t controller, std::uint32_t button);
// Held: the button's bit is set in the controller's last state.
bool IsButtonPressed(std::uint32_t controller, std::uint32_t button);
// Down at the poll before the latest, up at the latest.
bool IsButtonReleased(std::uint32_t controller, std::uint32_t button);

// Sticks, y up, with a dead zone of 0.1 per axis. The left stick is not rescaled (results 0 or
// 0.2 to 0.9 in size); the right stick is rescaled to run from 0 to 1.
Vector2 GetLeftAnalog(std::uint32_t controller);
Vector2 GetRightAnalog(std::uint32_t controller);
// 0 up to a trigger byte of 30, else byte / 255.
float GetLeftTrigger(std::uint32_t controller);
float GetRightTrigger(std::uint32_t controller);

// Motor speeds from 0 to 1 (clamped), sent only while the vibration flag is set.
void ControllerVibrate(std::uint32_t controller, float left, float right);
// Reads the controller's state again and tells whether it answered.
bool CheckControllerConnection(std::uint32_t controller);
// Moves the cursor's display count up (true) or down (false).
void ShowMouse(bool show);
// Switching it off first switches the motors of every answering controller off.
void SetVibrationFlag(bool value);
bool GetVibrationFlag();

// Menu navigation: over the first GetConnectedCount() controller indices.
bool AnyControllerButton(std::uint32_t button);
// 'U', 'D', 'L' or 'R': the left stick beyond 0.25 that way; false for any other character.
bool StickDirection(char direction);

// The sixteen script globals, "IsKeyDown" to "GetVibrationFlag"; the menu functions are not
// among them.
ScriptGlobalTable InputApiGlobals();
void RegisterInputApi(const std::shared_ptr<LuaBindManager>& bind);

}  // namespace VorrelEngine
