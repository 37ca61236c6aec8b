/*
 * Keeps the list of controllers and converts normalised vibration speeds to 16-bit motor values.
 * Initialise must fill the list first; until then the loops do nothing and lookups give null.
 * Polling, counting and vibration work on the same shared controllers, and VibrationFlag gates
 * each motor write made here.
 */
#include "input/ControllerManager.h"

#include <algorithm>
#include <cmath>

#include "window/Window.h"

namespace VorrelEngine {

bool VibrationFlag = true;

namespace {

// NaN is caught separately because std::clamp would pass it on to the integer conversion, which
// has no defined result for it. The fraction is cut off, so 0.5 gives 32767 and 1 gives 65535.
std::uint16_t MotorSpeed(float speed) {
  // Clamped first: a speed beyond 1 or below 0 does not fit the 16-bit motor value.
  if (std::isnan(speed)) return 0;
  return static_cast<std::uint16_t>(std::clamp(speed, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

struct ControllerManager::Impl {
  std::vector<std::shared_ptr<Controller>> controllers;
};

ControllerManager::ControllerManager() : Manager("Controller Manager", false), impl(std::make_unique<Impl>()) {}

ControllerManager::~ControllerManager() = default;

std::shared_ptr<ControllerManager> ControllerManager::GetControllerManager() {
  static std::shared_ptr<ControllerManager> instance = std::make_shared<ControllerManager>();
  return instance;
}

bool ControllerManager::Initialise() {
  Platform::WindowHandle window = Window::GetWindow()->GetHandle();
  for (int slot = 0; slot < SlotCount; ++slot) impl->controllers.push_back(std::make_shared<Controller>(slot, window));
  return true;
}

void ControllerManager::Update() {
  for (const auto& controller : impl->controllers) {
    // The first read acts as a connection test: without it, Update would take the cleared state of
    // an empty slot as buttons let go and shift its arrays.
    if (controller->ReadState()) controller->Update();
  }
}

bool ControllerManager::Uninitialise() {
  std::size_t count = std::min<std::size_t>(impl->controllers.size(), SlotCount);
  for (std::size_t i = 0; i < count; ++i) {
    if (VibrationFlag) impl->controllers[i]->SetMotors(0, 0);
  }
  return true;
}

void ControllerManager::SetVibration(std::uint32_t index, float left, float right) {
  if (!VibrationFlag) return;
  std::shared_ptr<Controller> controller = GetController(index);
  if (controller) controller->SetMotors(MotorSpeed(left), MotorSpeed(right));
}

int ControllerManager::GetConnectedCount() {
  int count = 0;
  for (const auto& controller : impl->controllers) {
    // ReadState rather than Update, so counting between polls does not use up a button press.
    if (controller->ReadState()) ++count;
  }
  return count;
}

const std::vector<std::shared_ptr<Controller>>& ControllerManager::GetControllers() const {
  return impl->controllers;
}

std::shared_ptr<Controller> ControllerManager::GetController(std::uint32_t index) const {
  return index < impl->controllers.size() ? impl->controllers[index] : nullptr;
}

}  // namespace VorrelEngine
