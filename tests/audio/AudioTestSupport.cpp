/*
 * Runs the manager's update and the loopback mixing in turn, in 10 ms steps, and checks the
 * condition before each mix, so one that already holds costs no sound time.
 */
#include "AudioTestSupport.h"

#include <algorithm>

namespace AudioTests {

namespace {

// 441 frames at 44.1 kHz: every step mixes whole frames.
constexpr int StepMs = 10;

}  // namespace

bool UpdateUntil(const std::function<bool()>& condition, int limitMs, float* peak) {
  const auto audio = VorrelEngine::AudioManager::GetAudioManager();
  if (peak) *peak = 0.0f;
  for (int mixed = 0;; mixed += StepMs) {
    audio->Update();
    if (condition()) return true;
    if (mixed >= limitMs) return false;
    const float loudest = Platform::RenderAudio(StepMs);
    if (peak) *peak = std::max(*peak, loudest);
  }
}

}  // namespace AudioTests
