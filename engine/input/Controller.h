#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/Controller.h"
#include "platform/Window.h"

namespace VorrelEngine {

// One controller slot (0 to 3): the state read last and, per button, whether it was down at
// the latest poll, at the poll before, and whether it went down at the latest poll.
class Controller {
public:
  static constexpr int ButtonCount = 14;
  using ButtonArray = std::array<bool, ButtonCount>;

  Controller(int userIndex, Platform::WindowHandle window);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // The mask of a button index: 0 A, 1 B, 2 X, 3 Y, 4-7 D-pad up, down, left, right, 8 and 9
  // the shoulders, 10 and 11 the thumbs, 12 Start, 13 Back. 0 for any other index.
  static std::uint16_t ButtonMask(int button);

  // Clears the stored state and reads it afresh; false, leaving it cleared, for an empty slot.
  bool ReadState();
  // Reads the state and moves the button arrays on by one poll.
  void Update();
  bool SetMotors(std::uint16_t left, std::uint16_t right);

  int GetUserIndex() const;
  Platform::WindowHandle GetWindow() const;
  const Platform::ControllerState& GetState() const;
  const ButtonArray& GetPreviousButtons() const;
  const ButtonArray& GetCurrentButtons() const;
  const ButtonArray& GetPressedButtons() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
