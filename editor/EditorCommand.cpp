#include "EditorCommand.h"

#include <algorithm>

namespace VorrelEditor {

std::vector<std::shared_ptr<VorrelEngine::GameObject>> deletedObjects;

void RemoveDeletedObject(const std::shared_ptr<VorrelEngine::GameObject>& object) {
  auto found = std::find(deletedObjects.begin(), deletedObjects.end(), object);
  if (found != deletedObjects.end()) deletedObjects.erase(found);
}

}  // namespace VorrelEditor
