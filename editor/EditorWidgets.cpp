/*
 * Draws the shared text and number fields by giving ImGui a plain buffer or number to edit and
 * copying the result back to the caller's value. The two text fields differ only in their buffer
 * and the ImGui call they pass to EditThroughBuffer.
 */
#include "EditorWidgets.h"

#include <imgui.h>

#include <cstring>

namespace VorrelEditor {

namespace {

constexpr std::size_t TextBufferSize = 256;

template <typename Input>
void EditThroughBuffer(char (&buffer)[TextBufferSize], std::string& text, Input input) {
  // The longest text that fits is 255 bytes plus the terminator. One of 300 bytes is shown as its
  // first 255 and is replaced by the buffer once edited.
  const bool fits = text.size() < TextBufferSize;
  const std::size_t copied = fits ? text.size() : TextBufferSize - 1;
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  const bool edited = input(buffer);
  if (fits || edited) text.assign(buffer, std::strlen(buffer));
}

}  // namespace

void InputTextString(const char* label, std::string& text) {
  static char buffer[TextBufferSize];
  EditThroughBuffer(buffer, text, [label](char* data) { return ImGui::InputText(label, data, TextBufferSize); });
}

void InputTextMultilineString(const char* label, std::string& text) {
  static char buffer[TextBufferSize];
  EditThroughBuffer(buffer, text,
                    [label](char* data) { return ImGui::InputTextMultiline(label, data, TextBufferSize); });
}

bool InputFloat3Decimals(const char* label, float& value) {
  return ImGui::InputFloat(label, &value, 0.0f, 0.0f, "%.3f", ImGuiInputTextFlags_CharsScientific);
}

void InputIntField(const char* label, std::uint64_t& value) {
  // The upper half is dropped: 0x100000005 is shown as 5 and written back as 5.
  int low = static_cast<int>(static_cast<std::uint32_t>(value));
  ImGui::InputInt(label, &low, 1, 100);
  value = low < 0 ? 0 : static_cast<std::uint64_t>(low);
}

bool AcceptDroppedName(const char* type, std::string& name) {
  const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(type);
  // On false `name` keeps its old value.
  if (!payload || !payload->Data || payload->DataSize <= 0) return false;
  // The sender's terminator is not trusted: the name ends at the first zero or the data's end.
  const char* data = static_cast<const char*>(payload->Data);
  name.assign(data, strnlen(data, static_cast<std::size_t>(payload->DataSize)));
  return true;
}

}  // namespace VorrelEditor
