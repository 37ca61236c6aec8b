#pragma once
#include "EditorCommand.h"

namespace VorrelEditor {

class EditorManager;

// The edits of the selection that the shortcuts and the hierarchy's popup share. Each runs
// through the history, so it can be undone.

// The selected objects are gone from the scene: nothing stays selected or followed.
void ForgetSelection(EditorManager& editor);
// Hides the selection; nothing stays selected or followed.
void DeleteSelection(EditorManager& editor);
// Hides the selection and fills the clipboard with it; nothing stays selected or followed.
void CutSelection(EditorManager& editor);
void CopySelection(EditorManager& editor);
// The clipboard's clones, as live roots, become the selection; nothing is followed.
void PasteAsSelection(EditorManager& editor);
// Sibling copies of the selection become the selection; nothing is followed.
void DuplicateSelection(EditorManager& editor);

}  // namespace VorrelEditor
