#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Controller.h"
#include "platform/Window.h"

// Input a test can feed in without a person at the keyboard. Everything goes
// through the same queue as real input, so it surfaces at the next pump.
namespace Platform {

// window: the window the input is for (null for none in particular).
bool InjectKey(int virtualKey, bool down, WindowHandle window = nullptr);
// button: 1 left, 2 right, 4 middle, 5 and 6 the side buttons; clicks 2 is the
// second press of a double-click.
bool InjectMouseButton(int button, bool down, int clicks = 1, WindowHandle window = nullptr);
bool InjectWheel(float notches, WindowHandle window = nullptr);
bool InjectText(const std::string& utf8, WindowHandle window = nullptr);
bool InjectFocus(WindowHandle window, bool gained);
bool InjectWindowSize(WindowHandle window, int width, int height);
bool InjectExpose(WindowHandle window);
bool InjectCloseButton(WindowHandle window);
// Moves the real pointer to a client position of the window.
bool InjectCursorPosition(WindowHandle window, int x, int y);

// A pad that behaves as a plugged-in game controller. Returns its id, or -1 when
// virtual pads are not available; its slot fills at the next pump.
int AttachVirtualController();
bool DetachVirtualController(int id);
// Buttons, triggers and sticks as GetControllerState reports them (the packet
// number is ignored); they show after the next pump.
bool SetVirtualControllerState(int id, const ControllerState& state);
// The motor speeds the pad last received.
bool VirtualControllerVibration(int id, std::uint16_t& leftMotor, std::uint16_t& rightMotor);

// While set, message boxes go to the sink instead of the screen, so nothing
// waits for a click.
using MessageBoxSink = std::function<void(const std::string& text, const std::string& caption)>;
void SetMessageBoxSink(MessageBoxSink sink);

// While on, audio systems initialised afterwards on the default output open OpenAL Soft's
// loopback device in its place: nothing is mixed until RenderAudio asks, so the time of every
// sound moves only as far as the test moves it, however busy the machine is.
void SetAudioLoopback(bool on);
// Mixes the next stretch of every open loopback device (44.1 kHz stereo) and returns the
// loudest sample in it: 0 for silence, -1 when no loopback device is open.
float RenderAudio(int milliseconds);

// Vibration that should go on is sent again before SDL lets it lapse; the pump
// calls this with the clock, tests with a time of their choosing. Returns how
// many pads were refreshed.
int RefreshVibration(std::int64_t nowNanoseconds);

}  // namespace Platform
