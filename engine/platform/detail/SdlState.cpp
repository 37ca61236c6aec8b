#include "platform/detail/SdlState.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Platform::detail {
namespace {

std::vector<WindowHandle>& Windows() {
  static std::vector<WindowHandle> windows;
  return windows;
}

bool HasDisplayToAsk() {
  // SDL may be told where to go; otherwise without either variable there is
  // nothing to connect to and trying only costs time.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

void SetCommonHints() {
  // XInput reports pads whether or not the window has focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The click that activates the window is an ordinary click, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Never ask the compositor to step aside; the window is a plain window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

}  // namespace

bool EnsureEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS)) return true;
  SetCommonHints();
  return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  static bool failed = false;
  if (failed) return false;
  if (!HasDisplayToAsk()) {
    failed = true;
    return false;
  }
  SetCommonHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failed = true;
    return false;
  }
  ApplyCursorVisibility();
  return true;
}

bool EnsureControllers() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  static bool failed = false;
  if (failed) return false;
  SetCommonHints();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    failed = true;
    return false;
  }
  return true;
}

void RegisterWindow(WindowHandle window) { Windows().push_back(window); }

void UnregisterWindow(WindowHandle window) {
  auto& windows = Windows();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
  // Messages already queued for it must not hand out a dangling handle.
  auto& pending = PendingMessages();
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [window](const WindowMessage& m) { return m.window == window; }),
                pending.end());
}

WindowHandle FindOpenWindow(std::uint32_t sdlWindowId) {
  for (WindowHandle w : Windows())
    if (w->id == sdlWindowId && !w->closed) return w;
  return nullptr;
}

void CloseAllWindows() {
  auto windows = Windows();
  for (WindowHandle w : windows) CloseWindow(w);
}

std::deque<WindowMessage>& PendingMessages() {
  static std::deque<WindowMessage> pending;
  return pending;
}

void CloseWindow(WindowHandle window) {
  if (!window || window->closed) return;
  window->closed = true;
  // Hidden, not destroyed: the GL context on it is still in use until the
  // engine has shut graphics down and calls DestroyWindow.
  SDL_HideWindow(window->window);
  WindowMessage close;
  close.kind = MessageKind::Close;
  close.window = window;
  PendingMessages().push_back(close);
  WindowMessage destroy = close;
  destroy.kind = MessageKind::Destroy;
  PendingMessages().push_back(destroy);
}

}  // namespace Platform::detail
