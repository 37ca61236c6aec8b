#include <imgui.h>

#include "EditorCommand.h"
#include "EditorManager.h"
#include "PlayControls.h"
#include "SelectionEdits.h"
#include "input/InputManager.h"
#include "object/GameObject.h"
#include "platform/VirtualKeys.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

enum class Modifier { None, Control, Alt };

constexpr int F4 = Platform::VirtualKey::F1 + 3;
constexpr int F5 = Platform::VirtualKey::F1 + 4;
constexpr int F6 = Platform::VirtualKey::F1 + 5;
constexpr int F7 = Platform::VirtualKey::F1 + 6;

// A key pressed in this frame (down now, up at the poll before) with its modifier held, as
// ImGui's key handler last saw the modifiers; `when`, if given, must hold too.
struct Shortcut {
  int key;
  Modifier modifier;
  bool (*when)();
  void (*run)(EditorManager& editor);
};

// The pasted objects become the selection, placed beside the first selected object (at the root
// when nothing was selected), keeping their scene placement.
void PasteBesideSelection(EditorManager& editor) {
  std::shared_ptr<Transform> parent;
  if (!editor.selection.empty() && editor.selection.front()->GetTransform()) {
    parent = editor.selection.front()->GetTransform()->GetParent();
  }
  PasteAsSelection(editor);
  for (const auto& pasted : editor.selection) {
    if (const std::shared_ptr<Transform> transform = pasted->GetTransform()) transform->SetParent(parent, true);
  }
}

// Checked in this order; several may run in one frame.
const Shortcut Shortcuts[] = {
    {F4, Modifier::Alt, nullptr, [](EditorManager&) { SceneManager::GetSceneManager()->Quit(); }},
    {Platform::VirtualKey::Delete, Modifier::None, nullptr, DeleteSelection},
    {'Z', Modifier::Control, nullptr, [](EditorManager&) { UndoCommand(); }},
    {'Y', Modifier::Control, nullptr, [](EditorManager&) { RedoCommand(); }},
    {'X', Modifier::Control, nullptr, CutSelection},
    {'C', Modifier::Control, nullptr, CopySelection},
    {'V', Modifier::Control, nullptr, PasteBesideSelection},
    {'S', Modifier::Control, nullptr, [](EditorManager&) { openSaveConfirmation = true; }},
    {'N', Modifier::Control, nullptr, [](EditorManager&) { openNewConfirmation = true; }},
    {'D', Modifier::Control, nullptr, DuplicateSelection},
    {F5, Modifier::None, [] { return !editorPlaying; }, AskToPlay},
    {F5, Modifier::None, [] { return editorPlaying; }, StopPlaying},
    {F6, Modifier::None, [] { return editorPlaying; }, [](EditorManager&) { TogglePause(); }},
    {F7, Modifier::None, [] { return editorPlaying && editorPaused; }, [](EditorManager&) { StepPausedFrame(); }},
};

bool ModifierHeld(const ImGuiIO& io, Modifier modifier) {
  switch (modifier) {
    case Modifier::Control: return io.KeyCtrl;
    case Modifier::Alt: return io.KeyAlt;
    case Modifier::None: break;
  }
  return true;
}

}  // namespace

void EditorManager::RunShortcuts() {
  const std::shared_ptr<InputManager> input = InputManager::GetInputManager();
  const ImGuiIO& io = ImGui::GetIO();
  for (const Shortcut& shortcut : Shortcuts) {
    if (!ModifierHeld(io, shortcut.modifier)) continue;
    if (shortcut.when && !shortcut.when()) continue;
    if (input->IsKeyTriggered(static_cast<std::uint32_t>(shortcut.key))) shortcut.run(*this);
  }
}

}  // namespace VorrelEditor
