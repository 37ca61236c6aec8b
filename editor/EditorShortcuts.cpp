#include <imgui.h>

#include "EditorManager.h"
#include "input/InputManager.h"
#include "platform/VirtualKeys.h"
#include "scene/SceneManager.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

enum class Modifier { None, Control, Alt };

constexpr int F4 = Platform::VirtualKey::F1 + 3;

// A key pressed in this frame (down now, up at the poll before) with its modifier held, as
// ImGui's key handler last saw the modifiers; `when`, if given, must hold too.
struct Shortcut {
  int key;
  Modifier modifier;
  bool (*when)();
  void (*run)(EditorManager& editor);
};

// Checked in this order; several may run in one frame.
const Shortcut Shortcuts[] = {
    {F4, Modifier::Alt, nullptr, [](EditorManager&) { SceneManager::GetSceneManager()->Quit(); }},
    {'S', Modifier::Control, nullptr, [](EditorManager&) { openSaveConfirmation = true; }},
    {'N', Modifier::Control, nullptr, [](EditorManager&) { openNewConfirmation = true; }},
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
