#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "input/KeyBinding.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

class ControllerManager;

struct MousePosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Keyboard, mouse buttons (as virtual keys), cursor and controllers, polled once a frame into
// two alternating 256-byte key snapshots, so every query compares this frame with the last.
class InputManager : public Manager {
public:
  static constexpr int KeyCount = 256;
  // Fills 256 key bytes; false when the state cannot be read.
  using KeyboardSource = std::function<bool(std::uint8_t* keys)>;

  // Keys come from the platform unless a source is given; the controllers are the controller
  // manager's accessor's unless others are given.
  explicit InputManager(KeyboardSource source = {}, std::shared_ptr<ControllerManager> controllers = nullptr);
  ~InputManager() override;

  // Created and initialised on first use.
  static std::shared_ptr<InputManager> GetInputManager();

  // Fills both snapshot buffers and sets up the controllers. Snapshots stay unset until the
  // first Update, so every query answers false before it.
  bool Initialise() override;
  // Polls the controllers, the keyboard and the cursor, then runs the key bindings.
  void Update() override;
  // Controller motors off.
  bool Uninitialise() override;

  // A key byte above 15 means down. Keys outside 0..255 and missing snapshots read as up.
  static bool IsDownIn(const std::uint8_t* keys, std::uint32_t key);

  // Down at the latest poll and not at the one before.
  bool IsKeyTriggered(std::uint32_t key) const;
  // Null before the first Update.
  const std::uint8_t* GetCurrentKeys() const;
  const std::uint8_t* GetPreviousKeys() const;

  // In the game window's client coordinates.
  MousePosition GetMousePosition() const;
  MousePosition GetPreviousMousePosition() const;

  void AddKeyBinding(KeyBinding binding);
  const std::vector<KeyBinding>& GetKeyBindings() const;

  const std::shared_ptr<ControllerManager>& GetControllers() const;

  void SetKeyboardSource(KeyboardSource source);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// Start-up fills the holder and shut-down clears it; the script-facing functions reach the
// service through it, so they answer false, zero or nothing while it is empty. The accessor
// holds the service too, so clearing the holder does not end it.
extern std::shared_ptr<InputManager> inputManagerHolder;

}  // namespace VorrelEngine
