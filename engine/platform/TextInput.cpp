/*
 * Passes the text cursor's rectangle to SDL, and does nothing before video is up.
 */
#include "platform/TextInput.h"

#include "platform/detail/SdlState.h"

namespace Platform {

void SetTextInputRect(int x, int y, int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Rect r{x, y, width, height};
  SDL_SetTextInputRect(&r);
}

}  // namespace Platform
