/*
 * Turns a stored easing number into a call of the matching two-component curve, through a table
 * indexed by the number itself. A compile-time check ties each row's position to its enum value,
 * so the lookup needs no search. The display names sit in a separate array which that check does
 * not cover, so a new curve needs its name added at the same position by hand.
 */
#include "vorrelengine/EasingFunctions.h"

#include "vorrelengine/Easing.h"

namespace VorrelEngine {
namespace {

using Vector2Ease = Vector2 (*)(Vector2, Vector2, float);

struct EasingRow {
  EasingFunctions value;
  Vector2Ease ease;  // null for NONE
};

// Paired by curve name, not by position: the enum's order differs from the functions'.
constexpr EasingRow kEasings[EasingFunctionsCount] = {
    {NONE, nullptr},
    {IN_SINE, &EasingInSine_Vector2},
    {OUT_SINE, &EasingOutSine_Vector2},
    {INOUT_SINE, &EasingInOutSine_Vector2},
    {IN_CUBIC, &EasingInCubic_Vector2},
    {OUT_CUBIC, &EasingOutCubic_Vector2},
    {INOUT_CUBIC, &EasingInOutCubic_Vector2},
    {IN_QUAD, &EasingInQuad_Vector2},
    {OUT_QUAD, &EasingOutQuad_Vector2},
    {INOUT_QUAD, &EasingInOutQuad_Vector2},
    {IN_QUART, &EasingInQuart_Vector2},
    {OUT_QUART, &EasingOutQuart_Vector2},
    {INOUT_QUART, &EasingInOutQuart_Vector2},
    {IN_QUINT, &EasingInQuint_Vector2},
    {OUT_QUINT, &EasingOutQuint_Vector2},
    {INOUT_QUINT, &EasingInOutQuint_Vector2},
    {IN_EXPO, &EasingInExpo_Vector2},
    {OUT_EXPO, &EasingOutExpo_Vector2},
    {INOUT_EXPO, &EasingInOutExpo_Vector2},
    {IN_CIRCLE, &EasingInCircle_Vector2},
    {OUT_CIRCLE, &EasingOutCircle_Vector2},
    {INOUT_CIRCLE, &EasingInOutCircle_Vector2},
};

// A missing row is caught too, since the array's tail is then zero-filled: without the last row,
// index 21 would hold value 0 and the build stops.
constexpr bool RowsInValueOrder() {
  for (int i = 0; i < EasingFunctionsCount; ++i) {
    if (kEasings[i].value != i) return false;
  }
  return true;
}
static_assert(RowsInValueOrder(), "each easing row sits at its own value");

}  // namespace

const char* const EasingFunctionNames[EasingFunctionsCount] = {
    "NONE",
    "IN SINE", "OUT SINE", "INOUT SINE",
    "IN CUBIC", "OUT CUBIC", "INOUT CUBIC",
    "IN QUAD", "OUT QUAD", "INOUT QUAD",
    "IN QUART", "OUT QUART", "INOUT QUART",
    "IN QUINT", "OUT QUINT", "INOUT QUINT",
    "IN EXPO", "OUT EXPO", "INOUT EXPO",
    "IN CIRCLE", "OUT CIRCLE", "INOUT CIRCLE",
};

Vector2 EvaluateEasing(int easingType, Vector2 start, Vector2 end, float t) {
  // The range test must come before the lookup: row 0 holds a null pointer, and other rejected
  // numbers would index outside the table. Type 7 passes and calls EasingInQuad_Vector2.
  if (easingType <= NONE || easingType >= EasingFunctionsCount) return Vector2::Zero;
  return kEasings[easingType].ease(start, end, t);
}

}  // namespace VorrelEngine
