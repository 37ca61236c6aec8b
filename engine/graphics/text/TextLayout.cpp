/*
 * Turns a message into textured quads without touching GL. Layout cuts the text into lines,
 * measures each one to find its starting x, and lets LayoutLine append the quads while a pen moves
 * right by the scaled advances. An empty message gives no quads.
 */
#include "graphics/text/TextLayout.h"

#include "graphics/text/TextAlignment.h"

namespace VorrelEngine {

std::vector<GlyphQuad> TextLayout::Layout(const std::string& message, const GlyphLookup& glyphs, Vector2 scale,
                                          int alignment, float spacing) {
  std::vector<GlyphQuad> quads;
  float y = 0.0f;
  std::size_t first = 0;
  while (first < message.size()) {
    // `last` is an index inside the message: "AB\nC" gives the ranges 0..2 and 3..3.
    std::size_t last = first;
    while (last + 1 < message.size() && message[last] != '\n') ++last;
    // Widths of the characters before the line's ending one, and of all of those but the last.
    float width = 0.0f;
    float widthButLast = 0.0f;
    for (std::size_t i = first; i < last; ++i) {
      widthButLast = width;
      width += static_cast<float>(glyphs(message[i]).advance) * scale.x;
    }
    if (last - first < 2) widthButLast = 0.0f;
    bool drawn = true;
    float origin = 0.0f;
    switch (alignment) {
      case LEFT:
        break;
      case CENTER:
        origin = -widthButLast / 2.0f;
        break;
      case RIGHT:
        origin = -width;
        break;
      default:
        drawn = false;
        break;
    }
    if (drawn) LayoutLine(message, first, last, Vector2(origin, y), scale, glyphs, quads);
    // The spacing is not scaled: a height of 96 at scale 0.5 with spacing 4 moves the pen down 52.
    y -= glyphs(message[last]).size.y * scale.y + spacing;
    first = last + 1;
  }
  return quads;
}

void TextLayout::LayoutLine(const std::string& message, std::size_t first, std::size_t last, Vector2 origin,
                            Vector2 scale, const GlyphLookup& glyphs, std::vector<GlyphQuad>& quads) {
  for (std::size_t i = first; i <= last; ++i) {
    if (i == last && message[i] == '\n') break;
    const Character& g = glyphs(message[i]);
    const float xpos = origin.x + g.bearing.x * scale.x;
    // Part of a glyph may hang below the baseline: 60 rows with a top bearing of 50 reach 10
    // pixels under it.
    const float ypos = origin.y - (g.size.y - g.bearing.y) * scale.y;
    const float w = g.size.x * scale.x;
    const float h = g.size.y * scale.y;
    GlyphQuad quad;
    quad.texture = g.texture;
    quad.code = message[i];
    // v is 0 at the top edge because the bitmap's top row was uploaded first.
    quad.vertices = {{{xpos, ypos + h, 0.0f, 0.0f},
                      {xpos, ypos, 0.0f, 1.0f},
                      {xpos + w, ypos, 1.0f, 1.0f},
                      {xpos, ypos + h, 0.0f, 0.0f},
                      {xpos + w, ypos, 1.0f, 1.0f},
                      {xpos + w, ypos + h, 1.0f, 0.0f}}};
    quads.push_back(quad);
    origin.x += static_cast<float>(g.advance) * scale.x;
  }
}

}  // namespace VorrelEngine
