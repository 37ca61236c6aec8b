/*
 * Loads fonts from a real TrueType file, a missing path and an asset folder scan, and checks the
 * glyph tables that result. The tests look at glyph metrics together with the GL textures behind
 * them, and at the life of those textures, which ends with the font. A font that can't be filled
 * is still a usable object with an empty table.
 */
#include <GL/glew.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/text/Font.h"
#include "support/TestSupport.h"

using namespace VorrelEngine;
namespace fs = std::filesystem;

namespace {

fs::path SourceFont() { return GraphicsTests::SourceAssets() / "Resources" / "Fonts" / "DejaVuSansMono.ttf"; }

class FontTest : public GraphicsTests::GLTest {};

TEST_F(FontTest, RasterisesTheFirst128CharactersIntoOneTextureEach) {
  // Declared outside the inner scope so the name can still be queried after the font is destroyed.
  GLuint letterTexture = 0;
  {
    Font font(SourceFont().string());
    const auto& glyphs = font.GetGlyphs();
    // Control codes render as empty bitmaps in this font but still get their entries.
    EXPECT_EQ(glyphs.size(), 128u);
    const Character& letter = font.GetCharacter('H');
    letterTexture = letter.texture;
    EXPECT_NE(letterTexture, 0u);
    EXPECT_GT(letter.size.x, 30.0f);
    EXPECT_GT(letter.size.y, 60.0f);
    EXPECT_LE(letter.size.y, 128.0f);
    // The bearing is the distance from the baseline up to the bitmap's top, so it equals the
    // height when nothing hangs below.
    EXPECT_FLOAT_EQ(letter.bearing.y, letter.size.y) << "H stands on the baseline";
    EXPECT_GT(letter.advance, 50u);
    EXPECT_EQ(font.GetCharacter('H').advance, font.GetCharacter('i').advance) << "a monospaced font";

    glBindTexture(GL_TEXTURE_2D, letterTexture);
    GLint format = 0, width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(format, GL_RED);
    // The texture is exactly as wide as the glyph, with no padding.
    EXPECT_EQ(width, static_cast<GLint>(letter.size.x));

    // Beyond 127 there is no glyph: the empty one.
    const Character& none = font.GetCharacter(static_cast<char>(200));
    EXPECT_EQ(none.texture, 0u);
    EXPECT_EQ(none.advance, 0u);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  EXPECT_FALSE(glIsTexture(letterTexture)) << "destroying the font deletes its glyph textures";
}

TEST_F(FontTest, AFileThatCannotBeOpenedGivesAnEmptyFont) {
  Font font("Missing/Nothing.ttf");
  EXPECT_TRUE(font.GetGlyphs().empty());
  const auto errors = GraphicsTests::ErrorLines();
  // Guards the next line, since back() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "Font Error: Invalid Path: Missing/Nothing.ttf");
}

TEST_F(FontTest, TheScanLoadsTrueTypeFilesAndFontJsonFiles) {
  fs::create_directories(dir.Path() / "Resources" / "Fonts");
  fs::copy_file(SourceFont(), dir.Path() / "Resources" / "Fonts" / "Title.ttf");
  dir.Write("Resources/Fonts/Plain.json", R"({"Type": "Font", "Name": "ignored"})");
  // The files must be in place before this call, because the scan happens here. Fonts are then
  // keyed by file name, extension included, and not by the JSON's Name.
  GraphicsTests::LoadStandardAssets(dir.Path());
  const auto& fonts = AssetManager::GetAssetManager()->GetFonts();
  ASSERT_EQ(fonts.count("Title.ttf"), 1u);
  EXPECT_EQ(fonts.at("Title.ttf")->GetGlyphs().size(), 128u);
  EXPECT_EQ(fonts.at("Title.ttf")->name, "Title.ttf");
  ASSERT_EQ(fonts.count("Plain.json"), 1u);
  EXPECT_TRUE(fonts.at("Plain.json")->GetGlyphs().empty()) << "a JSON font names no file";
}

}  // namespace
