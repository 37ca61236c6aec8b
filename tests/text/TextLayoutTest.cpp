#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "graphics/text/Character.h"
#include "graphics/text/TextAlignment.h"
#include "graphics/text/TextLayout.h"

using namespace VorrelEngine;

namespace {

// A made-up font: every glyph is 10 px wide and 20 rows tall with its top 16 px above the
// baseline, advances 12 px (B: 20 px), and the newline glyph is 30 rows tall.
class TextLayoutTest : public ::testing::Test {
protected:
  TextLayoutTest() {
    for (char code : std::string("ABCD")) {
      glyphs[code] = Character{static_cast<std::uint32_t>(code), {10, 20}, {1, 16}, 12};
    }
    glyphs['B'].advance = 20;
    glyphs['\n'] = Character{0, {0, 30}, {0, 0}, 0};
  }

  std::vector<GlyphQuad> Layout(const std::string& message, int alignment = LEFT, Vector2 scale = {1, 1},
                                float spacing = 0.0f) const {
    return TextLayout::Layout(
        message, [this](char code) -> const Character& { return Glyph(code); }, scale, alignment, spacing);
  }
  const Character& Glyph(char code) const {
    static const Character empty;
    const auto found = glyphs.find(code);
    return found == glyphs.end() ? empty : found->second;
  }
  // Each drawn character as "<code>@<left>,<bottom>".
  static std::vector<std::string> Placed(const std::vector<GlyphQuad>& quads) {
    std::vector<std::string> placed;
    for (const GlyphQuad& quad : quads) {
      char text[64];
      std::snprintf(text, sizeof text, "%c@%g,%g", quad.code == '\n' ? '|' : quad.code, quad.vertices[1][0],
                    quad.vertices[1][1]);
      placed.push_back(text);
    }
    return placed;
  }

  std::map<char, Character> glyphs;
};

TEST_F(TextLayoutTest, LinesAndAlignment) {
  struct Case {
    const char* what;
    std::string message;
    int alignment;
    float spacing;
    std::vector<std::string> placed;
  };
  // A glyph's quad starts at pen + 1 across and 4 below the baseline (20 rows, 16 above it).
  const Case cases[] = {
      {"empty", "", LEFT, 0.0f, {}},
      {"two lines, the newline never drawn", "AB\nCD", LEFT, 0.0f, {"A@1,-4", "B@13,-4", "C@1,-34", "D@13,-34"}},
      {"an empty middle line", "A\n\nB", LEFT, 0.0f, {"A@1,-4", "B@1,-64"}},
      {"spacing adds to each step down", "A\n\nB", LEFT, 5.0f, {"A@1,-4", "B@1,-74"}},
      {"one character, left", "A", LEFT, 0.0f, {"A@1,-4"}},
      {"one character, centred", "A", CENTER, 0.0f, {"A@1,-4"}},
      {"one character, right", "A", RIGHT, 0.0f, {"A@1,-4"}},
      // Right: minus the advances of the first two; the third extends past 0.
      {"right, three characters", "ABC", RIGHT, 0.0f, {"A@-31,-4", "B@-19,-4", "C@1,-4"}},
      // Centred: minus half the advance of the first character.
      {"centred, three characters", "ABC", CENTER, 0.0f, {"A@-5,-4", "B@7,-4", "C@27,-4"}},
      // A newline-terminated line measures every character before the newline.
      {"right, with a newline", "AB\nC", RIGHT, 0.0f, {"A@-31,-4", "B@-19,-4", "C@1,-34"}},
      {"centred, with a newline", "AB\nC", CENTER, 0.0f, {"A@-5,-4", "B@7,-4", "C@1,-34"}},
      // An unknown alignment draws no line, but the pen still moves.
      {"unknown alignment", "AB\nC", 7, 0.0f, {}},
      // A character without a glyph draws empty and does not move the pen.
      {"no glyph", "AxB", LEFT, 0.0f, {"A@1,-4", "x@12,0", "B@13,-4"}},
      {"a trailing newline", "A\n", LEFT, 0.0f, {"A@1,-4"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Placed(Layout(c.message, c.alignment, {1, 1}, c.spacing)), c.placed) << c.what;
  }
}

TEST_F(TextLayoutTest, QuadsAreScaledAndCarryTheirTextureAndCorners) {
  const auto quads = Layout("A", LEFT, {0.5f, 2.0f});
  ASSERT_EQ(quads.size(), 1u);
  const GlyphQuad& quad = quads[0];
  EXPECT_EQ(quad.texture, static_cast<std::uint32_t>('A'));
  // x from 0.5 to 5.5, y from -8 to 32; (u, v) flips v so the bitmap's first row is the top.
  const std::array<std::array<float, 4>, 6> expected = {{{0.5f, 32.0f, 0.0f, 0.0f},
                                                         {0.5f, -8.0f, 0.0f, 1.0f},
                                                         {5.5f, -8.0f, 1.0f, 1.0f},
                                                         {0.5f, 32.0f, 0.0f, 0.0f},
                                                         {5.5f, -8.0f, 1.0f, 1.0f},
                                                         {5.5f, 32.0f, 1.0f, 0.0f}}};
  EXPECT_EQ(quad.vertices, expected);

  // Lines step down by the newline's 30 rows times the vertical scale.
  const auto lines = Layout("A\nA", LEFT, {0.5f, 2.0f});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[1].vertices[1][1], -8.0f - 60.0f);
}

TEST_F(TextLayoutTest, ANewlineWithoutRowsKeepsOneBaseline) {
  glyphs['\n'].size.y = 0;
  EXPECT_EQ(Placed(Layout("A\nB")), (std::vector<std::string>{"A@1,-4", "B@1,-4"}));
  EXPECT_EQ(Placed(Layout("A\nB", LEFT, {1, 1}, 3.0f)), (std::vector<std::string>{"A@1,-4", "B@1,-7"}));
}

}  // namespace
