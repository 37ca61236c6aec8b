#pragma once
// Private to the platform layer: the SDL state its sources share. Nothing outside
// engine/platform includes this.
#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/MessagePump.h"
#include "platform/Window.h"

namespace Platform {

struct WindowObject {
  SDL_Window* window = nullptr;
  std::uint32_t id = 0;
  bool closed = false;
  bool fullDisplay = false;
};

namespace detail {

// Each brings up its SDL subsystem on first use; false when it cannot start
// (for video: no display).
bool EnsureEvents();
bool EnsureVideo();
bool EnsureControllers();

void RegisterWindow(WindowHandle window);
void UnregisterWindow(WindowHandle window);
// The open window with that SDL id, or null (unknown, destroyed or closed).
WindowHandle FindOpenWindow(std::uint32_t sdlWindowId);
void CloseAllWindows();

std::deque<WindowMessage>& PendingMessages();
// Hides the window and queues Close then Destroy; later calls do nothing.
void CloseWindow(WindowHandle window);

void ApplyKey(SDL_Scancode scancode, bool down);
void ApplyMouseButton(std::uint8_t sdlButton, bool down);
void ReleaseAllKeys();
bool IsVirtualKeyDown(int virtualKey);
// The first scancode that maps to the code (generic modifiers give the left key).
SDL_Scancode ScancodeForVirtualKey(int virtualKey);

void HandleControllerDeviceEvent(const SDL_Event& event);

void ApplyCursorVisibility();

}  // namespace detail
}  // namespace Platform
