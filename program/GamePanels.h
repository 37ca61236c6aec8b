#pragma once

namespace Kethra {

// The inspector panels of the game's own components, drawn with the editor's panel frame.
void RegisterGamePanels();

}  // namespace Kethra
