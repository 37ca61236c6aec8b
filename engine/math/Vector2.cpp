/*
 * Implements a float vector whose operations build on one length helper and two ways of
 * normalising. Dot and Angle work on normalised copies, so their results depend on direction and
 * not on length, while the distance and cross functions use the raw components. GetNormalized
 * returns zero for very short input, and Dot and Angle pass that zero on as a plain 0 result. JSON
 * reading and writing go through the Json helpers.
 */
#include "math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

// The constexpr constructor makes these constant-initialised, so static initialisers in other
// files can use them whatever the order.
const Vector2 Vector2::Zero(0.0f, 0.0f);
const Vector2 Vector2::Up(0.0f, 1.0f);
const Vector2 Vector2::Right(1.0f, 0.0f);

namespace {
constexpr float NormalizeThreshold = 1e-4f;
constexpr float Pi = 3.1415927f;

float Length(const Vector2& v) { return std::sqrt(v.y * v.y + v.x * v.x); }
}  // namespace

Vector2& Vector2::operator+=(const Vector2& v) {
  x += v.x;
  y += v.y;
  return *this;
}

Vector2& Vector2::operator-=(const Vector2& v) {
  x -= v.x;
  y -= v.y;
  return *this;
}

Vector2& Vector2::operator/=(float s) {
  // Negative zero compares equal to 0 and takes this path too.
  if (s == 0.0f) {
    return *this;
  }
  x /= s;
  y /= s;
  return *this;
}

Vector2 Vector2::operator*(float s) const { return Vector2(x * s, y * s); }

Vector2 Vector2::operator/(float s) const {
  if (s == 0.0f) {
    return *this;
  }
  return Vector2(x / s, y / s);
}

Vector2 Vector2::operator-() const { return Vector2(x * -1.0f, y * -1.0f); }

bool Vector2::operator==(const Vector2& v) const { return x == v.x && y == v.y; }

void Vector2::Normalize() {
  float len = Length(*this);
  if (len != 0.0f) {
    x /= len;
    y /= len;
  }
}

Vector2 Vector2::GetNormalized() const {
  float len = Length(*this);
  // A vector (0.00003, 0.00004) has length 0.00005 and comes back as zero here, while Normalize
  // would turn it into about (0.6, 0.8).
  if (std::fabs(len) <= NormalizeThreshold) {
    return Vector2();
  }
  Vector2 copy = *this;
  if (len != 0.0f) {
    copy.x /= len;
    copy.y /= len;
  }
  return copy;
}

float Vector2::Magnitude(Vector2 v) { return Length(v); }

float Vector2::Distance(Vector2 a, Vector2 b) {
  float dx = b.x - a.x;
  float dy = b.y - a.y;
  return std::sqrt(dy * dy + dx * dx);
}

float Vector2::SqDistance(Vector2 a, Vector2 b) {
  float dx = b.x - a.x;
  float dy = b.y - a.y;
  return dy * dy + dx * dx;
}

// Lengths cancel out: (3, 4) and (2, 0) become (0.6, 0.8) and (1, 0), giving 0.6 and not 6. The
// clamp removes rounding just outside the range, so the result suits acos.
float Vector2::Dot(Vector2 a, Vector2 b) {
  Vector2 na = a.GetNormalized();
  Vector2 nb = b.GetNormalized();
  float dot = na.x * nb.x + na.y * nb.y;
  return std::clamp(dot, -1.0f, 1.0f);
}

float Vector2::Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Turns v a quarter counter-clockwise and scales it by s: s = 2 with (3, 4) gives (-8, 6).
// Perpendicular turns the other way.
Vector2 Vector2::Cross(float s, Vector2 v) { return Vector2(-(s * v.y), s * v.x); }

// From (1, 0) to (0, 1) the cross is 1 and the dot 0, so atan2 gives 90 degrees; swapping the
// arguments gives -90.
float Vector2::Angle(Vector2 a, Vector2 b) {
  Vector2 na = a.GetNormalized();
  Vector2 nb = b.GetNormalized();
  return std::atan2(Cross(na, nb), Dot(na, nb)) * 180.0f / Pi;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = std::min(t, 1.0f);
  t = std::max(t, 0.0f);
  // Returns a exactly, even where b - a would overflow to infinity and infinity times 0 would give
  // NaN.
  if (t == 0.0f) {
    return a;
  }
  return Vector2((b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y);
}

Vector2 Vector2::Perpendicular(Vector2 v) { return Vector2(v.y, -v.x); }

bool Vector2::Serialize(Json::Writer& writer) const {
  writer.StartArray();
  writer.StartObject();
  writer.Key("x");
  Json::WriteFloat(writer, x);
  writer.Key("y");
  Json::WriteFloat(writer, y);
  writer.EndObject();
  return writer.EndArray();
}

bool Vector2::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  return Json::ReadVector2(reader, stream, handler, *this);
}

Vector2 operator*(float s, const Vector2& v) { return Vector2(v.x * s, v.y * s); }
Vector2 operator+(const Vector2& a, const Vector2& b) { return Vector2(a.x + b.x, a.y + b.y); }
Vector2 operator-(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y); }

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
  return os << "(" << v.x << ", " << v.y << ")";
}

}  // namespace VorrelEngine
