/*
 * Creates, places, queries and frees the engine's SDL windows behind opaque handles. Creation
 * brings up video and registers the handle, so that events, which carry only an SDL id, can be
 * matched to it. Closing merely marks and hides the window, after which most calls here ignore the
 * handle; DestroyWindow is what unregisters and frees it.
 */
#include "platform/Window.h"

#include "platform/detail/SdlState.h"

namespace Platform {
namespace {

bool Open(WindowHandle window) { return window && window->window && !window->closed; }

// SDL keeps GL attributes for every later window creation, so the reset drops earlier requests
// first. With full false, only SDL's defaults remain.
void RequestFramebufferFormat(bool full) {
  SDL_GL_ResetAttributes();
  if (!full) return;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Display 0 is the primary one. A failed query yields an empty rectangle, which Place ignores and
// PrimaryDisplaySize reports as 0 by 0.
SDL_Rect PrimaryBounds(bool workArea) {
  SDL_Rect r{0, 0, 0, 0};
  int ok = workArea ? SDL_GetDisplayUsableBounds(0, &r) : SDL_GetDisplayBounds(0, &r);
  if (ok != 0) r = SDL_Rect{0, 0, 0, 0};
  return r;
}

void Place(SDL_Window* w, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  SDL_SetWindowPosition(w, r.x, r.y);
  SDL_SetWindowSize(w, r.w, r.h);
}

}  // namespace

WindowHandle CreateWindow(const std::string& title, int width, int height) {
  if (!detail::EnsureVideo()) return nullptr;
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  // The framebuffer format is fixed with the window; a display that cannot give
  // 24-bit depth and 8-bit stencil still gets a window with what it has.
  RequestFramebufferFormat(true);
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width, height, flags);
  if (!w) {
    // The second try drops all the requests at once instead of easing them one by one; if it fails
    // too, the caller gets null.
    RequestFramebufferFormat(false);
    w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, flags);
  }
  if (!w) return nullptr;
  auto* handle = new WindowObject;
  handle->window = w;
  handle->id = SDL_GetWindowID(w);
  detail::RegisterWindow(handle);
  return handle;
}

void ShowWindow(WindowHandle window) {
  if (Open(window)) SDL_ShowWindow(window->window);
}

void HideWindow(WindowHandle window) {
  if (Open(window)) SDL_HideWindow(window->window);
}

void MaximiseWindow(WindowHandle window) {
  if (!Open(window)) return;
  SDL_ShowWindow(window->window);
  // Placing it first makes it cover the work area also where no window manager
  // acts on the maximise request (a bare X server).
  Place(window->window, PrimaryBounds(true));
  SDL_MaximizeWindow(window->window);
}

void SetFullDisplay(WindowHandle window, bool on) {
  if (!Open(window)) return;
  SDL_Window* w = window->window;
  // Recorded from the request, so IsFullDisplay reports what was asked for, not what the window
  // manager did.
  window->fullDisplay = on;
  SDL_ShowWindow(w);
  if (on) {
    // A maximised window keeps its maximised size under most window managers.
    SDL_RestoreWindow(w);
    SDL_SetWindowBordered(w, SDL_FALSE);
    Place(w, PrimaryBounds(false));
    SDL_RaiseWindow(w);
  } else {
    SDL_SetWindowBordered(w, SDL_TRUE);
    // The window returns to the work area, not to whatever size it had before going full display.
    MaximiseWindow(window);
  }
}

bool IsFullDisplay(WindowHandle window) { return Open(window) && window->fullDisplay; }

void RequestClose(WindowHandle window) {
  if (Open(window)) detail::CloseWindow(window);
}

bool IsWindowClosed(WindowHandle window) { return !window || window->closed; }

void DestroyWindow(WindowHandle window) {
  if (!window) return;
  // Must come before the delete: the window list and the queued messages still hold this pointer.
  // There is no Open check, as a closed window has to be freed too.
  detail::UnregisterWindow(window);
  if (window->window) SDL_DestroyWindow(window->window);
  delete window;
}

Size WindowClientSize(WindowHandle window) {
  Size s;
  if (Open(window)) SDL_GetWindowSize(window->window, &s.width, &s.height);
  return s;
}

Size WindowOuterSize(WindowHandle window) {
  Size s = WindowClientSize(window);
  // A null or closed window ends here, before its SDL window is used below.
  if (s.width == 0 && s.height == 0) return s;
  int top = 0, left = 0, bottom = 0, right = 0;
  // Without a window manager there are no decorations and the query fails.
  if (SDL_GetWindowBordersSize(window->window, &top, &left, &bottom, &right) == 0) {
    // A client area of 800 by 600 with borders of 8 left, 8 right, 30 top and 8 bottom gives 816
    // by 638.
    s.width += left + right;
    s.height += top + bottom;
  }
  return s;
}

std::string WindowTitle(WindowHandle window) {
  // Unlike the size queries, this still answers for a closed window, whose SDL window lives on
  // until DestroyWindow.
  return window && window->window ? SDL_GetWindowTitle(window->window) : "";
}

bool IsWindowVisible(WindowHandle window) {
  return Open(window) && (SDL_GetWindowFlags(window->window) & SDL_WINDOW_SHOWN) &&
         !(SDL_GetWindowFlags(window->window) & SDL_WINDOW_HIDDEN);
}

Size PrimaryDisplaySize() {
  if (!detail::EnsureVideo()) return {};
  SDL_Rect r = PrimaryBounds(false);
  return {r.w, r.h};
}

}  // namespace Platform
