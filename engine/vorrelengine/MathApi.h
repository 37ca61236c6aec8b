#pragma once
#include <memory>

#include "math/Vector2.h"

namespace VorrelEngine {

class LuaBindManager;
struct ScriptGlobalTable;

// Angles are in degrees. All arithmetic is in float.

// The signed turn from `from` to `to`, in [-180, 180): half a turn either way gives -180.
float ShortestAngle(float from, float to);
// The unsigned angle between the two directions, in [0, 180]; 90 when either is (nearly) zero.
float ShortestAngle(Vector2 a, Vector2 b);

// Turns `current` toward `target` by at most speed x the scaled frame time (0 while there is no
// frame clock). Within one step it moves by delta * |delta| / step rather than by delta, so it
// closes in by shrinking steps; the result is not wrapped into [0, 360). When `direction` is
// given it receives +1 or -1, the way it turned, and is left alone when it did not turn.
float RotateTowards(float current, float target, float speed, float* direction = nullptr);

// (b - a) * t + a; t is not clamped, unlike Vector2::Lerp.
float Lerp(float a, float b, float t);

// A float between the bounds (in either order), from one draw of the platform generator, so a
// script's math.randomseed repeats it; at most 32768 distinct values. Equal bounds give that
// bound without a draw.
float random(float a, float b);
// An int in the inclusive range between the bounds (in either order): lo + draw % (hi - lo + 1),
// in the int the subtraction wraps to. A range wider than 32768 values never reaches its top;
// the full int range gives lo.
int randomInt(int a, int b);

// The script globals of this area, "atan2f" to "sqrtf", then the 63 easing functions.
ScriptGlobalTable MathApiGlobals();
void RegisterMathApi(const std::shared_ptr<LuaBindManager>& bind);

}  // namespace VorrelEngine
