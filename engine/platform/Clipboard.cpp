/*
 * Exchanges clipboard text with SDL, giving up when video cannot be started.
 */
#include "platform/Clipboard.h"

#include "platform/detail/SdlState.h"

namespace Platform {

std::string GetClipboardText() {
  if (!detail::EnsureVideo()) return {};
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL allocated the text, so it is copied before being freed.
  SDL_free(text);
  return result;
}

bool SetClipboardText(const std::string& text) {
  return detail::EnsureVideo() && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace Platform
