#pragma once
#include <iosfwd>
#include <memory>

#include "utilities/Json.h"

namespace VorrelEngine {

class JsonTokenHandler;
class LuaBindManager;

// RGBA colour, four unclamped float channels; opaque white by default.
class Colour {
public:
  float r;
  float g;
  float b;
  float a;

  constexpr Colour() : r(1.0f), g(1.0f), b(1.0f), a(1.0f) {}
  constexpr Colour(float red, float green, float blue, float alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr Colour(const Colour&) = default;
  Colour& operator=(const Colour&) = default;

  bool operator==(const Colour& other) const;  // all four channels, exact
  bool operator!=(const Colour& other) const { return !(*this == other); }
  Colour operator*(const Colour& other) const;  // channel-wise, alpha included

  // In place: r becomes the hue in degrees [0, 360), g the saturation, b the value; a is untouched.
  void ToHSV();
  // In place, the reverse of ToHSV; a is untouched.
  void FromHSV();

  // Writes [ { "r": r, "g": g, "b": b, "a": a } ] (the owner has written the key).
  bool Serialize(Json::Writer& writer) const;
  // Entered on the key. Channels must be doubles; each is stored as soon as it is read.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);
};

// "(R:r, G:g, B:b, A:a)".
std::ostream& operator<<(std::ostream& os, const Colour& c);

}  // namespace VorrelEngine
