/*
 * Gives scripts the frame clock's readings as floats and lets them change the time scale. All the
 * getters but GetFrameCount name a clock method as the template argument of Read, which keeps the
 * empty-holder test and the narrowing from double in one place. SetTimeScale goes the other way
 * and checks its argument before the clock sees it. One table pairs the functions with their
 * script names and serves both TimeApiGlobals and RegisterTimeApi.
 */
#include "vorrelengine/TimeApi.h"

#include <cfloat>
#include <cmath>
#include <sstream>

#include "scripting/LuaBindManager.h"
#include "time/FrameRateController.h"
#include "utilities/Debug.h"
#include "vorrelengine/ScriptGlobal.h"

namespace VorrelEngine {
namespace {

// The clock's value converted to float, or 0 without a clock.
template <double (FrameRateController::*Getter)() const>
float Read() {
  return frameRateControllerHolder ? static_cast<float>(((*frameRateControllerHolder).*Getter)()) : 0.0f;
}

}  // namespace

float GetRunTime() { return Read<&FrameRateController::GetRunTime>(); }
// The plain names cross over: a script's GetDeltaTime is the clock's scaled delta, while the
// clock's own GetDeltaTime is what scripts get as GetUnscaledDeltaTime. The fixed pair is crossed
// the same way.
float GetDeltaTime() { return Read<&FrameRateController::GetScaledDeltaTime>(); }
float GetTimeScale() { return Read<&FrameRateController::GetTimeScale>(); }

void SetTimeScale(double scale) {
  if (!frameRateControllerHolder) return;
  // 1e39 passes isfinite but lies beyond FLT_MAX, about 3.4e38, and C++ leaves the conversion of
  // such a double to float undefined.
  if (!std::isfinite(scale) || std::fabs(scale) > FLT_MAX) {
    std::ostringstream value;
    value << scale;
    Debug::Log(Lua_Error, "SetTimeScale: ", value.str(), " is not a finite time scale; the time scale stays.");
    return;
  }
  frameRateControllerHolder->SetTimeScale(static_cast<float>(scale));
}

float GetUnscaledRunTime() { return Read<&FrameRateController::GetUnscaledRunTime>(); }
float GetUnscaledDeltaTime() { return Read<&FrameRateController::GetDeltaTime>(); }
float GetFixedRunTime() { return Read<&FrameRateController::GetFixedRunTime>(); }
float GetFixedDeltaTime() { return Read<&FrameRateController::GetScaledFixedDeltaTime>(); }
float GetFixedUnscaledRunTime() { return Read<&FrameRateController::GetFixedUnscaledRunTime>(); }
float GetFixedUnscaledDeltaTime() { return Read<&FrameRateController::GetFixedDeltaTime>(); }

// Read would return a float, which cannot hold every whole number above 16,777,216, so the count
// keeps its integer type.
std::uint32_t GetFrameCount() { return frameRateControllerHolder ? frameRateControllerHolder->GetFrameCount() : 0u; }

float GetFrameTime() { return Read<&FrameRateController::GetFrameTime>(); }

namespace {

const ScriptGlobal kTimeApi[] = {
    {"GetRunTime", PublishFunction<&GetRunTime>},
    {"GetDeltaTime", PublishFunction<&GetDeltaTime>},
    {"GetTimeScale", PublishFunction<&GetTimeScale>},
    {"SetTimeScale", PublishFunction<&SetTimeScale>},
    {"GetUnscaledRunTime", PublishFunction<&GetUnscaledRunTime>},
    {"GetUnscaledDeltaTime", PublishFunction<&GetUnscaledDeltaTime>},
    {"GetFixedRunTime", PublishFunction<&GetFixedRunTime>},
    {"GetFixedDeltaTime", PublishFunction<&GetFixedDeltaTime>},
    {"GetFixedUnscaledRunTime", PublishFunction<&GetFixedUnscaledRunTime>},
    {"GetFixedUnscaledDeltaTime", PublishFunction<&GetFixedUnscaledDeltaTime>},
    {"GetFrameCount", PublishFunction<&GetFrameCount>},
    {"GetFrameTime", PublishFunction<&GetFrameTime>},
};

}  // namespace

ScriptGlobalTable TimeApiGlobals() { return kTimeApi; }

// The manager must already have its Lua state, as both pointers are dereferenced here.
void RegisterTimeApi(const std::shared_ptr<LuaBindManager>& bind) { PublishScriptGlobals(*bind->GetState(), kTimeApi); }

}  // namespace VorrelEngine
