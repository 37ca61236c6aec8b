#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace VorrelEngine {
class GameObject;
}

namespace VorrelEditor {

using ObjectList = std::vector<std::shared_ptr<VorrelEngine::GameObject>>;

// An undoable edit of scene objects. It names its objects by id and looks them up when it runs,
// so an object destroyed in between is skipped. Always owned through a shared pointer made for
// its concrete kind, hence no virtual destructor.
class EditorCommand {
public:
  virtual void Undo() {}
  virtual void Redo() {}
  // Objects the command made; callers make them the new selection.
  virtual ObjectList GetProducedObjects() { return {}; }

  std::vector<std::uint64_t> objectIds;

protected:
  EditorCommand() = default;
  ~EditorCommand() = default;
};

// The history, oldest first. The undo stack holds 21 after an execute and 20 after a redo.
extern std::vector<std::shared_ptr<EditorCommand>> undoStack;
extern std::vector<std::shared_ptr<EditorCommand>> redoStack;
// Deleted and cut objects, hidden; the oldest is destroyed past 50.
extern ObjectList deletedObjects;
// Hidden root clones made by cut and copy, the source of paste.
extern ObjectList clipboard;
// Live objects made by paste and duplicate; the oldest leaves the list past 50 but lives on.
extern ObjectList pastedObjects;
// Pasted or duplicated objects hidden by undo; the oldest is destroyed past 50.
extern ObjectList undonePastedObjects;

// Records the objects' ids in the command, pushes it and empties the redo stack; returns the
// objects the command made.
ObjectList ExecuteCommand(const std::shared_ptr<EditorCommand>& command, const ObjectList& objects);
void UndoCommand();
void RedoCommand();
// Empties both stacks and the pasted lists, destroys the held deleted and undone pasted
// objects; the clipboard stays.
void ClearCommandHistory();

void AddDeletedObject(const std::shared_ptr<VorrelEngine::GameObject>& object);
// Takes the object (compared by address) out of the deleted objects when it is there.
void RemoveDeletedObject(const std::shared_ptr<VorrelEngine::GameObject>& object);
void AddPastedObject(const std::shared_ptr<VorrelEngine::GameObject>& object);
void AddUndonePastedObject(const std::shared_ptr<VorrelEngine::GameObject>& object);
// Replaces the clipboard, destroying the clones it held: no command refers to them.
void ReplaceClipboard(ObjectList clones);

// While one lives, the deleted-objects bound drops only entries held before it began, so a
// single command hiding more than 50 objects never destroys what it has just hidden.
class DeletedObjectsBatch {
public:
  DeletedObjectsBatch();
  ~DeletedObjectsBatch();
  DeletedObjectsBatch(const DeletedObjectsBatch&) = delete;
  DeletedObjectsBatch& operator=(const DeletedObjectsBatch&) = delete;
};

// The live object of an id, or empty.
std::shared_ptr<VorrelEngine::GameObject> FindObject(std::uint64_t id);
// Inactive (its own flag; descendants follow) with the editor's deleted flags on its subtree.
void HideObject(VorrelEngine::GameObject& object);
// Active with flags 0 on its subtree.
void ShowObject(VorrelEngine::GameObject& object);

}  // namespace VorrelEditor
