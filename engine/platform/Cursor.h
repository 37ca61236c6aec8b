#pragma once
#include "platform/Window.h"

namespace Platform {

// Cursor position relative to the window's client area, also when the cursor is
// outside it (then negative or beyond the client size). False when there is no
// open window or no display to ask.
bool CursorClientPosition(WindowHandle window, int& x, int& y);

// A display counter: the cursor shows while it is 0 or more. Each call moves it
// by one (up for true) and returns the new count, so two hides need two shows.
int ShowCursor(bool show);
bool IsCursorShown();

}  // namespace Platform
