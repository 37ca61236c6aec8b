#pragma once
#include <string>

namespace Platform {

// The one kind of top-level window the engine opens. Handles stay valid until
// DestroyWindow; a closed window (close button or RequestClose) is hidden and
// answers size queries with 0, but keeps its drawable so the GL context on it
// survives until graphics has shut down.
struct WindowObject;
using WindowHandle = WindowObject*;

struct Size {
  int width = 0;
  int height = 0;
};

// Created hidden, resizable and able to carry an OpenGL context. Null when no
// display is available or the system refuses the window.
WindowHandle CreateWindow(const std::string& title, int width, int height);

void ShowWindow(WindowHandle window);
void HideWindow(WindowHandle window);

// Shows the window and spreads it over the primary display's work area.
void MaximiseWindow(WindowHandle window);

// On: a borderless window placed over the whole primary display. Off: bordered
// again and maximised. Both leave the window shown.
void SetFullDisplay(WindowHandle window, bool on);
bool IsFullDisplay(WindowHandle window);

// Asks the window to close, as its close button does: it is hidden at once and
// the pump delivers Close and then Destroy. Nothing is freed until DestroyWindow.
void RequestClose(WindowHandle window);
bool IsWindowClosed(WindowHandle window);

// Frees the window; the GL context on it must already be deleted. Null is fine.
void DestroyWindow(WindowHandle window);

// Outer rectangle (with decorations) and client area; 0 by 0 for a null or
// closed window.
Size WindowOuterSize(WindowHandle window);
Size WindowClientSize(WindowHandle window);

std::string WindowTitle(WindowHandle window);
bool IsWindowVisible(WindowHandle window);

// Size of the primary display in pixels; 0 by 0 when there is no display.
Size PrimaryDisplaySize();

}  // namespace Platform
