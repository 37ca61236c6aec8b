/*
 * Compares the easing functions of seven curves, in three directions and three value kinds, with
 * formulas written out separately here. A case runs once through Lua, by a name put together from
 * direction, curve and kind, and once through a C++ function pointer, against the same expected
 * value. kCurves and kFunctions are parallel tables, so a curve needs the same index in both, and
 * direction 0, 1, 2 means In, Out, InOut throughout. Further tests pin truncation, integer wrap,
 * saturation, NaN and agreement with EvaluateEasing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "LuaBindTestSupport.h"
#include "vorrelengine/Easing.h"
#include "vorrelengine/EasingFunctions.h"

using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

constexpr float kPi = 3.1415927f;

// The curves' formulas written out again: In and Out give f(t), InOut the offset from start
// for half the change h. The first InOut branch holds only while u = 2t < 1.
struct CurveFormulas {
  // The middle of the function's name: "Sine" becomes EasingInSine_Float.
  const char* name;
  float (*in)(float t);
  float (*out)(float t);
  // Unlike in and out, the result is already scaled by h. Quad at t = 1 gives 2h, the whole
  // change.
  float (*inOut)(float h, float t);
};

// The order must match kFunctions, and the main test loops over exactly seven entries; a swapped
// pair would hold one curve's functions to another curve's formula.
const CurveFormulas kCurves[] = {
    {"Sine", [](float t) { return 1.0f - std::cos(t * kPi / 2.0f); }, [](float t) { return std::sin(t * kPi / 2.0f); },
     [](float h, float t) { return -h * (std::cos(kPi * t) - 1.0f); }},
    {"Quad", [](float t) { return t * t; }, [](float t) { return -t * (t - 2.0f); },
     [](float h, float t) {
       // With t = 0.25, u = 0.5 and the offset is 0.25h. With t = 0.75, u = 1.5 and v = 0.5,
       // giving -h * (0.5 * -1.5 - 1) = 1.75h, the mirror image about h.
       float u = 2.0f * t;
       if (u < 1.0f) return h * u * u;
       float v = u - 1.0f;
       return -h * (v * (v - 2.0f) - 1.0f);
     }},
    {"Cubic", [](float t) { return std::pow(t, 3.0f); }, [](float t) { return std::pow(t - 1.0f, 3.0f) + 1.0f; },
     [](float h, float t) {
       float u = 2.0f * t;
       if (u < 1.0f) return h * std::pow(u, 3.0f);
       // The branches meet: at u = 1 this is h * (-1 + 2) = h, the value the first branch
       // approaches, and at u = 2 it is 2h.
       return h * (std::pow(u - 2.0f, 3.0f) + 2.0f);
     }},
    {"Quart", [](float t) { return std::pow(t, 4.0f); }, [](float t) { return -(std::pow(t - 1.0f, 4.0f) - 1.0f); },
     [](float h, float t) {
       float u = 2.0f * t;
       if (u < 1.0f) return h * std::pow(u, 4.0f);
       // An even power loses the sign of u - 2, so the signs around it are turned compared with
       // Cubic: at u = 1, -h * (1 - 2) = h.
       return -h * (std::pow(u - 2.0f, 4.0f) - 2.0f);
     }},
    {"Quint", [](float t) { return std::pow(t, 5.0f); }, [](float t) { return std::pow(t - 1.0f, 5.0f) + 1.0f; },
     [](float h, float t) {
       float u = 2.0f * t;
       if (u < 1.0f) return h * std::pow(u, 5.0f);
       return h * (std::pow(u - 2.0f, 5.0f) + 2.0f);
     }},
    {"Expo", [](float t) { return std::pow(2.0f, 10.0f * (t - 1.0f)); },
     [](float t) { return 1.0f - std::pow(2.0f, -10.0f * t); },
     [](float h, float t) {
       float u = 2.0f * t;
       if (u < 1.0f) return h * std::pow(2.0f, 10.0f * (u - 1.0f));
       // At t = 1, u = 2 and the offset is h * (2 - 2^-10), just short of 2h. At t = 0 the first
       // branch gives h * 2^-10, so neither end is met exactly.
       return h * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
     }},
    {"Circle", [](float t) { return -(std::sqrt(1.0f - t * t) - 1.0f); },
     [](float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); },
     [](float h, float t) {
       float u = 2.0f * t;
       if (u < 1.0f) return -h * (std::sqrt(1.0f - u * u) - 1.0f);
       // For t from 0.5 to 1, v runs from -1 to 0 and the root is real. Past t = 1.5 it is not: t
       // = 1.75 gives v = 1.5 and the root of -1.25, a NaN.
       float v = u - 2.0f;
       return h * (std::sqrt(1.0f - v * v) + 1.0f);
     }},
};

// A direction's position here is the value ExpectedFloat and ExpectedInteger switch on.
const char* const kDirections[] = {"In", "Out", "InOut"};
const char* const kKinds[] = {"Vector2", "Integer", "Float"};

// The C++ functions of one curve, in the order of kDirections.
struct CurveFunctions {
  float (*asFloat[3])(float, float, float);
  int (*asInteger[3])(int, int, float);
  Vector2 (*asVector2[3])(Vector2, Vector2, float);
};

// Token pasting builds a curve's nine function names from its stem, so Sine yields
// &EasingInSine_Float and the rest. The three inner lists must follow the member order of
// CurveFunctions.
#define CURVE_FUNCTIONS(Curve)                                                                     \
  CurveFunctions {                                                                                 \
    {&EasingIn##Curve##_Float, &EasingOut##Curve##_Float, &EasingInOut##Curve##_Float},            \
        {&EasingIn##Curve##_Integer, &EasingOut##Curve##_Integer, &EasingInOut##Curve##_Integer},  \
        {&EasingIn##Curve##_Vector2, &EasingOut##Curve##_Vector2, &EasingInOut##Curve##_Vector2}   \
  }

const CurveFunctions kFunctions[] = {CURVE_FUNCTIONS(Sine),  CURVE_FUNCTIONS(Quad), CURVE_FUNCTIONS(Cubic),
                                     CURVE_FUNCTIONS(Quart), CURVE_FUNCTIONS(Quint), CURVE_FUNCTIONS(Expo),
                                     CURVE_FUNCTIONS(Circle)};

#undef CURVE_FUNCTIONS

// Float kind: start + change * f(t), or start + offset(change / 2) for InOut.
float ExpectedFloat(const CurveFormulas& curve, int direction, float start, float end, float t) {
  // From 2 to -6 the change is -8, so InOut gets h = -4; Quad at t = 0.5 then gives 2 - 4 = -2,
  // the midpoint.
  const float change = end - start;
  switch (direction) {
    case 0: return start + change * curve.in(t);
    case 1: return start + change * curve.out(t);
    default: return start + curve.inOut(change * 0.5f, t);
  }
}

// Integer kind: the change (or its half, truncated) taken in int, then float, then truncated.
int ExpectedInteger(const CurveFormulas& curve, int direction, int start, int end, float t) {
  const int change = end - start;
  const float from = static_cast<float>(start);
  switch (direction) {
    // Start is added before the cast, so truncation acts on the whole sum: 3 to 20 with Quad at t
    // = 0.5 is 3 + 4.25 = 7.25, hence 7.
    case 0: return static_cast<int>(from + static_cast<float>(change) * curve.in(t));
    case 1: return static_cast<int>(from + static_cast<float>(change) * curve.out(t));
    // The halving is an int division: 3 to 20 is a change of 17, its half is 8, and InOut Quad at
    // t = 1 ends at 3 + 16 = 19, not 20.
    default: return static_cast<int>(from + curve.inOut(static_cast<float>(change / 2), t));
  }
}

std::string Call(const std::string& name, const std::string& arguments) { return name + "(" + arguments + ")"; }

TEST(EasingScript, EveryCurveDirectionAndKindFollowsItsFormula) {
  auto& lua = LuaBindTest::BoundState();
  const float times[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  // The Integer change is odd, so InOut's half is truncated; the Vector2 components ease apart.
  const float floatStart = 2.0f, floatEnd = -6.0f;
  const int intStart = 3, intEnd = 20;
  const Vector2 vecStart(1.0f, -2.0f), vecEnd(5.0f, 6.0f);

  for (int c = 0; c < 7; ++c) {
    for (int d = 0; d < 3; ++d) {
      for (float t : times) {
        const std::string stem = std::string("Easing") + kDirections[d] + kCurves[c].name + "_";
        // std::to_string writes six decimals, which hold these quarter steps exactly, so Lua and
        // C++ ease with the same t.
        const std::string time = std::to_string(t);
        SCOPED_TRACE(stem + " t = " + time);

        const float f = ExpectedFloat(kCurves[c], d, floatStart, floatEnd, t);
        EXPECT_FLOAT_EQ(Eval<float>(lua, Call(stem + "Float", "2, -6, " + time)), f);
        EXPECT_FLOAT_EQ(kFunctions[c].asFloat[d](floatStart, floatEnd, t), f);

        const int i = ExpectedInteger(kCurves[c], d, intStart, intEnd, t);
        EXPECT_EQ(Eval<int>(lua, Call(stem + "Integer", "3, 20, " + time)), i);
        EXPECT_EQ(kFunctions[c].asInteger[d](intStart, intEnd, t), i);

        const Vector2 v(ExpectedFloat(kCurves[c], d, vecStart.x, vecEnd.x, t),
                        ExpectedFloat(kCurves[c], d, vecStart.y, vecEnd.y, t));
        // A function called on the spot turns the statements into one expression for Eval. The
        // list holds the result first and then both arguments, so easing in place would show up as
        // a changed a or b.
        const auto viaLua = Eval<std::vector<float>>(
            lua, "(function() local a, b = Vector2.new(1, -2), Vector2.new(5, 6) local r = " +
                     Call(stem + "Vector2", "a, b, " + time) + " return {r.x, r.y, a.x, a.y, b.x, b.y} end)()");
        ASSERT_EQ(viaLua.size(), 6u);
        EXPECT_FLOAT_EQ(viaLua[0], v.x);
        EXPECT_FLOAT_EQ(viaLua[1], v.y);
        EXPECT_EQ((std::vector<float>{viaLua[2], viaLua[3], viaLua[4], viaLua[5]}),
                  (std::vector<float>{1.0f, -2.0f, 5.0f, 6.0f}))
            << "the arguments are left as they were";
        const Vector2 viaCpp = kFunctions[c].asVector2[d](vecStart, vecEnd, t);
        EXPECT_FLOAT_EQ(viaCpp.x, v.x);
        EXPECT_FLOAT_EQ(viaCpp.y, v.y);
      }
    }
  }
}

// Values here are exact. Expo is off by 2^-10 = 0.0009765625 at one end, so In starts there and
// Out ends at 1 minus that. Integer results are cut toward zero: 10 * sin(pi / 4) is 7.07 and
// gives 7, and the same with -10 gives -7, not -8.
TEST(EasingScript, EdgeCases) {
  auto& lua = LuaBindTest::BoundState();
  const struct {
    const char* call;
    double expected;
  } cases[] = {
      // No end clamps on Expo.
      {"EasingInExpo_Float(0, 1, 0)", 0.0009765625},
      {"EasingOutExpo_Float(0, 1, 1)", 0.9990234375},
      {"EasingOutCubic_Float(2, 4, 0)", 2},
      {"EasingOutCubic_Float(2, 4, 1)", 4},
      // The InOut half change is truncated: h = 2, so the end is never reached.
      {"EasingInOutQuad_Integer(0, 5, 1)", 4},
      {"EasingInOutQuad_Integer(0, -5, 1)", -4},
      {"EasingInQuad_Integer(0, 5, 1)", 5},
      {"EasingOutSine_Integer(0, 10, 0.5)", 7},
      {"EasingOutSine_Integer(0, -10, 0.5)", -7},
      // t is not clamped.
      {"EasingInQuad_Float(0, 1, 2)", 4},
      {"EasingInQuad_Integer(0, 10, -1)", 10},
      // t = 0.5 takes InOut's second branch: v = 0, h * (v^3 + 2) = 2h.
      {"EasingInOutCubic_Float(0, 8, 0.5)", 4},
      // The change wraps in int: INT_MIN to INT_MAX is a change of -1.
      {"EasingInQuad_Integer(-2147483648, 2147483647, 1)", INT_MIN},
      // Past the int range the result saturates; a NaN result gives start.
      {"EasingInQuad_Integer(0, 1000, 100000)", INT_MAX},
      {"EasingInQuad_Integer(0, -1000, 100000)", INT_MIN},
      {"EasingInCircle_Integer(7, 10, 2)", 7},
      {"EasingInOutCircle_Integer(7, 10, 1.75)", 7},
      {"EasingOutCircle_Integer(7, 10, 3)", 7},
      {"EasingOutCircle_Integer(7, 10, -1)", 7},
  };
  // Reading a double lets one table serve the Float and Integer kinds, but the comparison is
  // exact, so a Float row needs an expected value that a float can hold.
  for (const auto& c : cases) EXPECT_EQ(Eval<double>(lua, c.call), c.expected) << c.call;

  // The float kinds keep the NaN where the circle's root goes negative.
  for (const char* call : {"EasingInCircle_Float(0, 1, 1.5)", "EasingInOutCircle_Float(0, 1, 1.75)",
                           "EasingOutCircle_Float(0, 1, 2.5)"})
    EXPECT_TRUE(std::isnan(Eval<double>(lua, call))) << call;
}

// The same ease has to give the same number as a float, as a vector component, through
// EvaluateEasing and, truncated, as an integer. At t = 0.5 that is 2 + 2 * (1 - 0.125) = 3.75, so
// the Integer kind gives 3.
TEST(EasingScript, OutCubicAgreesAcrossKindsAndTheUiEase) {
  auto& lua = LuaBindTest::BoundState();
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    const float f = EasingOutCubic_Float(2.0f, 4.0f, t);
    const Vector2 v = EasingOutCubic_Vector2(Vector2(2.0f, 2.0f), Vector2(4.0f, 4.0f), t);
    const Vector2 ui = EvaluateEasing(OUT_CUBIC, Vector2(2.0f, 2.0f), Vector2(4.0f, 4.0f), t);
    EXPECT_EQ(v.x, f);
    EXPECT_EQ(ui.x, f);
    EXPECT_EQ(ui.y, f);
    EXPECT_EQ(EasingOutCubic_Integer(2, 4, t), static_cast<int>(f)) << t;
    const std::string call = "EasingOutCubic_Vector2(Vector2.new(2, 2), Vector2.new(4, 4), " + std::to_string(t) + ")";
    EXPECT_EQ(Eval<float>(lua, call + ".y"), f);
  }
  // Out Cubic is exact at both ends, (t - 1)^3 + 1 being 0 and then 1, so truncation cannot lose a
  // unit there.
  EXPECT_EQ(EasingOutCubic_Integer(2, 4, 0.0f), 2);
  EXPECT_EQ(EasingOutCubic_Integer(2, 4, 1.0f), 4);
}

}  // namespace
