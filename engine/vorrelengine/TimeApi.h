#pragma once
#include <cstdint>
#include <memory>

namespace VorrelEngine {

class LuaBindManager;
struct ScriptGlobalTable;

// The frame clock as scripts see it, in seconds converted to float. Every getter answers 0
// while the clock's holder is empty, and SetTimeScale then does nothing.

float GetRunTime();
// Frame delta x time scale, multiplied in double: the scaled frame time everything that moves
// per frame uses.
float GetDeltaTime();
float GetTimeScale();
// Any finite scale, zero and negative included, is taken as a float. A scale that is not
// finite as a float (NaN, an infinity, or beyond the float range) would spoil the scaled run
// time for good, so it is refused with a Lua error line and the scale stays.
void SetTimeScale(double scale);
float GetUnscaledRunTime();
float GetUnscaledDeltaTime();
float GetFixedRunTime();
// Fixed delta x time scale; 0 until the first fixed step sets the fixed delta.
float GetFixedDeltaTime();
float GetFixedUnscaledRunTime();
float GetFixedUnscaledDeltaTime();
std::uint32_t GetFrameCount();
float GetFrameTime();

// "GetRunTime" to "GetFrameTime", in their order.
ScriptGlobalTable TimeApiGlobals();
void RegisterTimeApi(const std::shared_ptr<LuaBindManager>& bind);

}  // namespace VorrelEngine
