/*
 * Measures a timer's progress by comparing a stored end time with the scaled or unscaled run time.
 * Start and Reset set that end from the current duration; the status and duration queries only
 * read it.
 */
#include "time/Timer.h"

#include "utilities/JsonTokenHandler.h"
#include "vorrelengine/TimeApi.h"

namespace VorrelEngine {

float Timer::Now() const { return scaled ? GetRunTime() : GetUnscaledRunTime(); }

TimerReturnType Timer::GetStatus() const {
  if (!running) return NotStarted;
  return Now() >= endTime ? Finish : Running;
}

void Timer::Start() {
  if (running) return;
  running = true;
  endTime = Now() + duration;
}

void Timer::Stop() { running = false; }

void Timer::Reset() { endTime = Now() + duration; }

float Timer::GetDurationPassed() const {
  if (!running) return 0.0f;
  const float now = Now();
  // With duration 5, end 15 and now 12 this gives 5 - 3 = 2; past the end it stays at 5.
  return endTime > now ? duration - (endTime - now) : duration;
}

float Timer::GetDurationLeft() const {
  const float now = Now();
  return running && now < endTime ? endTime - now : 0.0f;
}

// The stored end stays put until the next Start or Reset.
void Timer::SetTimerDuration(float seconds) { duration = seconds; }

// The end is not converted to the other clock, so after a switch only Reset gives a matching one.
void Timer::SetScaledTimer(bool followScaledTime) { scaled = followScaledTime; }

void Timer::Serialize(Json::Writer& writer) {
  Json::WriteKey(writer, "Duration");
  Json::WriteFloat(writer, duration);
  Json::WriteKey(writer, "End time");
  Json::WriteFloat(writer, endTime);
}

bool Timer::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  while (Json::Step(reader, stream, handler)) {
    if (handler.IsType("EndObject")) return true;
    if (!handler.IsType("Key")) return false;
    // An unknown key is not stepped over: its value ends the read at the next token.
    if (handler.IsKey("Duration")) {
      Json::ReadAsFloat(reader, stream, handler, duration);
    } else if (handler.IsKey("End time")) {
      Json::ReadAsFloat(reader, stream, handler, endTime);
    }
  }
  return false;
}

}  // namespace VorrelEngine
