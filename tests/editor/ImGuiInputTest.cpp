/*
 * Feeds keys, mouse buttons, wheel steps, characters and clipboard text to the editor's ImGui
 * binding and reads back the ImGuiIO fields it wrote. No test begins an ImGui frame, so input that
 * NewFrame or EndFrame would consume, such as the wheel sum and the character queue, is still
 * there to compare. Two tests reach beyond the context: one sends a message through the engine's
 * window procedure, the other uses the platform clipboard.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ImGuiInput.h"
#include "platform/Clipboard.h"
#include "platform/MessagePump.h"
#include "window/Window.h"

namespace {

namespace ImGuiInput = VorrelEditor::ImGuiInput;
using VorrelEngine::WindowActionPressed;
using VorrelEngine::WindowActionReleased;

// A context of the test's own, without GL: the binding only writes ImGui's input state.
class ImGuiInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
  }
  void TearDown() override {
    // The focus test stores a lambda here that captures its fixture. The handler is global and
    // outlives the fixture, so a later window message would call into a destroyed object if it
    // stayed set.
    VorrelEngine::WindowKeyHandler = nullptr;
    ImGui::DestroyContext(context);
  }
  ImGuiIO& io() { return ImGui::GetIO(); }

  ImGuiContext* context = nullptr;
};

TEST_F(ImGuiInputTest, TheKeyMapPointsImGuiKeysAtVirtualKeys) {
  ImGuiInput::SetKeyMap(io());
  const std::vector<std::pair<ImGuiKey, int>> expected = {
      {ImGuiKey_Tab, 9},       {ImGuiKey_LeftArrow, 37}, {ImGuiKey_RightArrow, 39}, {ImGuiKey_UpArrow, 38},
      {ImGuiKey_DownArrow, 40}, {ImGuiKey_PageUp, 33},   {ImGuiKey_PageDown, 34},   {ImGuiKey_Home, 36},
      {ImGuiKey_End, 35},      {ImGuiKey_Insert, 45},    {ImGuiKey_Delete, 46},     {ImGuiKey_Backspace, 8},
      {ImGuiKey_Space, 32},    {ImGuiKey_Enter, 13},     {ImGuiKey_Escape, 27},     {ImGuiKey_A, 65},
      {ImGuiKey_C, 67},        {ImGuiKey_V, 86},         {ImGuiKey_X, 88},          {ImGuiKey_Y, 89},
      {ImGuiKey_Z, 90},
  };
  // The loop below only looks up the keys listed here; comparing sizes also catches an entry added
  // to the binding's map alone.
  ASSERT_EQ(ImGuiInput::KeyMap.size(), expected.size());
  for (const auto& [key, virtualKey] : expected) EXPECT_EQ(io().KeyMap[key], virtualKey) << "ImGui key " << key;
  EXPECT_EQ(io().KeyMap[ImGuiKey_KeyPadEnter], -1) << "keys outside the map stay unmapped";
}

TEST_F(ImGuiInputTest, KeysSetTheirStateAndTheModifiersFollowControlShiftAndAlt) {
  struct Step {
    unsigned int key;
    int state;
    bool down;
    const char* modifiers;  // Ctrl, Shift, Alt
  };
  // The steps build on each other: 17, 16 and 18 pressed in turn give "CSA", then releasing 17
  // gives "-SA", which the release of 'S' must not change.
  const Step steps[] = {
      {'S', WindowActionPressed, true, "---"},   {17, WindowActionPressed, true, "C--"},
      {16, WindowActionPressed, true, "CS-"},    {18, WindowActionPressed, true, "CSA"},
      {17, WindowActionReleased, false, "-SA"},  {'S', WindowActionReleased, false, "-SA"},
      {600, WindowActionPressed, false, "-SA"},  // beyond ImGui's key table: modifiers only
  };
  for (const Step& step : steps) {
    ImGuiInput::Key(io(), step.key, step.state);
    // KeysDown has 512 entries, so key 600 must not be looked up; its `down` value is never
    // compared.
    if (step.key < 512) EXPECT_EQ(io().KeysDown[step.key], step.down) << step.key;
    const std::string modifiers = {io().KeyCtrl ? 'C' : '-', io().KeyShift ? 'S' : '-', io().KeyAlt ? 'A' : '-'};
    EXPECT_EQ(modifiers, step.modifiers) << "after key " << step.key;
  }
}

TEST_F(ImGuiInputTest, LosingFocusReleasesControlShiftAndAlt) {
  VorrelEngine::WindowKeyHandler = [this](unsigned int key, int state) { ImGuiInput::Key(io(), key, state); };
  // These presses go straight to the binding, so the window procedure has to send the releases
  // without having seen the keys go down.
  for (unsigned int key : {16u, 17u, 18u}) ImGuiInput::Key(io(), key, WindowActionPressed);
  Platform::WindowMessage focusLost;
  focusLost.kind = Platform::MessageKind::Activate;
  focusLost.active = false;
  VorrelEngine::Window::WindowProc(focusLost);
  EXPECT_FALSE(io().KeyCtrl);
  EXPECT_FALSE(io().KeyShift);
  EXPECT_FALSE(io().KeyAlt);
  EXPECT_FALSE(io().KeysDown[17]);
}

TEST_F(ImGuiInputTest, MouseButtonsFillTheirEntryAndOthersAreIgnored) {
  std::array<bool, 5> mouseDown{};
  ImGuiInput::MouseButton(mouseDown, 1, WindowActionPressed);
  EXPECT_EQ(mouseDown, (std::array<bool, 5>{true, false, false, false, false}));
  ImGuiInput::MouseButton(mouseDown, 2, WindowActionPressed);
  ImGuiInput::MouseButton(mouseDown, 2, WindowActionReleased);
  EXPECT_EQ(mouseDown, (std::array<bool, 5>{true, false, false, false, false}));
  // Buttons count from 1 and fill entry button - 1, so 0 and 6 lie just outside the five entries
  // and must change nothing.
  ImGuiInput::MouseButton(mouseDown, 0, WindowActionPressed);
  ImGuiInput::MouseButton(mouseDown, 6, WindowActionPressed);
  EXPECT_EQ(mouseDown, (std::array<bool, 5>{true, false, false, false, false}));
  ImGuiInput::MouseButton(mouseDown, 1, WindowActionReleased);
  EXPECT_EQ(mouseDown, (std::array<bool, 5>{}));
}

TEST_F(ImGuiInputTest, WheelNotchesAddUpUntilTheFrameTakesThem) {
  ImGuiInput::Wheel(io(), 1.0f);
  ImGuiInput::Wheel(io(), 1.0f);
  // 1 + 1 - 0.5 gives 1.5; a binding that overwrote the value would leave -0.5.
  ImGuiInput::Wheel(io(), -0.5f);
  EXPECT_FLOAT_EQ(io().MouseWheel, 1.5f);
}

TEST_F(ImGuiInputTest, CharactersFromOneToFFFFAreQueued) {
  // 0 and 0x10000 are the nearest values outside the accepted range and must leave no entry in the
  // queue.
  for (unsigned int character : {0u, 0x61u, 0xE9u, 0xFFFFu, 0x10000u}) ImGuiInput::Character(io(), character);
  EXPECT_EQ(std::vector<ImWchar>(io().InputQueueCharacters.begin(), io().InputQueueCharacters.end()),
            (std::vector<ImWchar>{'a', 0xE9, 0xFFFF}));
}

TEST_F(ImGuiInputTest, TheClipboardIsTheSystemsThroughThePlatformLayer) {
  ImGuiInput::SetUp(io(), nullptr);
  // Each direction writes on one side and reads on the other, so a clipboard kept privately by
  // ImGui would fail.
  ASSERT_TRUE(Platform::SetClipboardText("from the system"));
  EXPECT_STREQ(ImGui::GetClipboardText(), "from the system");
  ImGui::SetClipboardText("from the editor");
  EXPECT_EQ(Platform::GetClipboardText(), "from the editor");
  EXPECT_NE(io().ImeSetInputScreenPosFn, nullptr) << "the input method's rectangle goes to the platform";
}

}  // namespace
