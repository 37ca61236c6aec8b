/*
 * Compares, multiplies, converts, stores and prints colours. Both HSV conversions reuse r, g and b
 * for hue, saturation and value, and nothing in the object marks which form it holds, so the
 * caller has to keep track. Deserialize accepts the array-wrapped object that Serialize writes,
 * with its keys in any order.
 */
#include "math/Colour.h"

#include <ostream>

#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

bool Colour::operator==(const Colour& other) const {
  return r == other.r && g == other.g && b == other.b && a == other.a;
}

Colour Colour::operator*(const Colour& other) const {
  return Colour(r * other.r, g * other.g, b * other.b, a * other.a);
}

void Colour::ToHSV() {
  // Copied first, since b is overwritten below before the hue is worked out.
  const float red = r;
  const float green = g;
  const float blue = b;

  float lo = red < green ? red : green;
  lo = lo < blue ? lo : blue;
  float hi = red > green ? red : green;
  hi = hi > blue ? hi : blue;

  b = hi;
  const float d = hi - lo;
  // A grey has no hue, and both d and hi are divisors or feed one below. With a negative channel
  // hi can be zero while d is not, so it is tested on its own.
  if (d < 1e-7f || hi == 0.0f) {
    r = 0.0f;
    g = 0.0f;
    return;
  }
  g = d / hi;

  float h;
  if (red >= hi) {
    h = (green - blue) / d;
  } else if (green >= hi) {
    h = (blue - red) / d + 2.0f;
  } else {
    h = (red - green) / d + 4.0f;
  }
  h *= 60.0f;
  // Reds leaning toward blue come out negative: (1, 0, 0.5) gives -0.5 * 60 = -30, which wraps to
  // 330.
  if (h < 0.0f) {
    h += 360.0f;
  }
  r = h;
}

void Colour::FromHSV() {
  float h = r;
  const float s = g;
  const float v = b;
  // Without saturation the result is grey; b already holds the value.
  if (s <= 0.0f) {
    r = v;
    g = v;
    return;
  }
  if (h >= 360.0f) {
    h = 0.0f;
  }
  // Splits the hue into a 60-degree sector i and the position f within it. Hue 120 with s and v at
  // 1 gives i = 2, f = 0, p = 0 and t = 0, so the result is pure green.
  const float hh = h / 60.0f;
  const int i = static_cast<int>(hh);
  const float f = hh - static_cast<float>(i);
  const float p = (1.0f - s) * v;
  const float q = (1.0f - f * s) * v;
  const float t = (1.0f - (1.0f - f) * s) * v;
  switch (i) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    default:
      r = v, g = p, b = q;
      break;
  }
}

bool Colour::Serialize(Json::Writer& writer) const {
  writer.StartArray();
  writer.StartObject();
  writer.Key("r");
  Json::WriteFloat(writer, r);
  writer.Key("g");
  Json::WriteFloat(writer, g);
  writer.Key("b");
  Json::WriteFloat(writer, b);
  writer.Key("a");
  Json::WriteFloat(writer, a);
  writer.EndObject();
  return writer.EndArray();
}

// Channels missing from the input keep their values, and a failure part-way leaves the earlier
// ones changed. An empty array succeeds without changing anything; with several objects, later
// values win.
bool Colour::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  Json::Step(reader, stream, handler);
  if (!handler.IsType("StartArray")) {
    return false;
  }
  for (;;) {
    // Inside the array: objects until its end.
    if (!Json::Step(reader, stream, handler)) {
      return false;
    }
    if (handler.IsType("EndArray")) {
      return true;
    }
    if (!handler.IsType("StartObject")) {
      return false;
    }
    for (;;) {
      // Inside an object: single-letter channel keys until its end.
      if (!Json::Step(reader, stream, handler)) {
        break;
      }
      if (handler.IsType("EndObject")) {
        break;
      }
      if (!handler.IsType("Key") || handler.text.size() != 1) {
        return false;
      }
      float* channel = nullptr;
      switch (handler.text[0]) {
        case 'r':
          channel = &r;
          break;
        case 'g':
          channel = &g;
          break;
        case 'b':
          channel = &b;
          break;
        case 'a':
          channel = &a;
          break;
        default:
          return false;
      }
      if (!Json::ReadFloat(reader, stream, handler, *channel)) {
        return false;
      }
    }
  }
}

std::ostream& operator<<(std::ostream& os, const Colour& c) {
  return os << "(R:" << c.r << ", G:" << c.g << ", B:" << c.b << ", A:" << c.a << ")";
}

}  // namespace VorrelEngine
