#pragma once

namespace Platform {

// Where the input-method candidate window should appear: the text cursor's
// rectangle in client coordinates of the focused window.
void SetTextInputRect(int x, int y, int width, int height);

}  // namespace Platform
