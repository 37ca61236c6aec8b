#pragma once
#include "math/Vector2.h"

namespace VorrelEngine {

// The curve a UI element eases with, stored as its "Easing Type". Cubic comes before Quad here,
// the other way round from the script functions' order; stored files rely on these values.
enum EasingFunctions : int {
  NONE = 0,
  IN_SINE = 1,
  OUT_SINE = 2,
  INOUT_SINE = 3,
  IN_CUBIC = 4,
  OUT_CUBIC = 5,
  INOUT_CUBIC = 6,
  IN_QUAD = 7,
  OUT_QUAD = 8,
  INOUT_QUAD = 9,
  IN_QUART = 10,
  OUT_QUART = 11,
  INOUT_QUART = 12,
  IN_QUINT = 13,
  OUT_QUINT = 14,
  INOUT_QUINT = 15,
  IN_EXPO = 16,
  OUT_EXPO = 17,
  INOUT_EXPO = 18,
  IN_CIRCLE = 19,
  OUT_CIRCLE = 20,
  INOUT_CIRCLE = 21,
};

constexpr int EasingFunctionsCount = 22;

// "NONE", "IN SINE", ... "INOUT CIRCLE", indexed by value: the inspector's drop-down.
extern const char* const EasingFunctionNames[EasingFunctionsCount];

// The UI elements' ease: the matching Easing..._Vector2 function for 1 to 21; (0, 0) for NONE
// and for any value outside 1 to 21, whatever start and end are.
Vector2 EvaluateEasing(int easingType, Vector2 start, Vector2 end, float t);

}  // namespace VorrelEngine
