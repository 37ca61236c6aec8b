#pragma once
#include <string>

namespace Platform {

// The system clipboard as UTF-8 text; empty when it holds no text or there is
// no display.
std::string GetClipboardText();
bool SetClipboardText(const std::string& text);

}  // namespace Platform
