#pragma once
#include <memory>
#include <vector>

namespace VorrelEngine {
class GameObject;
}

namespace VorrelEditor {

// The inspector's "Components Popup": one closed collapsing header per category inside the child
// "Components Popup Limit" (180 x 256), a 156 x 20 button per component. A button adds its type
// to every object of `objects`, in order (an object that has it refuses), closes the popup, and
// for "RigidBody", "Button" and "Image" adds the companion the table names.
void DrawComponentMenu(const std::vector<std::shared_ptr<VorrelEngine::GameObject>>& objects);

}  // namespace VorrelEditor
