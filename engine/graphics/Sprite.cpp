/*
 * Keeps a texture sheet together with the quad that draws one cell of it, and binds both for
 * drawing. SetRowsColumns derives the quad, frame count and cell size from the layout, so a change
 * of rows or columns has to go through it; Deserialize stores the counts alone and relies on the
 * forced call set up in RegisterAssetKinds. Bind serves the sheet and BindMap the emissive and
 * normal maps. Two process-wide slots hold the fallback textures, filled at first use and emptied
 * by ForgetStandardTextures.
 */
#include "graphics/Sprite.h"

#include <GL/glew.h>

#include <algorithm>
#include <limits>
#include <string>

#include "assets/AssetKindHelpers.h"
#include "graphics/Mesh.h"
#include "graphics/Texture.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

struct StandardTexture {
  bool lookedUp = false;
  std::shared_ptr<Texture> texture;
};

StandardTexture& EmptyTexture() {
  static StandardTexture slot;
  return slot;
}

StandardTexture& InvalidTexture() {
  static StandardTexture slot;
  return slot;
}

std::shared_ptr<Texture> LookUpOnce(StandardTexture& slot, const char* name) {
  if (!slot.lookedUp) {
    // Set whatever the lookup returns, so a missing texture is logged once and not searched for
    // again at every bind.
    slot.lookedUp = true;
    slot.texture = AssetManager::GetAssetManager()->GetTexture(name);
    if (!slot.texture) Debug::Log(System_Error, "Graphics Error: Missing standard texture ", name);
  }
  return slot.texture;
}

// Takes 64 bits so that a product or a parsed number is clamped before it is narrowed: 0 gives 1,
// and 5000000000 gives 4294967295.
std::uint32_t AtLeastOne(std::uint64_t count) {
  return static_cast<std::uint32_t>(
      std::clamp<std::uint64_t>(count, 1, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

Sprite::Sprite() : mesh(Mesh::GetQuad(1, 1, 1)) {}

Sprite::~Sprite() = default;

void Sprite::SetCurrentFrame(std::uint32_t frame) {
  // Frames count from 0, so on a sheet of 8 frames a request for 8 or 20 becomes 7.
  if (frame >= frameCount) frame = frameCount == 0 ? 0 : frameCount - 1;
  currentFrame = frame;
}

void Sprite::Bind(std::uint32_t frame) {
  SetCurrentFrame(frame);
  if (mesh && mesh->IsBuilt()) glBindVertexArray(mesh->GetVertexArray());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? texture->GetId() : 0);
}

std::uint32_t Sprite::GetMapTextureId() {
  std::shared_ptr<Texture> map = texture;
  // The invalid-sprite picture is never lighting data.
  if (!map || map == GetInvalidSpriteTexture()) map = GetEmptySpriteTexture();
  return map ? map->GetId() : 0;
}

// Leaves the given unit active, so the order of BindEmissive and BindNormal decides which unit
// later texture calls act on.
void Sprite::BindMap(unsigned unit) {
  const std::uint32_t map = GetMapTextureId();
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, map);
}

void Sprite::BindNormal() { BindMap(2); }

void Sprite::BindEmissive() { BindMap(1); }

void Sprite::SetRowsColumns(std::uint32_t newRows, std::uint32_t newColumns, bool force) {
  newRows = AtLeastOne(newRows);
  newColumns = AtLeastOne(newColumns);
  if (!force && newRows == rows && newColumns == columns) return;
  rows = newRows;
  columns = newColumns;
  mesh = Mesh::GetQuad(rows, columns, 1);
  // The product is formed in 64 bits: 65536 rows of 65536 columns would wrap to 0 in 32 bits, but
  // here it is clamped to 4294967295.
  frameCount = AtLeastOne(static_cast<std::uint64_t>(rows) * columns);
  tileWidth = 1.0f / static_cast<float>(columns);
  tileHeight = 1.0f / static_cast<float>(rows);
}

bool Sprite::Serialize(Json::Writer& writer) {
  bool written = Json::WriteKey(writer, "Type") && Json::WriteString(writer, "Sprite");
  // The earlier result comes last in the &&, so later fields are still written after one has
  // failed.
  written = Json::WriteKey(writer, "Name") && Json::WriteString(writer, name) && written;
  written = Json::WriteKey(writer, "Texture") && Json::WriteString(writer, texture ? texture->name : "") && written;
  written = Json::WriteKey(writer, "Rows") && writer.Uint(rows) && written;
  written = Json::WriteKey(writer, "Columns") && writer.Uint(columns) && written;
  return written;
}

bool Sprite::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Type")) {
    Json::Step(reader, stream, handler);
    return true;
  }
  if (handler.IsKey("Name")) return Json::ReadAsString(reader, stream, handler, name);
  if (handler.IsKey("Texture")) {
    std::string textureName;
    if (!Json::ReadAsString(reader, stream, handler, textureName)) return false;
    texture = AssetManager::GetAssetManager()->GetTexture(textureName);
    return true;
  }
  const bool isRows = handler.IsKey("Rows");
  if (isRows || handler.IsKey("Columns")) {
    std::uint64_t count = 0;
    if (!Json::ReadAsUint64(reader, stream, handler, count)) return false;
    (isRows ? rows : columns) = AtLeastOne(count);
    return true;
  }
  return false;
}

std::shared_ptr<Texture> Sprite::GetEmptySpriteTexture() { return LookUpOnce(EmptyTexture(), EmptySpriteTextureName); }

std::shared_ptr<Texture> Sprite::GetInvalidSpriteTexture() {
  return LookUpOnce(InvalidTexture(), InvalidSpriteTextureName);
}

void Sprite::ForgetStandardTextures() {
  EmptyTexture() = StandardTexture{};
  InvalidTexture() = StandardTexture{};
}

void Sprite::RegisterAssetKinds(AssetKindRegistry& registry) {
  // Hands out the address of the sprite's own texture slot, not a copy of the pointer, and null
  // when the sprite has no texture.
  const AssetKinds::IconOf<Sprite> icon = [](AssetManager&, Sprite& sprite) -> TextureSlot* {
    return sprite.texture ? &sprite.texture : nullptr;
  };
  // The last callback forces the layout, because Deserialize reads the counts straight into rows
  // and columns; an unforced call would compare them with themselves and leave the old quad and
  // frame count.
  registry.RegisterJsonKind(
      "Sprite", AssetKinds::JsonKind<Sprite>(
                    0, "Sprite", &AssetManager::GetSprites, [] { return std::make_shared<Sprite>(); }, icon,
                    [](Sprite& sprite) { sprite.SetRowsColumns(sprite.rows, sprite.columns, true); }));
  registry.RegisterStoredKind(StoredAssetKind::Sprite,
                              AssetKinds::SavedAndDeletedKind<Sprite>(&AssetManager::GetSprites, icon));
  registry.RegisterInvalidSpriteMaker([](const std::shared_ptr<Texture>& picture) {
    if (!picture) Debug::Log(System_Error, "Graphics Error: Missing standard texture ", InvalidSpriteTextureName);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = picture;
    return sprite;
  });
}

}  // namespace VorrelEngine
