#pragma once

namespace VorrelEngine {

// Set by the main loop right before each "Update" broadcast made while playing. The first
// game component updated in that frame that scales with the number of controllers (the wind
// zone) recounts them and clears it, so the count is taken at most once a frame.
extern bool refreshControllerBonus;

}  // namespace VorrelEngine
