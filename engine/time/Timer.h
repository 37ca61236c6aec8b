#pragma once
#include <memory>

#include "utilities/Json.h"

namespace VorrelEngine {

class JsonTokenHandler;
class LuaBindManager;

enum TimerReturnType : int { NotStarted = 0, Running = 1, Finish = 2 };

// A countdown read against the frame clock: it has no update of its own, every query compares
// the clock's run time (scaled or unscaled, as float) with the stored end. Finish is reported
// while the timer is still running, until Stop.
class Timer {
public:
  Timer() = default;

  TimerReturnType GetStatus() const;
  // A running timer keeps its end.
  void Start();
  // Keeps the end time.
  void Stop();
  // Moves the end to now + duration, running or not.
  void Reset();
  float GetDurationPassed() const;
  float GetDurationLeft() const;
  void SetTimerDuration(float seconds);
  void SetScaledTimer(bool followScaledTime);

  virtual void Serialize(Json::Writer& writer);
  // Reads "Duration" and "End time" up to the closing brace; any other key ends the read with false.
  virtual bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  float duration = 0.0f;
  float endTime = 0.0f;
  bool running = false;
  bool scaled = true;

private:
  float Now() const;
};

}  // namespace VorrelEngine
