#include "EditorCommand.h"

#include <algorithm>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"

namespace VorrelEditor {

using namespace VorrelEngine;

std::vector<std::shared_ptr<EditorCommand>> undoStack;
std::vector<std::shared_ptr<EditorCommand>> redoStack;
ObjectList deletedObjects;
ObjectList clipboard;
ObjectList pastedObjects;
ObjectList undonePastedObjects;

namespace {

constexpr std::size_t HeldObjectsBound = 50;
constexpr std::size_t RedoBound = 20;
constexpr std::size_t UndoBoundAfterExecute = 21;

bool batchOpen = false;
// Entries appended to deletedObjects since the open batch began.
std::size_t addedInBatch = 0;

void DestroyObject(const std::shared_ptr<GameObject>& object) {
  GameObjectManager::GetGameObjectManager()->Destroy(object);
}

void DropOldest(ObjectList& list, bool destroy) {
  std::shared_ptr<GameObject> oldest = list.front();
  list.erase(list.begin());
  if (destroy) DestroyObject(oldest);
}

void Remove(ObjectList& list, const std::shared_ptr<GameObject>& object) {
  auto found = std::find(list.begin(), list.end(), object);
  if (found != list.end()) list.erase(found);
}

}  // namespace

ObjectList ExecuteCommand(const std::shared_ptr<EditorCommand>& command, const ObjectList& objects) {
  for (const auto& object : objects) command->objectIds.push_back(object->GetObjectID());
  if (undoStack.size() >= UndoBoundAfterExecute) undoStack.erase(undoStack.begin());
  undoStack.push_back(command);
  redoStack.clear();
  return command->GetProducedObjects();
}

void UndoCommand() {
  if (undoStack.empty()) return;
  std::shared_ptr<EditorCommand> command = undoStack.back();
  command->Undo();
  undoStack.pop_back();
  if (redoStack.size() >= RedoBound) redoStack.erase(redoStack.begin());
  redoStack.push_back(command);
}

void RedoCommand() {
  if (redoStack.empty()) return;
  std::shared_ptr<EditorCommand> command = redoStack.back();
  command->Redo();
  redoStack.pop_back();
  if (undoStack.size() >= RedoBound) undoStack.erase(undoStack.begin());
  undoStack.push_back(command);
}

void ClearCommandHistory() {
  redoStack.clear();
  undoStack.clear();
  for (const auto& object : deletedObjects) DestroyObject(object);
  deletedObjects.clear();
  pastedObjects.clear();
  // Hidden by an undo that can no longer be redone: nothing will show them again.
  for (const auto& object : undonePastedObjects) DestroyObject(object);
  undonePastedObjects.clear();
}

void AddDeletedObject(const std::shared_ptr<GameObject>& object) {
  const std::size_t protectedEntries = batchOpen ? addedInBatch : 0;
  while (deletedObjects.size() >= HeldObjectsBound && deletedObjects.size() > protectedEntries) {
    DropOldest(deletedObjects, true);
  }
  deletedObjects.push_back(object);
  if (batchOpen) ++addedInBatch;
}

void RemoveDeletedObject(const std::shared_ptr<GameObject>& object) {
  auto found = std::find(deletedObjects.begin(), deletedObjects.end(), object);
  if (found == deletedObjects.end()) return;
  // An entry of the open batch leaving keeps the count of protected entries right.
  if (batchOpen && static_cast<std::size_t>(deletedObjects.end() - found) <= addedInBatch) --addedInBatch;
  deletedObjects.erase(found);
}

void AddPastedObject(const std::shared_ptr<GameObject>& object) {
  if (pastedObjects.size() >= HeldObjectsBound) DropOldest(pastedObjects, false);
  pastedObjects.push_back(object);
}

void AddUndonePastedObject(const std::shared_ptr<GameObject>& object) {
  if (undonePastedObjects.size() >= HeldObjectsBound) DropOldest(undonePastedObjects, true);
  undonePastedObjects.push_back(object);
}

void ReplaceClipboard(ObjectList clones) {
  for (const auto& old : clipboard) DestroyObject(old);
  clipboard = std::move(clones);
}

DeletedObjectsBatch::DeletedObjectsBatch() {
  batchOpen = true;
  addedInBatch = 0;
}

DeletedObjectsBatch::~DeletedObjectsBatch() {
  batchOpen = false;
  addedInBatch = 0;
}

std::shared_ptr<GameObject> FindObject(std::uint64_t id) {
  return GameObjectManager::GetGameObjectManager()->GetGameObjectByID(id);
}

void HideObject(GameObject& object) {
  object.SetActive(false, false);
  object.SetHideFlags(EditorDeleted);
}

void ShowObject(GameObject& object) {
  object.SetActive(true, false);
  object.SetHideFlags(HideFlags(0));
}

}  // namespace VorrelEditor
