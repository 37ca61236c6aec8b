#pragma once
#include <functional>
#include <memory>

#include "platform/MessagePump.h"
#include "platform/Window.h"

namespace VorrelEngine {

// Actions the key and mouse-button slots receive.
constexpr int WindowActionPressed = 2;
constexpr int WindowActionReleased = 3;

// Slots the window procedure calls when they are filled: graphics fills the resize slot, the
// editor the other four. Empty, the messages are consumed without effect; the game polls its
// input instead (InputManager).
extern std::function<void(unsigned int key, int action)> WindowKeyHandler;
extern std::function<void(unsigned int character)> WindowCharHandler;
extern std::function<void(int button, int action)> WindowMouseButtonHandler;  // 1 left, 2 right
extern std::function<void(float notches)> WindowMouseWheelHandler;
extern std::function<void(int width, int height)> WindowResizeHandler;  // outer size
// The window is gone: the scene manager fills this slot when it is made, and asks for its Quit
// state from it, which ends the frame loop.
extern std::function<void()> WindowDestroyHandler;

// True from program start; Create sets it and ToggleFullScreen stores the new style in it.
extern bool IsFullScreen;

// The program's one top-level window, "Kethra".
class Window {
public:
  Window();
  ~Window();  // frees the window when one is still held
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  static std::shared_ptr<Window> GetWindow();

  // Creates the window at 800 x 600, shows it and maximises it. When it cannot be made, a
  // message box says so and the result is false.
  bool Create();
  // Between a borderless window over the whole primary display and a bordered maximised one.
  void ToggleFullScreen();
  // Hands every pending message to WindowProc.
  void PumpMessages();

  // Outer rectangle and client area; 0 without an open window.
  int GetWidth() const;
  int GetHeight() const;
  int GetClientWidth() const;
  int GetClientHeight() const;

  Platform::WindowHandle GetHandle() const;
  bool IsFullScreenStyle() const { return fullScreen; }

  // Frees the window now, once whatever drew on it has let go of it.
  void Destroy();

  // Turns one message into calls of the handler slots; a destroyed window calls the destroy
  // slot (the scene manager's Quit state, which ends the frame loop).
  static void WindowProc(const Platform::WindowMessage& message);

private:
  bool fullScreen = false;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
