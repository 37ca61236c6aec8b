#include "platform/Cursor.h"

#include "platform/detail/SdlState.h"

namespace Platform {
namespace {
int displayCount = 0;
}

bool CursorClientPosition(WindowHandle window, int& x, int& y) {
  if (!window || window->closed || !SDL_WasInit(SDL_INIT_VIDEO)) return false;
  int gx = 0, gy = 0, wx = 0, wy = 0;
  // The global query asks the display server, so it is right outside the window
  // too, where SDL's own mouse state stops following.
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(window->window, &wx, &wy);
  x = gx - wx;
  y = gy - wy;
  return true;
}

int ShowCursor(bool show) {
  displayCount += show ? 1 : -1;
  detail::ApplyCursorVisibility();
  return displayCount;
}

bool IsCursorShown() { return displayCount >= 0; }

namespace detail {
void ApplyCursorVisibility() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}
}  // namespace detail

}  // namespace Platform
