/*
 * Turns window messages into the state Dear ImGui reads from its ImGuiIO. SetUp installs the
 * clipboard and text-input callbacks and the key table; after that each message is written into
 * the IO object or, for mouse buttons, into the caller's array. The modifier flags are worked out
 * from the key array and not tracked separately.
 */
#include "ImGuiInput.h"

#include <string>

#include "platform/Clipboard.h"
#include "platform/TextInput.h"
#include "platform/VirtualKeys.h"
#include "window/Window.h"

namespace VorrelEditor {
namespace ImGuiInput {

namespace VK = Platform::VirtualKey;

const std::array<KeyMapping, 21> KeyMap = {{
    {ImGuiKey_Tab, VK::Tab},
    {ImGuiKey_LeftArrow, VK::Left},
    {ImGuiKey_RightArrow, VK::Right},
    {ImGuiKey_UpArrow, VK::Up},
    {ImGuiKey_DownArrow, VK::Down},
    {ImGuiKey_PageUp, VK::PageUp},
    {ImGuiKey_PageDown, VK::PageDown},
    {ImGuiKey_Home, VK::Home},
    {ImGuiKey_End, VK::End},
    {ImGuiKey_Insert, VK::Insert},
    {ImGuiKey_Delete, VK::Delete},
    {ImGuiKey_Backspace, VK::Backspace},
    {ImGuiKey_Space, VK::Space},
    {ImGuiKey_Enter, VK::Enter},
    {ImGuiKey_Escape, VK::Escape},
    {ImGuiKey_A, 'A'},
    {ImGuiKey_C, 'C'},
    {ImGuiKey_V, 'V'},
    {ImGuiKey_X, 'X'},
    {ImGuiKey_Y, 'Y'},
    {ImGuiKey_Z, 'Z'},
}};

namespace {

// Taken from ImGui's own array, so the bounds test in Key follows its size.
constexpr int KeysDownCount = static_cast<int>(sizeof(ImGuiIO::KeysDown) / sizeof(ImGuiIO::KeysDown[0]));

const char* ClipboardText(void*) {
  // ImGui reads the text before the next call, so one buffer serves.
  static std::string text;
  // Static storage keeps the returned pointer valid after the function ends; a local string would
  // be gone by then.
  text = Platform::GetClipboardText();
  return text.c_str();
}

void SetClipboardText(void*, const char* text) { Platform::SetClipboardText(text ? text : ""); }

void SetTextRectangle(int x, int y) {
  // GetFontSize needs a current ImGui context; without one the rectangle gets height 0.
  const int lineHeight = ImGui::GetCurrentContext() ? static_cast<int>(ImGui::GetFontSize()) : 0;
  Platform::SetTextInputRect(x, y, 1, lineHeight);
}

bool IsDown(const ImGuiIO& io, int virtualKey) { return io.KeysDown[virtualKey]; }

}  // namespace

void SetUp(ImGuiIO& io, void* nativeWindow) {
  io.ImeWindowHandle = nativeWindow;
  io.GetClipboardTextFn = ClipboardText;
  io.SetClipboardTextFn = SetClipboardText;
  io.ClipboardUserData = nullptr;
  io.ImeSetInputScreenPosFn = SetTextRectangle;
  SetKeyMap(io);
}

void SetKeyMap(ImGuiIO& io) {
  for (const KeyMapping& mapping : KeyMap) io.KeyMap[mapping.key] = mapping.virtualKey;
}

void MouseButton(std::array<bool, 5>& mouseDown, int button, int state) {
  if (button < 1 || button > static_cast<int>(mouseDown.size())) return;
  mouseDown[static_cast<std::size_t>(button - 1)] = state == VorrelEngine::WindowActionPressed;
}

// Adds instead of assigning, so two messages of 1 before the same frame scroll by 2.
void Wheel(ImGuiIO& io, float notches) { io.MouseWheel += notches; }

void Key(ImGuiIO& io, unsigned int virtualKey, int state) {
  // Codes past the end of KeysDown are not stored, but the modifiers below are still refreshed.
  if (virtualKey < static_cast<unsigned int>(KeysDownCount)) {
    io.KeysDown[virtualKey] = state == VorrelEngine::WindowActionPressed;
  }
  // Read after the write above, so pressing Ctrl itself sets KeyCtrl in the same call.
  io.KeyCtrl = IsDown(io, VK::Control);
  io.KeyShift = IsDown(io, VK::Shift);
  io.KeyAlt = IsDown(io, VK::Alt);
}

void Character(ImGuiIO& io, unsigned int character) {
  if (character >= 1 && character <= 0xFFFF) io.AddInputCharacter(character);
}

}  // namespace ImGuiInput
}  // namespace VorrelEditor
