#pragma once

namespace VorrelEditor {

// Starts the editor over a started engine: fills the graphics manager's editor slot, links the
// program window, takes PixelsPerUnit as the view scale, shows the cursor and initialises; the
// answer is Initialise's. Start-up has already asked for Play, so the editor's play state
// starts as the toolbar's play would leave it, in the game view.
bool StartEditor();

}  // namespace VorrelEditor
