#pragma once
#include <iosfwd>
#include <memory>

#include "utilities/Json.h"

namespace VorrelEngine {

class JsonTokenHandler;
class LuaBindManager;

// Two-dimensional float vector. Several operations differ from the textbook form on purpose:
// Dot works on normalised copies and is clamped, GetNormalized has a 1e-4 threshold, Lerp clamps t,
// and division by zero leaves the vector unchanged.
struct Vector2 {
  float x;
  float y;

  constexpr Vector2() : x(0.0f), y(0.0f) {}
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
  constexpr Vector2(const Vector2&) = default;
  Vector2& operator=(const Vector2&) = default;

  Vector2& operator+=(const Vector2& v);
  Vector2& operator-=(const Vector2& v);
  Vector2& operator/=(float s);          // unchanged when s is 0
  Vector2 operator*(float s) const;
  Vector2 operator/(float s) const;      // an unchanged copy when s is 0
  Vector2 operator-() const;
  bool operator==(const Vector2& v) const;  // exact; NaN never equal
  bool operator!=(const Vector2& v) const { return !(*this == v); }

  // In place; a zero vector stays zero, any other vector is normalised however short.
  void Normalize();
  // Zero when the length is at most 1e-4, else a normalised copy.
  Vector2 GetNormalized() const;

  static float Magnitude(Vector2 v);
  static float Distance(Vector2 a, Vector2 b);
  static float SqDistance(Vector2 a, Vector2 b);
  // Cosine of the angle between a and b: the dot of the normalised copies, clamped to [-1, 1].
  static float Dot(Vector2 a, Vector2 b);
  static float Cross(Vector2 a, Vector2 b);
  static Vector2 Cross(float s, Vector2 v);
  // Signed angle from a to b in degrees, counter-clockwise positive, in [-180, 180].
  static float Angle(Vector2 a, Vector2 b);
  // t clamped to [0, 1].
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  // A quarter turn clockwise: (y, -x).
  static Vector2 Perpendicular(Vector2 v);

  // Writes [ { "x": x, "y": y } ] (the owner has written the key).
  bool Serialize(Json::Writer& writer) const;
  // Entered on the key; reads the value through Json::ReadVector2.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  static const Vector2 Zero;   // (0, 0)
  static const Vector2 Up;     // (0, 1)
  static const Vector2 Right;  // (1, 0)
};

Vector2 operator*(float s, const Vector2& v);
Vector2 operator+(const Vector2& a, const Vector2& b);
Vector2 operator-(const Vector2& a, const Vector2& b);
// "(" x ", " y ")" in the stream's current float notation (default notation on a fresh stream).
std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace VorrelEngine
