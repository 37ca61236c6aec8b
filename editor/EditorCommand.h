#pragma once
#include <memory>
#include <vector>

namespace VorrelEngine {
class GameObject;
}

namespace VorrelEditor {

// Stands in for the editor's undo history until the editor commands land: only the list of
// objects that deleting and cutting hide, and the removal prefab merging asks for.
extern std::vector<std::shared_ptr<VorrelEngine::GameObject>> deletedObjects;

// Takes the object (compared by address) out of the deleted objects when it is there.
void RemoveDeletedObject(const std::shared_ptr<VorrelEngine::GameObject>& object);

}  // namespace VorrelEditor
