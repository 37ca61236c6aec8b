#pragma once
#include <cstdint>
#include <memory>

#include "assets/Asset.h"

namespace VorrelEngine {

class AssetKindRegistry;
class Mesh;
class Texture;

// The texture names the binding operations fall back on, among the loaded textures.
constexpr const char* EmptySpriteTextureName = "EmptySprite.dds";
constexpr const char* InvalidSpriteTextureName = "InvalidSprite.dds";

// A texture cut into a sheet of rows x columns equal cells (frames, numbered from 0 row by row),
// with the cached quad that draws one cell. Loaded from "Sprite" JSON files.
class Sprite : public Asset {
public:
  Sprite();
  ~Sprite() override;

  // Clamps the frame to the sheet and records it; binds the quad and the sheet on unit 0.
  void Bind(std::uint32_t frame);
  // Clamps the frame to the sheet and records it, binding nothing.
  void SetCurrentFrame(std::uint32_t frame);
  // The sheet as a normal (unit 2) or emissive (unit 1) map; a sprite without a texture, or
  // showing the invalid-sprite picture, binds "EmptySprite.dds" instead.
  void BindNormal();
  void BindEmissive();
  // The texture those two bind.
  std::uint32_t GetMapTextureId();
  // Takes a new layout and its quad; with `force` false an unchanged layout does nothing. A
  // count of 0 is taken as 1, so frame arithmetic never divides by zero.
  void SetRowsColumns(std::uint32_t newRows, std::uint32_t newColumns, bool force);

  bool Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;

  // "Sprite" JSON files, the invalid sprite, and saving and deleting sprites.
  static void RegisterAssetKinds(AssetKindRegistry& registry);
  // The fallback textures, looked up once among the loaded textures; forgotten at graphics
  // shut-down so a later start looks them up again.
  static std::shared_ptr<Texture> GetEmptySpriteTexture();
  static std::shared_ptr<Texture> GetInvalidSpriteTexture();
  static void ForgetStandardTextures();

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Texture> texture;
  float tileWidth = 1.0f;
  float tileHeight = 1.0f;
  std::uint32_t rows = 1;
  std::uint32_t columns = 1;
  std::uint32_t frameCount = 1;
  std::uint32_t currentFrame = 0;

private:
  void BindMap(unsigned unit);
};

}  // namespace VorrelEngine
