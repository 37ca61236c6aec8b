#pragma once
#include "math/Vector2.h"

namespace VorrelEngine {

// Easing from start to end over a normalised time t (0 at the start, 1 at the end). t is never
// clamped: values outside [0, 1] extrapolate the curve, so In Circle past t = 1, InOut Circle
// past 1.5 and Out Circle past 2 take the root of a negative number (NaN for floats).
// Expo has no end clamps: In Expo at 0 is start + change / 1024, Out Expo at 1 is end - change / 1024.
//
// InOut eases use u = 2t and take their first branch only while u < 1, so t = 0.5 is already
// the second half.
//
// The Integer kind takes the change (or its half, truncated toward zero, for InOut) in int,
// evaluates in float and truncates the result toward zero: EasingInOutQuad_Integer(0, 5, 1) is 4.
// A result beyond the int range saturates; a NaN result gives start.
// The Vector2 kind eases each component as the Float kind does and returns a new vector.

Vector2 EasingInSine_Vector2(Vector2 start, Vector2 end, float t);
int EasingInSine_Integer(int start, int end, float t);
float EasingInSine_Float(float start, float end, float t);
Vector2 EasingOutSine_Vector2(Vector2 start, Vector2 end, float t);
int EasingOutSine_Integer(int start, int end, float t);
float EasingOutSine_Float(float start, float end, float t);
Vector2 EasingInOutSine_Vector2(Vector2 start, Vector2 end, float t);
int EasingInOutSine_Integer(int start, int end, float t);
float EasingInOutSine_Float(float start, float end, float t);

Vector2 EasingInQuad_Vector2(Vector2 start, Vector2 end, float t);
int EasingInQuad_Integer(int start, int end, float t);
float EasingInQuad_Float(float start, float end, float t);
Vector2 EasingOutQuad_Vector2(Vector2 start, Vector2 end, float t);
int EasingOutQuad_Integer(int start, int end, float t);
float EasingOutQuad_Float(float start, float end, float t);
Vector2 EasingInOutQuad_Vector2(Vector2 start, Vector2 end, float t);
int EasingInOutQuad_Integer(int start, int end, float t);
float EasingInOutQuad_Float(float start, float end, float t);

Vector2 EasingInCubic_Vector2(Vector2 start, Vector2 end, float t);
int EasingInCubic_Integer(int start, int end, float t);
float EasingInCubic_Float(float start, float end, float t);
Vector2 EasingOutCubic_Vector2(Vector2 start, Vector2 end, float t);
int EasingOutCubic_Integer(int start, int end, float t);
float EasingOutCubic_Float(float start, float end, float t);
Vector2 EasingInOutCubic_Vector2(Vector2 start, Vector2 end, float t);
int EasingInOutCubic_Integer(int start, int end, float t);
float EasingInOutCubic_Float(float start, float end, float t);

Vector2 EasingInQuart_Vector2(Vector2 start, Vector2 end, float t);
int EasingInQuart_Integer(int start, int end, float t);
float EasingInQuart_Float(float start, float end, float t);
Vector2 EasingOutQuart_Vector2(Vector2 start, Vector2 end, float t);
int EasingOutQuart_Integer(int start, int end, float t);
float EasingOutQuart_Float(float start, float end, float t);
Vector2 EasingInOutQuart_Vector2(Vector2 start, Vector2 end, float t);
int EasingInOutQuart_Integer(int start, int end, float t);
float EasingInOutQuart_Float(float start, float end, float t);

Vector2 EasingInQuint_Vector2(Vector2 start, Vector2 end, float t);
int EasingInQuint_Integer(int start, int end, float t);
float EasingInQuint_Float(float start, float end, float t);
Vector2 EasingOutQuint_Vector2(Vector2 start, Vector2 end, float t);
int EasingOutQuint_Integer(int start, int end, float t);
float EasingOutQuint_Float(float start, float end, float t);
Vector2 EasingInOutQuint_Vector2(Vector2 start, Vector2 end, float t);
int EasingInOutQuint_Integer(int start, int end, float t);
float EasingInOutQuint_Float(float start, float end, float t);

Vector2 EasingInExpo_Vector2(Vector2 start, Vector2 end, float t);
int EasingInExpo_Integer(int start, int end, float t);
float EasingInExpo_Float(float start, float end, float t);
Vector2 EasingOutExpo_Vector2(Vector2 start, Vector2 end, float t);
int EasingOutExpo_Integer(int start, int end, float t);
float EasingOutExpo_Float(float start, float end, float t);
Vector2 EasingInOutExpo_Vector2(Vector2 start, Vector2 end, float t);
int EasingInOutExpo_Integer(int start, int end, float t);
float EasingInOutExpo_Float(float start, float end, float t);

Vector2 EasingInCircle_Vector2(Vector2 start, Vector2 end, float t);
int EasingInCircle_Integer(int start, int end, float t);
float EasingInCircle_Float(float start, float end, float t);
Vector2 EasingOutCircle_Vector2(Vector2 start, Vector2 end, float t);
int EasingOutCircle_Integer(int start, int end, float t);
float EasingOutCircle_Float(float start, float end, float t);
Vector2 EasingInOutCircle_Vector2(Vector2 start, Vector2 end, float t);
int EasingInOutCircle_Integer(int start, int end, float t);
float EasingInOutCircle_Float(float start, float end, float t);

}  // namespace VorrelEngine
