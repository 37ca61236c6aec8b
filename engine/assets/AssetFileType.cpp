/*
 * Maps a file extension to the way the file is loaded, through a chain of suffix tests that ends
 * at Ignored. A leading dot makes no difference, as only the ending is compared.
 */
#include "assets/AssetFileType.h"

namespace VorrelEngine {

namespace {

bool EndsWith(const std::string& text, const char* ending) {
  const std::string suffix(ending);
  // The size test comes first: with a shorter text the unsigned subtraction would wrap to a huge
  // position and compare would throw.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "wav" with any word character in place of the "w": "Wav" and "xav" count too.
bool EndsLikeWav(const std::string& text) {
  // "av" alone is too short, and ".av" fails because a dot is not a word character.
  return text.size() >= 3 && EndsWith(text, "av") && IsWordCharacter(text[text.size() - 3]);
}

}  // namespace

AssetFileType ClassifyAssetFile(const std::string& extension) {
  if (EndsWith(extension, "ini")) {
    return AssetFileType::Ini;
  }
  if (EndsWith(extension, "json")) {
    return AssetFileType::Json;
  }
  if (EndsWith(extension, "png") || EndsWith(extension, "jpg")) {
    return AssetFileType::Texture;
  }
  if (EndsWith(extension, "dds")) {
    return AssetFileType::DdsTexture;
  }
  if (EndsWith(extension, "shader")) {
    return AssetFileType::ShaderStage;
  }
  if (EndsWith(extension, "mp3") || EndsLikeWav(extension) || EndsWith(extension, "ogg")) {
    return AssetFileType::AudioClip;
  }
  if (EndsWith(extension, "ttf")) {
    return AssetFileType::Font;
  }
  if (EndsWith(extension, "lua")) {
    return AssetFileType::LuaScript;
  }
  return AssetFileType::Ignored;
}

}  // namespace VorrelEngine
