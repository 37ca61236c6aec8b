/*
 * Checks that the easing numbers, their names and the curves behind EvaluateEasing stay in step.
 * One table row per value ties the three together, and the test walks it by index, calling the
 * dispatcher and the named curve with the same arguments. A second test covers numbers without a
 * curve.
 */
#include <gtest/gtest.h>

#include <string>

#include "vorrelengine/Easing.h"
#include "vorrelengine/EasingFunctions.h"

using namespace VorrelEngine;

namespace {

using Vector2Ease = Vector2 (*)(Vector2, Vector2, float);

TEST(EasingFunctions, EachValueHasItsNameAndItsCurve) {
  // The row's position must equal its value, because the loop uses one index for the rows and for
  // EasingFunctionNames. NONE has no curve, so its null pointer stands for the zero vector.
  const struct {
    int value;
    const char* name;
    Vector2Ease ease;
  } rows[] = {
      {NONE, "NONE", nullptr},
      {IN_SINE, "IN SINE", &EasingInSine_Vector2},
      {OUT_SINE, "OUT SINE", &EasingOutSine_Vector2},
      {INOUT_SINE, "INOUT SINE", &EasingInOutSine_Vector2},
      // Cubic before Quad, unlike the script functions.
      {4, "IN CUBIC", &EasingInCubic_Vector2},
      {5, "OUT CUBIC", &EasingOutCubic_Vector2},
      {6, "INOUT CUBIC", &EasingInOutCubic_Vector2},
      {7, "IN QUAD", &EasingInQuad_Vector2},
      {8, "OUT QUAD", &EasingOutQuad_Vector2},
      {9, "INOUT QUAD", &EasingInOutQuad_Vector2},
      {IN_QUART, "IN QUART", &EasingInQuart_Vector2},
      {OUT_QUART, "OUT QUART", &EasingOutQuart_Vector2},
      {INOUT_QUART, "INOUT QUART", &EasingInOutQuart_Vector2},
      {IN_QUINT, "IN QUINT", &EasingInQuint_Vector2},
      {OUT_QUINT, "OUT QUINT", &EasingOutQuint_Vector2},
      {INOUT_QUINT, "INOUT QUINT", &EasingInOutQuint_Vector2},
      {IN_EXPO, "IN EXPO", &EasingInExpo_Vector2},
      {OUT_EXPO, "OUT EXPO", &EasingOutExpo_Vector2},
      {INOUT_EXPO, "INOUT EXPO", &EasingInOutExpo_Vector2},
      {IN_CIRCLE, "IN CIRCLE", &EasingInCircle_Vector2},
      {OUT_CIRCLE, "OUT CIRCLE", &EasingOutCircle_Vector2},
      {21, "INOUT CIRCLE", &EasingInOutCircle_Vector2},
  };
  static_assert(sizeof(rows) / sizeof(rows[0]) == EasingFunctionsCount, "a row per value");

  // Both ends are away from zero, so a curve that is not run cannot pass by returning the zero
  // vector.
  const Vector2 start(-3.0f, 2.0f), end(5.0f, 10.0f);
  for (int value = 0; value < EasingFunctionsCount; ++value) {
    const auto& row = rows[value];
    SCOPED_TRACE(row.name);
    // Stops at a row out of place, as the later checks would then compare different curves.
    ASSERT_EQ(row.value, value);
    EXPECT_EQ(std::string(EasingFunctionNames[value]), row.name);
    // t values where the seven curves all differ from each other.
    for (float t : {0.25f, 0.6f, 0.9f}) {
      const Vector2 expected = row.ease ? row.ease(start, end, t) : Vector2::Zero;
      const Vector2 got = EvaluateEasing(value, start, end, t);
      // Exact equality is intended: both sides should be the same function applied to the same
      // arguments.
      EXPECT_EQ(got.x, expected.x) << t;
      EXPECT_EQ(got.y, expected.y) << t;
    }
  }
}

TEST(EasingFunctions, NoneAndUnknownValuesGiveTheZeroVector) {
  // 22 is the first number past the table. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int literal.
  for (int value : {static_cast<int>(NONE), -1, 22, 1000, -2147483647 - 1, 2147483647}) {
    const Vector2 got = EvaluateEasing(value, Vector2(4.0f, -7.0f), Vector2(9.0f, 3.0f), 0.5f);
    EXPECT_EQ(got.x, 0.0f) << value;
    EXPECT_EQ(got.y, 0.0f) << value;
  }
}

}  // namespace
