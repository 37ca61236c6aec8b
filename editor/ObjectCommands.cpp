/*
 * Carries out the delete, cut, copy, paste and duplicate edits by hiding, showing and cloning
 * objects. The public constructors do their edit at once; Undo and Redo then work from objectIds,
 * looking each id up again with FindObject and passing over those it does not resolve. Deleted
 * sources and pasted clones sit in shared lists, and an object changes list together with its
 * visibility. Cut and copy hand hidden clones to the clipboard, and PasteCommand clones those
 * again.
 */
#include "ObjectCommands.h"

#include <algorithm>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "transform/Transform.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

bool IsTemplate(const GameObject& object) { return object.GetHideFlags() == PrefabTemplate; }

// Matching by id keeps an object that is already held from being hidden and recorded a second
// time, as when a parent and its child are both selected.
bool HeldAsDeleted(std::uint64_t id) {
  return std::any_of(deletedObjects.begin(), deletedObjects.end(),
                     [id](const std::shared_ptr<GameObject>& held) { return held->GetObjectID() == id; });
}

void Hide(const std::shared_ptr<GameObject>& object) {
  HideObject(*object);
  AddDeletedObject(object);
}

// A hidden clone detached to the root, for the clipboard.
std::shared_ptr<GameObject> HiddenRootClone(const std::shared_ptr<GameObject>& source) {
  std::shared_ptr<GameObject> clone = GameObjectManager::GetGameObjectManager()->Instantiate(source);
  if (!clone) return nullptr;
  // Detached, so the clipboard's clone does not hang under the parent of its source.
  if (const std::shared_ptr<Transform> transform = clone->GetTransform()) transform->SetParent(nullptr, true);
  HideObject(*clone);
  return clone;
}

// Takes out the first match; an object that is not in the list changes nothing.
void Remove(ObjectList& list, const std::shared_ptr<GameObject>& object) {
  auto found = std::find(list.begin(), list.end(), object);
  if (found != list.end()) list.erase(found);
}

}  // namespace

DeleteCommand::DeleteCommand(const ObjectList& objects) {
  DeletedObjectsBatch batch;
  for (const auto& object : objects) {
    if (!object || IsTemplate(*object) || HeldAsDeleted(object->GetObjectID())) continue;
    Hide(object);
    if (const std::shared_ptr<Transform> transform = object->GetTransform()) HideChildren(*transform);
  }
}

void DeleteCommand::HideChildren(const Transform& transform) {
  for (const auto& child : transform.GetChildren()) {
    const std::shared_ptr<GameObject> object = child->GetGameObject();
    // Passing over a child also ends the descent there: its own children are not visited.
    if (!object || IsTemplate(*object) || HeldAsDeleted(object->GetObjectID())) continue;
    objectIds.push_back(object->GetObjectID());
    Hide(object);
    HideChildren(*child);
  }
}

void DeleteCommand::Undo() {
  for (std::uint64_t id : objectIds) {
    const std::shared_ptr<GameObject> object = FindObject(id);
    if (!object || IsTemplate(*object)) continue;
    RemoveDeletedObject(object);
    ShowObject(*object);
  }
}

void DeleteCommand::Redo() {
  DeletedObjectsBatch batch;
  for (std::uint64_t id : objectIds) {
    const std::shared_ptr<GameObject> object = FindObject(id);
    if (!object || IsTemplate(*object)) continue;
    AddDeletedObject(object);
    HideObject(*object);
  }
}

CutCommand::CutCommand(const ObjectList& objects) {
  DeletedObjectsBatch batch;
  ObjectList clones;
  for (const auto& object : objects) {
    if (!object || IsTemplate(*object)) continue;
    std::shared_ptr<GameObject> clone = HiddenRootClone(object);
    // Hidden even when cloning failed; the clipboard then simply lacks that object.
    HideObject(*object);
    if (clone) clones.push_back(clone);
    AddDeletedObject(object);
  }
  ReplaceClipboard(std::move(clones));
}

CopyCommand::CopyCommand(const ObjectList& objects) {
  ObjectList clones;
  for (const auto& object : objects) {
    // Templates are not filtered out here, since the source itself is not hidden.
    if (std::shared_ptr<GameObject> clone = object ? HiddenRootClone(object) : nullptr) clones.push_back(clone);
  }
  ReplaceClipboard(std::move(clones));
}

void ProducingCommand::Produce(const std::shared_ptr<GameObject>& source) {
  std::shared_ptr<GameObject> clone = GameObjectManager::GetGameObjectManager()->Instantiate(source);
  if (!clone) return;
  objectIds.push_back(clone->GetObjectID());
  // Clipboard sources are hidden, so the clone is shown explicitly.
  ShowObject(*clone);
  AddPastedObject(clone);
}

void ProducingCommand::Undo() {
  for (std::uint64_t id : objectIds) {
    const std::shared_ptr<GameObject> object = FindObject(id);
    if (!object) continue;
    // Moved to the undone list rather than destroyed, so Redo can find the same object by its id
    // and show it again.
    Remove(pastedObjects, object);
    AddUndonePastedObject(object);
    HideObject(*object);
  }
}

void ProducingCommand::Redo() {
  for (std::uint64_t id : objectIds) {
    const std::shared_ptr<GameObject> object = FindObject(id);
    if (!object) continue;
    Remove(undonePastedObjects, object);
    AddPastedObject(object);
    ShowObject(*object);
  }
}

ObjectList ProducingCommand::GetProducedObjects() {
  ObjectList produced;
  for (std::uint64_t id : objectIds) {
    if (std::shared_ptr<GameObject> object = FindObject(id)) produced.push_back(object);
  }
  return produced;
}

PasteCommand::PasteCommand() {
  // Loops over a copy, so a change to the clipboard during Produce cannot invalidate the
  // iteration.
  const ObjectList sources = clipboard;
  for (const auto& source : sources) Produce(source);
}

DuplicateCommand::DuplicateCommand(const ObjectList& objects) {
  for (const auto& object : objects) {
    if (object) Produce(object);
  }
}

}  // namespace VorrelEditor
