#pragma once
#include <string>

namespace VorrelEngine {

// What the asset walk does with an ordinary file, decided by its extension alone.
enum class AssetFileType {
  Ignored,
  Ini,          // "ini"
  Json,         // "json"
  Texture,      // "png" or "jpg"
  DdsTexture,   // "dds"
  ShaderStage,  // "shader"
  AudioClip,    // "mp3", "ogg", or a word character followed by "av"
  Font,         // "ttf"
  LuaScript,    // "lua"
};

// Tests the endings in the order above and answers the first that matches; the test is
// case-sensitive and looks only at the end of the extension (so "backup.json" is JSON).
AssetFileType ClassifyAssetFile(const std::string& extension);

}  // namespace VorrelEngine
