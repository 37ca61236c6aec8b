#include "scripting/LuaBindManager.h"
#include "time/Timer.h"

namespace VorrelEngine {

// Script timers are values owned by the script that made them; the engine keeps no list of them.
void Timer::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewEnum<TimerReturnType>("TimerStatus", {{"NotStarted", NotStarted}, {"Running", Running}, {"Finish", Finish}});
  lua.NewUsertype<Timer>("Timer")
      .Set("GetStatus", [](const Timer& timer) { return static_cast<int>(timer.GetStatus()); })
      .Set("Start", &Timer::Start)
      .Set("Stop", &Timer::Stop)
      .Set("Reset", &Timer::Reset)
      .Set("GetDurationPassed", &Timer::GetDurationPassed)
      .Set("GetDurationLeft", &Timer::GetDurationLeft)
      .Set("SetTimerDuration", &Timer::SetTimerDuration)
      .Set("SetScaledTimer", &Timer::SetScaledTimer)
      .Constructors<Timer()>();
}

}  // namespace VorrelEngine
