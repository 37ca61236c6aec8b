#pragma once

namespace VorrelEngine {

struct ScriptGlobalTable;

// The window's full-screen switch for scripts. Each takes the window from its accessor on its
// first call; no start-up or holder is needed.

// Between the bordered window and a borderless one covering the screen.
void ToggleFullScreen();
// The process-wide flag: true from creation and after start-up's switch, then following each
// toggle.
bool GetIsFullScreen();

// "ToggleFullScreen" and "GetIsFullScreen"; the registration publishes them itself.
ScriptGlobalTable WindowApiGlobals();

}  // namespace VorrelEngine
