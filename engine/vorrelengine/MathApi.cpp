/*
 * Computes angles, turns, interpolation and random draws, and publishes them to scripts together
 * with a few C math functions and the easing curves. RotateTowards takes its signed difference
 * from ShortestAngle and its step size from the frame time. The random functions share the
 * platform generator, so each draw moves the sequence on for the other.
 */
#include "vorrelengine/MathApi.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Random.h"
#include "scripting/LuaBindManager.h"
#include "vorrelengine/Easing.h"
#include "vorrelengine/ScriptGlobal.h"
#include "vorrelengine/TimeApi.h"

namespace VorrelEngine {
namespace {

constexpr float kPi = 3.1415927f;

// Scripts turn without a direction.
float RotateTowardsForScripts(float current, float target, float speed) { return RotateTowards(current, target, speed); }

}  // namespace

// The inner fmod brings the difference into (-360, 360); adding 540 makes it positive, so the
// outer fmod lands in [0, 360) before 180 is taken off. From 350 to 10: -340 + 540 = 200, minus
// 180 is a turn of 20.
float ShortestAngle(float from, float to) {
  return std::fmod(std::fmod(to - from, 360.0f) + 540.0f, 360.0f) - 180.0f;
}

float ShortestAngle(Vector2 a, Vector2 b) { return std::acos(Vector2::Dot(a, b)) * 180.0f / kPi; }

float RotateTowards(float current, float target, float speed, float* direction) {
  const float delta = ShortestAngle(current, target);
  const float step = speed * GetDeltaTime();
  // The zero test avoids dividing by a zero step and leaves the angle unchanged. With a step of
  // 10, a difference of 30 clamps to ratio 1 and moves 10, while a difference of 4 gives 0.4 and
  // moves 1.6.
  const float ratio = std::clamp(step != 0.0f ? delta / step : 0.0f, -1.0f, 1.0f);
  if (direction && ratio != 0.0f) *direction = ratio > 0.0f ? 1.0f : -1.0f;
  return current + std::min(std::fabs(delta), step) * ratio;
}

float Lerp(float a, float b, float t) { return (b - a) * t + a; }

float random(float a, float b) {
  float lo = a;
  float hi = b;
  if (hi < lo) std::swap(lo, hi);
  const float range = hi - lo;
  if (range == 0.0f) return lo;
  // The divisor is the number of draw values per unit of range: for bounds 2 and 6, a draw of half
  // RandomMax gives about 4.
  return lo + static_cast<float>(Platform::Random()) / (static_cast<float>(Platform::RandomMax) / range);
}

int randomInt(int a, int b) {
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  // hi - lo + 1 and the sum below wrap as the int arithmetic would, without signed overflow.
  const int n = static_cast<int>(static_cast<unsigned>(hi) - static_cast<unsigned>(lo) + 1u);
  // The full int range wraps n to 0, and the modulo below would then divide by zero. For 3 and 7,
  // n is 5, so a draw of 13 gives offset 3 and result 6.
  if (n == 0) return lo;
  const int offset = Platform::Random() % n;
  return static_cast<int>(static_cast<unsigned>(lo) + static_cast<unsigned>(offset));
}

namespace {

// Pastes the curve name into nine rows, three directions by three kinds, so a new curve must
// declare all nine functions in this naming pattern.
#define VORREL_EASING_ROWS(Curve)                                                       \
  {"EasingIn" #Curve "_Vector2", PublishFunction<&EasingIn##Curve##_Vector2>},          \
      {"EasingIn" #Curve "_Integer", PublishFunction<&EasingIn##Curve##_Integer>},      \
      {"EasingIn" #Curve "_Float", PublishFunction<&EasingIn##Curve##_Float>},          \
      {"EasingOut" #Curve "_Vector2", PublishFunction<&EasingOut##Curve##_Vector2>},    \
      {"EasingOut" #Curve "_Integer", PublishFunction<&EasingOut##Curve##_Integer>},    \
      {"EasingOut" #Curve "_Float", PublishFunction<&EasingOut##Curve##_Float>},        \
      {"EasingInOut" #Curve "_Vector2", PublishFunction<&EasingInOut##Curve##_Vector2>}, \
      {"EasingInOut" #Curve "_Integer", PublishFunction<&EasingInOut##Curve##_Integer>}, \
      {"EasingInOut" #Curve "_Float", PublishFunction<&EasingInOut##Curve##_Float>}

// ShortestAngle needs the casts because its bare name is ambiguous between the two overloads.
const ScriptGlobal kMathApi[] = {
    {"atan2f", PublishFunction<&::atan2f>},
    {"ShortestAngle",
     PublishOverloads<static_cast<float (*)(float, float)>(&ShortestAngle),
                      static_cast<float (*)(Vector2, Vector2)>(&ShortestAngle)>},
    {"RotateTowards", PublishFunction<&RotateTowardsForScripts>},
    {"cosf", PublishFunction<&::cosf>},
    {"sinf", PublishFunction<&::sinf>},
    {"Lerp", PublishFunction<&Lerp>},
    {"random", PublishFunction<&VorrelEngine::random>},
    {"randomInt", PublishFunction<&randomInt>},
    {"sqrtf", PublishFunction<&::sqrtf>},
    // Quad before Cubic here, unlike the UI's EasingFunctions.
    VORREL_EASING_ROWS(Sine),
    VORREL_EASING_ROWS(Quad),
    VORREL_EASING_ROWS(Cubic),
    VORREL_EASING_ROWS(Quart),
    VORREL_EASING_ROWS(Quint),
    VORREL_EASING_ROWS(Expo),
    VORREL_EASING_ROWS(Circle),
};

#undef VORREL_EASING_ROWS

}  // namespace

ScriptGlobalTable MathApiGlobals() { return kMathApi; }

void RegisterMathApi(const std::shared_ptr<LuaBindManager>& bind) { PublishScriptGlobals(*bind->GetState(), kMathApi); }

}  // namespace VorrelEngine
