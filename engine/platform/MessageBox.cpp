#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>

#include "platform/TestSeams.h"
#include "platform/detail/SdlState.h"

namespace Platform {
namespace {

MessageBoxSink& Sink() {
  static MessageBoxSink sink;
  return sink;
}

bool DisplayReachable() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Without a display SDL would try helper programs that may block or fail
  // slowly; standard error is the answer then.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

void ShowMessageBox(const std::string& text, const std::string& caption, WindowHandle owner) {
  if (Sink()) {
    Sink()(text, caption);
    return;
  }
  SDL_Window* parent = owner && !owner->closed ? owner->window : nullptr;
  if (DisplayReachable() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), parent) == 0)
    return;
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
}

void SetMessageBoxSink(MessageBoxSink sink) { Sink() = std::move(sink); }

}  // namespace Platform
