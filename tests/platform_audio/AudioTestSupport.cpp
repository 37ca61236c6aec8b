/*
 * Drives an audio system by alternating updates with 10 ms mixes, until a condition holds or for a
 * fixed stretch.
 */
#include "AudioTestSupport.h"

#include <algorithm>

namespace AudioTest {

namespace {

// 441 frames at 44.1 kHz: every step mixes whole frames.
constexpr int StepMs = 10;

}  // namespace

bool UpdateUntil(Platform::AudioSystem& system, const std::function<bool()>& condition, int limitMs, float* peak) {
  if (peak) *peak = 0.0f;
  for (int mixed = 0;; mixed += StepMs) {
    system.Update();
    if (condition()) return true;
    // Checked after the condition, so a limit of 0 still updates and tests once; 25 mixes 30 ms.
    if (mixed >= limitMs) return false;
    const float loudest = Platform::RenderAudio(StepMs);
    if (peak) *peak = std::max(*peak, loudest);
  }
}

void UpdateFor(Platform::AudioSystem& system, int milliseconds) {
  UpdateUntil(system, [] { return false; }, milliseconds);
}

}  // namespace AudioTest
