/*
 * Moves a float, an int or a Vector2 from start to end along one of seven curves, with t as the
 * elapsed fraction. A curve struct supplies only the shape, Ease applies it to the three value
 * types, and the macro gives each combination a plain function name, 63 in all. t is used as
 * given, without clamping, so callers keep it within 0 to 1. Nothing is stored between calls.
 */
#include "vorrelengine/Easing.h"

#include <climits>
#include <cmath>

namespace VorrelEngine {
namespace {

constexpr float kPi = 3.1415927f;

// Each curve gives the eased fraction f(t) for In and Out (the result is start + change * f(t))
// and the offset from start for InOut, from half the change.
struct Sine {
  static float In(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
  static float Out(float t) { return std::sin(t * kPi / 2.0f); }
  // At t 0.5 the cosine is 0 and the offset is h; at t 1 it is -1 and the offset is 2h, the whole
  // change.
  static float InOut(float h, float t) { return -h * (std::cos(kPi * t) - 1.0f); }
};

struct Quad {
  static float In(float t) { return t * t; }
  static float Out(float t) { return -t * (t - 2.0f); }
  // Doubling t gives each half of the curve its own run from 0 to 1. At t 0.25 the offset is 0.25h
  // and at 0.75 it is 1.75h, mirror images about h, where the two branches meet.
  static float InOut(float h, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return h * (u * u);
    const float v = u - 1.0f;
    return -h * (v * (v - 2.0f) - 1.0f);
  }
};

struct Cubic {
  static float In(float t) { return t * t * t; }
  // v runs from -1 to 0, and an odd power keeps its sign, so adding 1 yields 0 to 1. At t 0.5 the
  // result is 1 - 0.125 = 0.875.
  static float Out(float t) {
    const float v = t - 1.0f;
    return v * v * v + 1.0f;
  }
  static float InOut(float h, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return h * (u * u * u);
    // Unlike in Quad, v is u - 2 and runs from -1 to 0, taking the offset from h to 2h.
    const float v = u - 2.0f;
    return h * (v * v * v + 2.0f);
  }
};

struct Quart {
  static float In(float t) { return t * t * t * t; }
  // An even power loses the sign of v, so the curve is negated instead of just shifted: at t 0.5
  // it gives 1 - 0.0625 = 0.9375. InOut negates its second half for the same reason.
  static float Out(float t) {
    const float v = t - 1.0f;
    return -(v * v * v * v - 1.0f);
  }
  static float InOut(float h, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return h * (u * u * u * u);
    const float v = u - 2.0f;
    return -h * (v * v * v * v - 2.0f);
  }
};

struct Quint {
  static float In(float t) { return t * t * t * t * t; }
  static float Out(float t) {
    const float v = t - 1.0f;
    return v * v * v * v * v + 1.0f;
  }
  static float InOut(float h, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return h * (u * u * u * u * u);
    const float v = u - 2.0f;
    return h * (v * v * v * v * v + 2.0f);
  }
};

// The powers come close to the ends without touching them: In(0) is 2^-10, about 0.001, and Out(1)
// is about 0.999. A caller that needs the exact end value must set it itself.
struct Expo {
  static float In(float t) { return std::pow(2.0f, 10.0f * (t - 1.0f)); }
  static float Out(float t) { return 1.0f - std::pow(2.0f, -10.0f * t); }
  static float InOut(float h, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return h * std::pow(2.0f, 10.0f * (u - 1.0f));
    return h * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
  }
};

// The roots need t within range: In with t above 1 takes the root of a negative number and gives
// NaN, which the integer functions turn into start.
struct Circle {
  static float In(float t) { return -(std::sqrt(1.0f - t * t) - 1.0f); }
  static float Out(float t) {
    const float v = t - 1.0f;
    return std::sqrt(1.0f - v * v);
  }
  static float InOut(float h, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return -h * (std::sqrt(1.0f - u * u) - 1.0f);
    const float v = u - 2.0f;
    return h * (std::sqrt(1.0f - v * v) + 1.0f);
  }
};

// end - start as the int the subtraction wraps to, without signed overflow.
int IntChange(int start, int end) {
  // Unsigned arithmetic wraps modulo 2^32: from -2000000000 to 2000000000 the change comes out as
  // -294967296.
  return static_cast<int>(static_cast<unsigned>(end) - static_cast<unsigned>(start));
}

// Truncation toward zero where the result fits. Converting NaN or an out-of-range float to
// int is undefined, so those saturate or fall back to start instead.
int ToInt(float value, int start) {
  // Tested first, because comparisons with NaN are false and it would fall through to the cast.
  if (std::isnan(value)) return start;
  // INT_MAX has no exact float form, but 2^31 has, so the upper test is >= against that. -2^31
  // itself fits an int, so the lower test is strict.
  if (value >= 2147483648.0f) return INT_MAX;
  if (value < -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

// Curve is any type with static In, Out and InOut; InOut receives half the change, the other two
// only t.
template <class Curve>
struct Ease {
  static float InFloat(float start, float end, float t) { return start + (end - start) * Curve::In(t); }
  static float OutFloat(float start, float end, float t) { return start + (end - start) * Curve::Out(t); }
  static float InOutFloat(float start, float end, float t) { return start + Curve::InOut((end - start) * 0.5f, t); }

  static int InInteger(int start, int end, float t) {
    const float change = static_cast<float>(IntChange(start, end));
    // Truncation comes after start is added, so it acts on the final value: Quad from 0 to 10 at t
    // 0.5 gives 2.5 and returns 2.
    return ToInt(static_cast<float>(start) + change * Curve::In(t), start);
  }
  static int OutInteger(int start, int end, float t) {
    const float change = static_cast<float>(IntChange(start, end));
    return ToInt(static_cast<float>(start) + change * Curve::Out(t), start);
  }
  static int InOutInteger(int start, int end, float t) {
    const float h = static_cast<float>(IntChange(start, end) / 2);
    return ToInt(static_cast<float>(start) + Curve::InOut(h, t), start);
  }

  static Vector2 InVector2(Vector2 start, Vector2 end, float t) {
    // Both components use the same t, so the point stays on the straight line from start to end
    // and only its speed varies.
    return {InFloat(start.x, end.x, t), InFloat(start.y, end.y, t)};
  }
  static Vector2 OutVector2(Vector2 start, Vector2 end, float t) {
    return {OutFloat(start.x, end.x, t), OutFloat(start.y, end.y, t)};
  }
  static Vector2 InOutVector2(Vector2 start, Vector2 end, float t) {
    return {InOutFloat(start.x, end.x, t), InOutFloat(start.y, end.y, t)};
  }
};

}  // namespace

// The nine named functions of one curve.
#define VORREL_EASING_CURVE(Curve)                                                                                 \
  Vector2 EasingIn##Curve##_Vector2(Vector2 s, Vector2 e, float t) { return Ease<Curve>::InVector2(s, e, t); }    \
  int EasingIn##Curve##_Integer(int s, int e, float t) { return Ease<Curve>::InInteger(s, e, t); }                \
  float EasingIn##Curve##_Float(float s, float e, float t) { return Ease<Curve>::InFloat(s, e, t); }              \
  Vector2 EasingOut##Curve##_Vector2(Vector2 s, Vector2 e, float t) { return Ease<Curve>::OutVector2(s, e, t); }  \
  int EasingOut##Curve##_Integer(int s, int e, float t) { return Ease<Curve>::OutInteger(s, e, t); }              \
  float EasingOut##Curve##_Float(float s, float e, float t) { return Ease<Curve>::OutFloat(s, e, t); }            \
  Vector2 EasingInOut##Curve##_Vector2(Vector2 s, Vector2 e, float t) {                                            \
    return Ease<Curve>::InOutVector2(s, e, t);                                                                     \
  }                                                                                                                \
  int EasingInOut##Curve##_Integer(int s, int e, float t) { return Ease<Curve>::InOutInteger(s, e, t); }          \
  float EasingInOut##Curve##_Float(float s, float e, float t) { return Ease<Curve>::InOutFloat(s, e, t); }

// The argument serves both as the struct and as part of the pasted names, from
// EasingInSine_Vector2 to EasingInOutSine_Float, so renaming a curve struct renames its public
// functions.
VORREL_EASING_CURVE(Sine)
VORREL_EASING_CURVE(Quad)
VORREL_EASING_CURVE(Cubic)
VORREL_EASING_CURVE(Quart)
VORREL_EASING_CURVE(Quint)
VORREL_EASING_CURVE(Expo)
VORREL_EASING_CURVE(Circle)

#undef VORREL_EASING_CURVE

}  // namespace VorrelEngine
