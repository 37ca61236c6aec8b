/*
 * Keeps a manager's name and profiling switch in a private Impl, supplies lifecycle defaults that
 * do nothing, and measures the time between BeginProfile and EndProfile. Both read the
 * FrameRateController's clock, which also receives the result.
 */
#include "utilities/Manager.h"

#include <cstdint>

#include "time/FrameRateController.h"

namespace VorrelEngine {

struct Manager::Impl {
  std::int64_t beginNs = 0;
  std::int64_t endNs = 0;
  std::string name;
  bool profile = false;
};

Manager::Manager(std::string name, bool profile) : impl(std::make_unique<Impl>()) {
  impl->name = std::move(name);
  impl->profile = profile;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Manager::~Manager() = default;

bool Manager::Initialise() { return false; }
void Manager::Reserved1() {}
void Manager::Update() {}
void Manager::Render() {}
void Manager::Reserved2() {}
bool Manager::Uninitialise() { return false; }

void Manager::BeginProfile() {
  if (!impl->profile) {
    return;
  }
  impl->beginNs = FrameRateController::GetFrameRateController()->ReadClock();
}

void Manager::EndProfile() {
  if (!impl->profile) {
    return;
  }
  std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  impl->endNs = clock->ReadClock();
  // The subtraction stays in integers, as a float would lose short spans in large readings;
  // 16000000 ns gives 0.016.
  float seconds = static_cast<float>(impl->endNs - impl->beginNs) / 1e9f;
  clock->RecordTiming(impl->name, seconds);
}

const std::string& Manager::GetName() const { return impl->name; }
bool Manager::IsProfiling() const { return impl->profile; }

}  // namespace VorrelEngine
