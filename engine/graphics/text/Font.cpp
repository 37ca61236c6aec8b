/*
 * Turns a font file into GL textures and the metrics needed to place them. The constructor does
 * all the FreeType work and closes the library again, so afterwards the font consists of its glyph
 * map alone. GetCharacter answers from that map, ReleaseGL deletes the textures and empties it,
 * and RegisterAssetKinds tells the asset system how to make and delete fonts.
 */
#include "graphics/text/Font.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "assets/AssetKindHelpers.h"
#include "assets/AssetManager.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

Font::Font(const std::string& path) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Debug::Log(System_Error, "Font Error: Failed to initialise FreeType");
    return;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    Debug::Log(System_Error, "Font Error: Invalid Path: ", path);
    FT_Done_FreeType(library);
    return;
  }
  // A width of 0 makes FreeType use the height for both.
  FT_Set_Pixel_Sizes(face, 0, PixelHeight);
  for (unsigned code = 0; code < 128; ++code) {
    // A character that fails to load gets no entry, so GetCharacter returns the empty glyph for
    // it.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = face->glyph;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Glyph rows are packed bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL copies the pixels here, which matters because the next FT_Load_Char overwrites the glyph
    // slot.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(glyph->bitmap.width),
                 static_cast<GLsizei>(glyph->bitmap.rows), 0, GL_RED, GL_UNSIGNED_BYTE, glyph->bitmap.buffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Without mipmaps, GL's default minifying filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Character character;
    character.texture = texture;
    character.size = Vector2(static_cast<float>(glyph->bitmap.width), static_cast<float>(glyph->bitmap.rows));
    character.bearing = Vector2(static_cast<float>(glyph->bitmap_left), static_cast<float>(glyph->bitmap_top));
    // FreeType counts advances in 64ths of a pixel: 4240 is 66.25 pixels and gives 66.
    character.advance = static_cast<std::uint32_t>(glyph->advance.x >> 6);
    glyphs.emplace(static_cast<signed char>(code), character);
  }
  // The face must go first, since closing the library destroys its faces.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

Font::~Font() { ReleaseGL(); }

void Font::ReleaseGL() {
  for (auto& entry : glyphs) {
    if (entry.second.texture != 0) glDeleteTextures(1, &entry.second.texture);
  }
  glyphs.clear();
}

const Character& Font::GetCharacter(char code) const {
  static const Character empty;
  // Bytes from 128 up become negative keys and are never found.
  const auto found = glyphs.find(static_cast<signed char>(code));
  return found == glyphs.end() ? empty : found->second;
}

void Font::RegisterAssetKinds(AssetKindRegistry& registry) {
  registry.RegisterFileKind(AssetFileType::Font,
                            AssetKinds::FileKind<Font>(&AssetManager::GetFonts, [](const AssetFile& file) {
                              return std::make_shared<Font>(file.fullPath);
                            }));
  // A JSON font names no file: it has no glyphs.
  registry.RegisterJsonKind("Font", AssetKinds::JsonKind<Font>(1, "Font", &AssetManager::GetFonts,
                                                               [] { return std::make_shared<Font>(""); }));
  registry.RegisterStoredKind(StoredAssetKind::Font, AssetKinds::DeletedKind<Font>(&AssetManager::GetFonts));
}

}  // namespace VorrelEngine
