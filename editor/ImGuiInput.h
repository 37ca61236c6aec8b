#pragma once
#include <imgui.h>

#include <array>

namespace VorrelEditor {

// How the editor feeds Dear ImGui from the window's messages, in the window's argument
// conventions: virtual-key codes, state 2 for down and 3 for up, buttons 1 left and 2 right.
namespace ImGuiInput {

struct KeyMapping {
  ImGuiKey key;
  int virtualKey;
};
extern const std::array<KeyMapping, 21> KeyMap;

// The key map; the clipboard and the input method's text rectangle through the
// platform layer (ImGui's own defaults reach neither off Windows).
void SetUp(ImGuiIO& io, void* nativeWindow);
void SetKeyMap(ImGuiIO& io);

// Entry button - 1 of `mouseDown`; buttons outside 1 to 5 are ignored.
void MouseButton(std::array<bool, 5>& mouseDown, int button, int state);
void Wheel(ImGuiIO& io, float notches);
// The key's down state, then Ctrl, Shift and Alt from the keys 17, 16 and 18.
void Key(ImGuiIO& io, unsigned int virtualKey, int state);
// Characters 1 to 0xFFFF.
void Character(ImGuiIO& io, unsigned int character);

}  // namespace ImGuiInput
}  // namespace VorrelEditor
