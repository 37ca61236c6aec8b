/*
 * Runs the selection edits as history commands, then brings the editor's selection and follow
 * target in line with what the command leaves.
 */
#include "SelectionEdits.h"

#include <memory>

#include "EditorManager.h"
#include "ObjectCommands.h"

namespace VorrelEditor {

void ForgetSelection(EditorManager& editor) {
  editor.SelectObject(nullptr);
  editor.followTarget.reset();
  editor.selection.clear();
}

void DeleteSelection(EditorManager& editor) {
  // A copy, because ForgetSelection empties the editor's own list once the command has run.
  const ObjectList selected = editor.selection;
  ExecuteCommand(std::make_shared<DeleteCommand>(selected), selected);
  ForgetSelection(editor);
}

void CutSelection(EditorManager& editor) {
  const ObjectList selected = editor.selection;
  ExecuteCommand(std::make_shared<CutCommand>(selected), selected);
  ForgetSelection(editor);
}

void CopySelection(EditorManager& editor) { ExecuteCommand(std::make_shared<CopyCommand>(editor.selection), {}); }

void PasteAsSelection(EditorManager& editor) {
  editor.followTarget.reset();
  editor.selection.clear();
  editor.selection = ExecuteCommand(std::make_shared<PasteCommand>(), {});
}

// The old selection is the command's input, so unlike in a paste it is not cleared first; the
// returned copies replace it.
void DuplicateSelection(EditorManager& editor) {
  editor.followTarget.reset();
  editor.selection = ExecuteCommand(std::make_shared<DuplicateCommand>(editor.selection), {});
}

}  // namespace VorrelEditor
