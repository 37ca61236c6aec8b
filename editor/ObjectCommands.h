#pragma once
#include "EditorCommand.h"

namespace VorrelEngine {
class Transform;
}

namespace VorrelEditor {

// Hides the objects and their subtrees instead of destroying them; the descendants' ids are
// recorded here, the selected objects' own by ExecuteCommand. A prefab's template is passed
// over: restoring would turn it into a live scene object.
class DeleteCommand : public EditorCommand {
public:
  explicit DeleteCommand(const ObjectList& objects);
  void Undo() override;
  void Redo() override;

protected:
  DeleteCommand() = default;
  void HideChildren(const VorrelEngine::Transform& transform);
};

// Hides the sources as a delete does and fills the clipboard with hidden root clones of them.
class CutCommand : public DeleteCommand {
public:
  explicit CutCommand(const ObjectList& objects);
};

// Fills the clipboard; it records nothing, yet takes a place in the history.
class CopyCommand : public EditorCommand {
public:
  explicit CopyCommand(const ObjectList& objects);
};

// Shared by paste and duplicate: their objects leave through undo and come back through redo.
class ProducingCommand : public EditorCommand {
public:
  void Undo() override;
  void Redo() override;
  ObjectList GetProducedObjects() override;

protected:
  ProducingCommand() = default;
  void Produce(const std::shared_ptr<VorrelEngine::GameObject>& source);
};

// Live root clones of the clipboard, which keeps its content for the next paste.
class PasteCommand : public ProducingCommand {
public:
  PasteCommand();
};

// Live sibling clones of the objects, subtrees included.
class DuplicateCommand : public ProducingCommand {
public:
  explicit DuplicateCommand(const ObjectList& objects);
};

}  // namespace VorrelEditor
