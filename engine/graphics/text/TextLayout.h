#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/text/Character.h"
#include "math/Vector2.h"

namespace VorrelEngine {

// One drawn character: its texture and two triangles of (x, y, u, v) in the text's model space.
struct GlyphQuad {
  std::uint32_t texture = 0;
  char code = 0;
  std::array<std::array<float, 4>, 6> vertices{};
};

// Lays a message out line by line from the first baseline at y = 0: a line ends at a newline or
// at the message's last character. Each line starts at its alignment's origin; the pen then
// moves down by the ending character's glyph height plus the line spacing.
class TextLayout {
public:
  using GlyphLookup = std::function<const Character&(char)>;

  // `scale` turns font pixels into model units; `alignment` is a TextAlignment value (others
  // draw nothing, though the pen still moves down).
  static std::vector<GlyphQuad> Layout(const std::string& message, const GlyphLookup& glyphs, Vector2 scale,
                                       int alignment, float spacing);

  // Appends the quads of message[first..last], leaving out `last` when it is a newline; the
  // origin's x moves on by each advance.
  static void LayoutLine(const std::string& message, std::size_t first, std::size_t last, Vector2 origin,
                         Vector2 scale, const GlyphLookup& glyphs, std::vector<GlyphQuad>& quads);
};

}  // namespace VorrelEngine
