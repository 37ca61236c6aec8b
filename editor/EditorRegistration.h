#pragma once

namespace VorrelEditor {

// Installs what the engine calls of the editor: the prefab merge's hook that takes a kept
// instance child out of the deleted objects. Calling it again installs the same again.
void RegisterWithEngine();

}  // namespace VorrelEditor
