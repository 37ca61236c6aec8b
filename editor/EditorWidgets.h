#pragma once
#include <cstdint>
#include <string>

namespace VorrelEditor {

// Text and number fields the windows and the component inspectors share. All draw into the
// current ImGui window.

// A single-line field over `text`, through one 256-byte buffer shared by every such field. A text
// that fits is written back every frame, cut at its first zero byte; a longer one is shown cut
// and written back only in a frame in which it was edited, so looking at it never shortens it.
void InputTextString(const char* label, std::string& text);
// The same as a multi-line field, with a buffer of its own.
void InputTextMultilineString(const char* label, std::string& text);
// Three decimals, no step buttons, scientific notation accepted; true when the value changed.
bool InputFloat3Decimals(const char* label, float& value);
// Edits the low 32 bits as a signed int and writes the result back every frame, a negative one
// as 0.
void InputIntField(const char* label, std::uint64_t& value);

// The asset name a drag-and-drop payload of `type` carries, when one was dropped on the last
// item in this frame. False while nothing of that type is dropped.
bool AcceptDroppedName(const char* type, std::string& name);

}  // namespace VorrelEditor
