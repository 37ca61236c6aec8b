#include "AudioTestSupport.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/Clock.h"

namespace AudioTests {

bool UpdateUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto audio = VorrelEngine::AudioManager::GetAudioManager();
  const auto deadline = Platform::ClockNanoseconds() + std::int64_t{timeoutMs} * 1'000'000;
  for (;;) {
    audio->Update();
    if (condition()) return true;
    if (Platform::ClockNanoseconds() > deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace AudioTests
