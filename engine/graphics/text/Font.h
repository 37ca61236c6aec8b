#pragma once
#include <map>
#include <memory>
#include <string>

#include "assets/Asset.h"
#include "graphics/GLResource.h"
#include "graphics/text/Character.h"

namespace VorrelEngine {

class AssetKindRegistry;

// A TrueType font rasterised at 128 pixels: one single-channel texture per character 0..127.
// A file that cannot be read gives a font without glyphs, which draws nothing.
class Font : public Asset, public GLResource {
public:
  static constexpr unsigned PixelHeight = 128;

  // Needs a current GL context when the file opens; "" makes an empty font (after an error line).
  explicit Font(const std::string& path);
  ~Font() override;

  // The glyph of `code`, or the empty glyph when the font has none.
  const Character& GetCharacter(char code) const;
  const std::map<signed char, Character>& GetGlyphs() const { return glyphs; }

  // ".ttf" files, "Font" JSON files, and deleting fonts.
  static void RegisterAssetKinds(AssetKindRegistry& registry);

private:
  void ReleaseGL() override;

  std::map<signed char, Character> glyphs;
};

}  // namespace VorrelEngine
