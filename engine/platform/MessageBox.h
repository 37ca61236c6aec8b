#pragma once
#include <string>

#include "platform/Window.h"

namespace Platform {

// A modal box with an OK button; returns once it is dismissed. When no display
// can show it, the caption and text go to standard error instead.
void ShowMessageBox(const std::string& text, const std::string& caption, WindowHandle owner = nullptr);

}  // namespace Platform
