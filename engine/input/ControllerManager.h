#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "input/Controller.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

// While false no vibration reaches any controller, not even switching the motors off.
extern bool VibrationFlag;

// The four controller slots, polled once a frame by the input manager.
class ControllerManager : public Manager {
public:
  static constexpr int SlotCount = 4;

  ControllerManager();
  ~ControllerManager() override;

  // Created on first use, without controllers until Initialise.
  static std::shared_ptr<ControllerManager> GetControllerManager();

  // Appends the controllers of slots 0 to 3, each given the game window.
  bool Initialise() override;
  // Polls every connected controller; an empty slot keeps its button arrays as they were.
  void Update() override;
  // Both motors of the first four controllers off (while VibrationFlag allows).
  bool Uninitialise() override;

  // Speeds from 0 to 1 for the low- and high-frequency motors, clamped to that range. Does
  // nothing for an index without a controller or while VibrationFlag is false.
  void SetVibration(std::uint32_t index, float left, float right);
  // How many controllers answer a state read; each one's stored state is refreshed as it asks.
  int GetConnectedCount();

  const std::vector<std::shared_ptr<Controller>>& GetControllers() const;
  // Null for an index without a controller.
  std::shared_ptr<Controller> GetController(std::uint32_t index) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
