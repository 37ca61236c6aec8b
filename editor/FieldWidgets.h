#pragma once

namespace VorrelEditor {

// Installs the editor's widget for every field kind the engine's field models draw: check box,
// integer and float fields, vectors, colours, text, the enumerations' combo boxes over their
// display names, the asset pickers and the layer-mask field. Calling it again installs the same.
void RegisterFieldWidgets();

// The combo box of an enumeration, over a copy of the value that is written back when an item is
// picked; each field shows its own value.
template <typename E, const char* const* Names, int Count>
void DrawEnumCombo(const char* label, E& value);

}  // namespace VorrelEditor

#include <imgui.h>

namespace VorrelEditor {

template <typename E, const char* const* Names, int Count>
void DrawEnumCombo(const char* label, E& value) {
  int current = static_cast<int>(value);
  if (ImGui::Combo(label, &current, Names, Count)) value = static_cast<E>(current);
}

}  // namespace VorrelEditor
