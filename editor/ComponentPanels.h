#pragma once

namespace VorrelEditor {

// Registers the inspector panel of every component class with the engine's panel table, and the
// frame alone for a class without a panel of its own. Calling it again registers the same.
void RegisterComponentPanels();

}  // namespace VorrelEditor
