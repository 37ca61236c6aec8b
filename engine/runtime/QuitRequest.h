#pragma once

namespace VorrelEngine {

// The request that ends the frame loop. Closing the window makes it; the frame loop takes it up
// at the start of the next frame. The scene manager's Quit state takes this role over once it
// exists, so both keep to these two calls.
void RequestQuit();
// True once after each request: the flag is cleared as it is taken.
bool TakeQuitRequest();

}  // namespace VorrelEngine
