/*
 * Lets scripts toggle and query full screen through one window pointer, fetched on first use and
 * then kept.
 */
#include "vorrelengine/WindowApi.h"

#include <memory>

#include "vorrelengine/ScriptGlobal.h"
#include "window/Window.h"

namespace VorrelEngine {
namespace {

std::shared_ptr<Window> scriptWindow;

Window& ScriptWindow() {
  if (!scriptWindow) scriptWindow = Window::GetWindow();
  return *scriptWindow;
}

}  // namespace

void ToggleFullScreen() { ScriptWindow().ToggleFullScreen(); }

bool GetIsFullScreen() {
  // Called only to fetch the window; the answer comes from the process-wide flag, not from the
  // window's own style member.
  ScriptWindow();
  return IsFullScreen;
}

namespace {

const ScriptGlobal kWindowApi[] = {
    {"ToggleFullScreen", PublishFunction<&ToggleFullScreen>},
    {"GetIsFullScreen", PublishFunction<&GetIsFullScreen>},
};

}  // namespace

ScriptGlobalTable WindowApiGlobals() { return kWindowApi; }

}  // namespace VorrelEngine
