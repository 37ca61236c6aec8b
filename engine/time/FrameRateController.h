#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VorrelEngine {

// The engine's single clock: frame delta (clamped), scaled and unscaled run times, the fixed step
// and fixed-step times the physics loop advances, an optional busy-wait frame limiter, and rolling
// 200-sample timing histories per named section ("Total" is the frame's own work time).
class FrameRateController {
public:
  // Monotonic nanoseconds; the platform's performance counter unless a test supplies its own.
  using ClockSource = std::function<std::int64_t()>;
  using TimingMap = std::map<std::string, std::vector<float>>;

  static constexpr int HistoryLength = 200;

  // Construction defaults: fixed step 0.02 s, minimum frame time 1/60 s, largest delta 0.1 s,
  // limiter off; the current frame starts at the clock reading taken here.
  explicit FrameRateController(ClockSource clock = {});
  ~FrameRateController();
  FrameRateController(const FrameRateController&) = delete;
  FrameRateController& operator=(const FrameRateController&) = delete;

  static std::shared_ptr<FrameRateController> GetFrameRateController();

  void StartFrame();
  void EndFrame();
  // Appends one sample to the history named `name` (created as 200 zeros when new).
  void RecordTiming(std::string name, float seconds);

  // Reads the clock this controller measures with.
  std::int64_t ReadClock() const;
  void SetClockSource(ClockSource clock);

  bool IsLimiterEnabled() const;
  void SetLimiterEnabled(bool enabled);
  double GetFixedStep() const;
  void SetFixedStep(double seconds);
  double GetMinFrameTime() const;
  void SetMinFrameTime(double seconds);
  double GetMaxDeltaTime() const;
  void SetMaxDeltaTime(double seconds);

  double GetTimeScale() const;
  void SetTimeScale(double scale);

  double GetFrameTime() const;
  double GetDeltaTime() const;        // unscaled frame delta
  double GetScaledDeltaTime() const;  // deltaTime x timeScale
  // Wraps to 0 after 2^32 - 1 frames.
  std::uint32_t GetFrameCount() const;
  double GetRunTime() const;
  double GetUnscaledRunTime() const;

  // Advanced by the physics manager's fixed-step loop.
  double GetFixedDeltaTime() const;
  void SetFixedDeltaTime(double seconds);
  double GetScaledFixedDeltaTime() const;  // fixedDeltaTime x timeScale
  double GetFixedRunTime() const;
  void SetFixedRunTime(double seconds);
  double GetFixedUnscaledRunTime() const;
  void SetFixedUnscaledRunTime(double seconds);

  std::int64_t GetFrameStart() const;
  // Live histories, and the snapshot taken at the start of the current frame.
  const TimingMap& GetTimings() const;
  const TimingMap& GetLastFrameTimings() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// Start-up fills the holder and shut-down clears it; the script-facing functions reach the
// service through it, so they answer false, zero or nothing while it is empty. The accessor
// holds the service too, so clearing the holder does not end it.
extern std::shared_ptr<FrameRateController> frameRateControllerHolder;

}  // namespace VorrelEngine
