#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "input/ControllerManager.h"
#include "input/InputManager.h"
#include "platform/Controller.h"
#include "platform/TestSeams.h"
#include "runtime/ServiceHolders.h"
#include "window/Window.h"

namespace InputTests {

// Key bytes a test sets before each poll, handed out as the keyboard state.
struct ScriptedKeyboard {
  std::array<std::uint8_t, 256> keys{};
  std::vector<int> failingReads;  // reads (0 the first) that answer false
  int reads = 0;

  VorrelEngine::InputManager::KeyboardSource Source() {
    return [this](std::uint8_t* out) {
      int read = reads++;
      if (std::find(failingReads.begin(), failingReads.end(), read) != failingReads.end()) return false;
      std::copy(keys.begin(), keys.end(), out);
      return true;
    };
  }
};

// Takes every pending message, so injected input and pad arrivals show.
inline void Pump() { VorrelEngine::Window::GetWindow()->PumpMessages(); }

// A virtual game controller in the first free slot for the test's length.
class WithVirtualPad : public ::testing::Test {
protected:
  void SetUp() override {
    Pump();
    pad = Attach();
    if (pad < 0) GTEST_SKIP() << "SDL offers no virtual controllers here";
  }
  void TearDown() override {
    for (int id : pads) Platform::DetachVirtualController(id);
    Pump();
  }
  void Press(std::uint16_t buttons, int id = -1) {
    Platform::ControllerState state;
    state.buttons = buttons;
    SetState(state, id);
  }
  void SetState(const Platform::ControllerState& state, int id = -1) {
    ASSERT_TRUE(Platform::SetVirtualControllerState(id < 0 ? pad : id, state));
    Pump();
  }
  int Attach() {
    int id = Platform::AttachVirtualController();
    if (id >= 0) pads.push_back(id);
    Pump();
    return id;
  }
  void Detach(int id) {
    Platform::DetachVirtualController(id);
    pads.erase(std::remove(pads.begin(), pads.end(), id), pads.end());
    Pump();
  }

  int pad = -1;

private:
  std::vector<int> pads;
};

// The engine's input manager in its holder, with a virtual pad in slot 0 and the vibration
// flag on.
class EngineInputWithPad : public WithVirtualPad {
protected:
  void SetUp() override {
    WithVirtualPad::SetUp();
    if (IsSkipped()) return;
    VorrelEngine::VibrationFlag = true;
    VorrelEngine::inputManagerHolder = VorrelEngine::InputManager::GetInputManager();
    // The engine's controllers remember earlier tests' pads: two polls of the resting pad
    // clear them.
    Poll();
    Poll();
  }
  void TearDown() override {
    VorrelEngine::inputManagerHolder.reset();
    VorrelEngine::VibrationFlag = true;
    WithVirtualPad::TearDown();
  }
  void Poll() { VorrelEngine::inputManagerHolder->Update(); }
};

}  // namespace InputTests
