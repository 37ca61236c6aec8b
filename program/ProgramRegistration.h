#pragma once

namespace Kethra {

// Hands the engine, from above, what it makes or calls of the game and the editor: the game's
// entries of the component factory's table and the editor's hooks. Called before start-up, and
// before anything asks the factory for a component.
void RegisterWithEngine();

}  // namespace Kethra
