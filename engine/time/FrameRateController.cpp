/*
 * Measures the time from one StartFrame to the next, clamps it, and adds it to the scaled and
 * unscaled run times. StartFrame sets the frame's start and delta; EndFrame counts the frame,
 * records its work time under "Total" and, with the limiter on, waits. EndFrame measures from the
 * start that StartFrame left, so the two belong in that order once per frame. The fixed-step
 * values are only stored here for other code to read and advance.
 */
#include "time/FrameRateController.h"

#include <cassert>

#include "platform/Clock.h"

namespace VorrelEngine {

std::shared_ptr<FrameRateController> frameRateControllerHolder;

struct FrameRateController::Impl {
  ClockSource clock;
  bool limiterEnabled = false;
  double fixedStep = 0.02;
  double minFrameTime = 1.0 / 60.0;
  double maxDeltaTime = 0.1;
  // Clock readings are whole nanoseconds; the times kept as doubles are seconds.
  std::int64_t now = 0;
  std::int64_t frameStart = 0;
  double frameTime = 0.0;
  double timeScale = 1.0;
  std::uint32_t frameCount = 0;
  double runTime = 0.0;
  double unscaledRunTime = 0.0;
  double fixedRunTime = 0.0;
  double fixedUnscaledRunTime = 0.0;
  double deltaTime = 0.0;
  double fixedDeltaTime = 0.0;
  int historyLength = HistoryLength;
  TimingMap lastFrameTimings;
  TimingMap timings;

  std::vector<float>& History(const std::string& name) {
    auto found = timings.find(name);
    if (found != timings.end()) {
      return found->second;
    }
    // Built once, with the length in place at the first use, and copied for every new name.
    static const std::vector<float> zeros(static_cast<std::size_t>(historyLength), 0.0f);
    return timings.emplace(name, zeros).first->second;
  }

  static void Push(std::vector<float>& history, float sample) {
    // Dropping the oldest sample before adding the new one keeps the length constant, with the
    // newest sample last.
    history.erase(history.begin());
    history.push_back(sample);
  }
};

FrameRateController::FrameRateController(ClockSource clock) : impl(std::make_unique<Impl>()) {
  impl->clock = clock ? std::move(clock) : ClockSource(&Platform::ClockNanoseconds);
  // Gives the first StartFrame a reading to subtract, so its delta runs from construction.
  impl->frameStart = impl->clock();
}

FrameRateController::~FrameRateController() = default;

std::shared_ptr<FrameRateController> FrameRateController::GetFrameRateController() {
  static std::shared_ptr<FrameRateController> instance;
  if (!instance) {
    instance = std::make_shared<FrameRateController>();
    instance->SetFixedStep(0.02);
    instance->SetMinFrameTime(1.0 / 60.0);
    instance->SetMaxDeltaTime(0.1);
    instance->SetLimiterEnabled(false);
  }
  assert(instance && "frc");
  return instance;
}

void FrameRateController::StartFrame() {
  Impl& s = *impl;
  s.now = s.clock();
  s.frameTime = static_cast<double>(s.now - s.frameStart) / 1e9;
  // Copied before this frame records anything, so the snapshot ends with the previous frame's
  // samples, its "Total" included.
  s.lastFrameTimings = s.timings;
  // With the 0.1 s limit, a stall of 0.25 s counts as 0.1 s in the delta and in both run times.
  if (s.frameTime > s.maxDeltaTime) {
    s.frameTime = s.maxDeltaTime;
  }
  // Moves to the real reading even after a clamp, so the time cut off is dropped rather than
  // carried into the next frame.
  s.frameStart = s.now;
  s.deltaTime = s.frameTime;
  // The scale is applied as time accrues, so a later SetTimeScale leaves run time already counted
  // unchanged.
  s.runTime += s.timeScale * s.deltaTime;
  s.unscaledRunTime += s.deltaTime;
}

void FrameRateController::EndFrame() {
  Impl& s = *impl;
  s.frameCount += 1;
  std::vector<float>& total = s.History("Total");
  // Sampled before the limiter runs, so the wait is not counted as work.
  Impl::Push(total, static_cast<float>(s.clock() - s.frameStart) / 1e9f);
  // At 1/60 s, a frame with 10 ms of work waits about 6.7 ms more. The frame start is left alone,
  // so the wait becomes part of the next delta. The loop ends only if the clock advances between
  // reads.
  if (s.limiterEnabled) {
    // Spins rather than sleeps: a sleep overshoots the frame length by far more than it saves.
    while (s.minFrameTime >= static_cast<double>(s.clock() - s.frameStart) / 1e9) {
    }
  }
}

void FrameRateController::RecordTiming(std::string name, float seconds) {
  Impl::Push(impl->History(name), seconds);
}

std::int64_t FrameRateController::ReadClock() const { return impl->clock(); }

void FrameRateController::SetClockSource(ClockSource clock) {
  // The frame start keeps the former source's reading until the next StartFrame, so that delta is
  // meaningful only when both clocks share an origin.
  impl->clock = clock ? std::move(clock) : ClockSource(&Platform::ClockNanoseconds);
}

bool FrameRateController::IsLimiterEnabled() const { return impl->limiterEnabled; }
void FrameRateController::SetLimiterEnabled(bool enabled) { impl->limiterEnabled = enabled; }
double FrameRateController::GetFixedStep() const { return impl->fixedStep; }
void FrameRateController::SetFixedStep(double seconds) { impl->fixedStep = seconds; }
double FrameRateController::GetMinFrameTime() const { return impl->minFrameTime; }
void FrameRateController::SetMinFrameTime(double seconds) { impl->minFrameTime = seconds; }
double FrameRateController::GetMaxDeltaTime() const { return impl->maxDeltaTime; }
void FrameRateController::SetMaxDeltaTime(double seconds) { impl->maxDeltaTime = seconds; }

double FrameRateController::GetTimeScale() const { return impl->timeScale; }
void FrameRateController::SetTimeScale(double scale) { impl->timeScale = scale; }

double FrameRateController::GetFrameTime() const { return impl->frameTime; }
double FrameRateController::GetDeltaTime() const { return impl->deltaTime; }
// Uses the scale in force at the call, so a change in mid-frame shows here at once, while the run
// time has already advanced with the earlier scale.
double FrameRateController::GetScaledDeltaTime() const { return impl->deltaTime * impl->timeScale; }
std::uint32_t FrameRateController::GetFrameCount() const { return impl->frameCount; }
double FrameRateController::GetRunTime() const { return impl->runTime; }
double FrameRateController::GetUnscaledRunTime() const { return impl->unscaledRunTime; }

double FrameRateController::GetFixedDeltaTime() const { return impl->fixedDeltaTime; }
void FrameRateController::SetFixedDeltaTime(double seconds) { impl->fixedDeltaTime = seconds; }
double FrameRateController::GetScaledFixedDeltaTime() const {
  return impl->fixedDeltaTime * impl->timeScale;
}
double FrameRateController::GetFixedRunTime() const { return impl->fixedRunTime; }
void FrameRateController::SetFixedRunTime(double seconds) { impl->fixedRunTime = seconds; }
double FrameRateController::GetFixedUnscaledRunTime() const { return impl->fixedUnscaledRunTime; }
void FrameRateController::SetFixedUnscaledRunTime(double seconds) {
  impl->fixedUnscaledRunTime = seconds;
}

std::int64_t FrameRateController::GetFrameStart() const { return impl->frameStart; }
// Returns the live map, so a held reference sees samples recorded later.
const FrameRateController::TimingMap& FrameRateController::GetTimings() const { return impl->timings; }
const FrameRateController::TimingMap& FrameRateController::GetLastFrameTimings() const {
  return impl->lastFrameTimings;
}

}  // namespace VorrelEngine
