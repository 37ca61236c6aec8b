#pragma once
#include <cstdint>

#include "math/Vector2.h"

namespace VorrelEngine {

// One rasterised glyph of a font. A character the font has no glyph for is drawn as the
// default: no texture, no size, no advance.
struct Character {
  std::uint32_t texture = 0;  // single-channel bitmap
  Vector2 size;               // bitmap width and rows, in pixels
  Vector2 bearing;            // left and top of the bitmap from the pen, top measured upward
  std::uint32_t advance = 0;  // whole pixels to the next pen position
};

}  // namespace VorrelEngine
