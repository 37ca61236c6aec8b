#include "AudioTestSupport.h"

#include "platform/Clock.h"

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace AudioTest {

bool UpdateUntil(Platform::AudioSystem& system, const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = Platform::ClockNanoseconds() + std::int64_t{timeoutMs} * 1'000'000;
  for (;;) {
    system.Update();
    if (condition()) return true;
    if (Platform::ClockNanoseconds() > deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void UpdateFor(Platform::AudioSystem& system, int milliseconds) {
  UpdateUntil(system, [] { return false; }, milliseconds);
}

}  // namespace AudioTest
