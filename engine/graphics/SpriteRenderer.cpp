/*
 * Draws a game object's sprite with its emissive and normal maps, colour and emission, and reads
 * and writes these settings as JSON. Render first offers the sprite to the shared SpriteBatch
 * through AddToBatch; if that declines, it binds the textures, sets the uniforms and draws one
 * quad itself. Both paths must give the shader the same values, so they share Cell and WorldModel,
 * and a value changed in one path needs the same change in the other. Render makes the batch
 * forget its GL state before and after use, so the two kinds of draw can mix.
 */
#include "graphics/SpriteRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <tuple>

#include "assets/AssetManager.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/Shader.h"
#include "graphics/ShaderUniforms.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteBatch.h"
#include "graphics/Texture.h"
#include "math/Matrix3.h"
#include "object/GameObject.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/JsonFields.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

std::shared_ptr<Sprite>& DefaultSpriteSlot() {
  static std::shared_ptr<Sprite> sprite;
  return sprite;
}

// A file's sprite name as the asset manager has it: the invalid sprite when none has the name.
std::shared_ptr<Sprite> ReadSprite(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler,
                                   bool& read) {
  std::string spriteName;
  read = Json::ReadAsString(reader, stream, handler, spriteName);
  return AssetManager::GetAssetManager()->GetSprite(spriteName);
}

}  // namespace

SpriteRenderer::SpriteRenderer() : Renderable(TypeName) {}

SpriteRenderer::~SpriteRenderer() = default;

std::shared_ptr<Sprite> SpriteRenderer::GetDefaultSprite() {
  std::shared_ptr<Sprite>& slot = DefaultSpriteSlot();
  // A built quad can lose its GL names when graphics shuts down; a fresh Sprite then asks
  // Mesh::GetQuad for one again.
  if (!slot || !slot->mesh || !slot->mesh->IsBuilt()) slot = std::make_shared<Sprite>();
  return slot;
}

void SpriteRenderer::Serialize(Json::Writer& writer) {
  Renderable::Serialize(writer);
  Json::WriteField(writer, "Sprite", sprite ? sprite->name : "");
  Json::WriteField(writer, "Normal", normalMap ? normalMap->name : "");
  Json::WriteField(writer, "Emissive", emissiveMap ? emissiveMap->name : "");
  Json::WriteField(writer, "Colour", colour);
  Json::WriteField(writer, "Emission", emission);
  Json::WriteField(writer, "Dimensions", dimensions);
  Json::WriteField(writer, "Pivot", pivot);
  Json::WriteField(writer, "UV Offset", uvOffset);
  Json::WriteField(writer, "Index", index);
  Json::WriteField(writer, "Light Factor", lightFactor);
}

bool SpriteRenderer::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  bool read = true;
  if (handler.IsKey("Sprite")) {
    sprite = ReadSprite(reader, stream, handler, read);
    RenderablesDirty = true;
    return read;
  }
  if (handler.IsKey("Normal")) {
    SetNormalSprite(ReadSprite(reader, stream, handler, read));
    return read;
  }
  if (handler.IsKey("Emissive")) {
    SetEmissiveSprite(ReadSprite(reader, stream, handler, read));
    return read;
  }
  if (handler.IsKey("Colour")) return colour.Deserialize(reader, stream, handler);
  if (handler.IsKey("Emission")) return emission.Deserialize(reader, stream, handler);
  if (handler.IsKey("Dimensions")) return dimensions.Deserialize(reader, stream, handler);
  if (handler.IsKey("Pivot")) return pivot.Deserialize(reader, stream, handler);
  if (handler.IsKey("UV Offset")) return uvOffset.Deserialize(reader, stream, handler);
  if (handler.IsKey("Index")) {
    std::uint64_t value = 0;
    if (!Json::ReadAsUint64(reader, stream, handler, value)) return false;
    index = static_cast<std::uint32_t>(value);
    return true;
  }
  if (handler.IsKey("Light Factor")) return Json::ReadAsFloat(reader, stream, handler, lightFactor);
  // A material serves here only as the source of a shader. An unknown name still returns true, as
  // its value has been read.
  if (handler.IsKey("Material")) {
    std::string materialName;
    if (!Json::ReadAsString(reader, stream, handler, materialName)) return false;
    AssetMap<Material>& materials = AssetManager::GetAssetManager()->GetMaterials();
    const auto found = materials.find(materialName);
    if (found != materials.end() && found->second) {
      shader = found->second->GetShader();
    } else {
      // Without the material there is no shader to take; the renderer keeps the one it has.
      Debug::Log(System_Error, "Sprite Renderer Error: No material named ", materialName, "; the shader stays.");
    }
    return true;
  }
  return Renderable::Deserialize(reader, stream, handler);
}

void SpriteRenderer::OnAttach(std::shared_ptr<GameObject> owner) { AttachDrawable(std::move(owner)); }

void SpriteRenderer::OnDetach(std::shared_ptr<GameObject>) { DetachDrawable(); }

std::shared_ptr<Component> SpriteRenderer::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<SpriteRenderer>();
}

// The copy shares the sprite, map and shader objects, but has its own colours, dimensions and
// offsets.
std::shared_ptr<Component> SpriteRenderer::Clone() {
  auto copy = std::make_shared<SpriteRenderer>();
  copy->SetEnabled(enabled);
  copy->shownOrder = shownOrder;
  copy->hideFlags = hideFlags;
  copy->sprite = sprite;
  copy->SetNormalSprite(normalMap);
  copy->SetEmissiveSprite(emissiveMap);
  copy->dimensions = dimensions;
  copy->index = index;
  copy->pivot = pivot;
  copy->uvOffset = uvOffset;
  copy->colour = colour;
  copy->emission = emission;
  copy->shader = shader;
  // Both orders get the same value, so the copy does not start out looking as if its order had
  // changed.
  copy->sortingOrder = copy->previousSortingOrder = sortingOrder;
  copy->blendMode = blendMode;
  copy->lightFactor = lightFactor;
  RenderablesDirty = true;
  return copy;
}

void SpriteRenderer::SetNormalSprite(const std::shared_ptr<Sprite>& value) {
  // Null changes nothing; to remove the map, pass a sprite whose path is empty. Drawing then uses
  // the default sprite in its place, which has no texture and so leads to "EmptySprite.dds".
  if (!value) return;
  normalMap = value->path.empty() ? nullptr : value;
  RenderablesDirty = true;
}

void SpriteRenderer::SetEmissiveSprite(const std::shared_ptr<Sprite>& value) {
  if (!value) return;
  emissiveMap = value->path.empty() ? nullptr : value;
  RenderablesDirty = true;
}

void SpriteRenderer::Render() {
  if (shader && shader->HasSpriteStream() && shader->IsCompiled()) {
    // Whatever was bound before this draw may have been changed by anyone.
    SpriteBatch& batch = SpriteBatch::Shared();
    batch.Forget();
    const bool queued = AddToBatch(batch);
    // Draws the sprite just queued at once and leaves the batch assuming nothing, as code that
    // runs after this may change the GL state.
    batch.Forget();
    // True also covers the cases with nothing to draw, so the single path is not tried for them.
    if (queued) return;
  }
  const std::shared_ptr<Sprite> fallback = GetDefaultSprite();
  if (!shader) return;
  if (!PrepareDraw()) return;
  const std::shared_ptr<Transform> transform = gameObject ? gameObject->GetTransform() : nullptr;
  if (!transform) return;

  if (sprite) {
    // Bind leaves unit 0 active, BindEmissive unit 1 and BindNormal unit 2. AddToBatch gives the
    // last of these as lastUnit, so a new order here has to be matched there.
    sprite->Bind(index);
    (emissiveMap ? emissiveMap : fallback)->BindEmissive();
    (normalMap ? normalMap : fallback)->BindNormal();
  } else {
    // Units 1 and 2 keep what the previous draw bound.
    fallback->Bind(0);
  }

  Shader& program = *shader;
  if (shader->IsScreenSpace()) {
    SetScreenSpaceUniforms(program, *transform);
  } else {
    SetWorldSpaceUniforms(program, *transform);
  }
  Uniforms::SetVec4(program, "color", colour);
  Uniforms::SetVec4(program, "emission", emission);
  float column = 0.0f;
  float row = 0.0f;
  Cell(column, row);
  Uniforms::SetVec2(program, "index", column, row);
  Uniforms::SetFloat(program, "lightFactor", lightFactor);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

// Returns false when the caller has to draw the sprite itself, and true when it was queued or
// there is nothing to draw. The false returns all come before NoticeChanges and before the batch
// is touched, so a declined sprite is not left half handled.
bool SpriteRenderer::AddToBatch(SpriteBatch& batch) {
  const std::shared_ptr<Sprite> fallback = GetDefaultSprite();
  // As a single draw: nothing drawn and nothing noticed.
  if (!shader) return true;
  if (!shader->HasSpriteStream() || !shader->IsCompiled() || shader->GetProgramId() == 0) return false;
  const std::shared_ptr<Transform> transform = gameObject ? gameObject->GetTransform() : nullptr;
  const std::shared_ptr<Sprite>& shown = sprite ? sprite : fallback;
  // A quad whose names went with a graphics shut-down: drawn one by one as before.
  if (!shown->mesh || !shown->mesh->IsBuilt()) return false;
  // Runs before the transform check, so changes are noticed even when the sprite cannot be placed.
  NoticeChanges();
  if (!transform) return true;

  SpriteBatch::Key key;
  key.shader = shader;
  key.mesh = shown->mesh;
  key.textures[0] = shown->texture ? shown->texture->GetId() : 0;
  if (sprite) {
    // Records the clamped frame on the sprite, as Bind does on the single path, but leaves the GL
    // state alone.
    sprite->SetCurrentFrame(index);
    key.textures[1] = (emissiveMap ? emissiveMap : fallback)->GetMapTextureId();
    key.textures[2] = (normalMap ? normalMap : fallback)->GetMapTextureId();
    key.lastUnit = 2;
  } else {
    // Units 1 and 2 keep what the previous draw bound.
    fallback->SetCurrentFrame(0);
    // Taken from the queued batch if there is one, so a renderer without a sprite can join it
    // where the rest of the key agrees.
    key.textures[1] = batch.BoundTexture(1);
    key.textures[2] = batch.BoundTexture(2);
    key.lastUnit = 0;
  }
  // When the blend mode sets no factors, the shader's previous ones stay in force, so they are
  // looked up and made part of the key.
  if (!BlendFactors(blendMode, key.multiplyFactor, key.additionFactor)) {
    std::tie(key.multiplyFactor, key.additionFactor) = batch.HeldFactors(shader);
  }

  SpriteBatch::Instance instance;
  // The shader decides how placement is read. In screen space the pivot and the texture shift are
  // not used, so cell[0] and cell[1] stay 0.
  if (shader->IsScreenSpace()) {
    // y negated: screen-space drawing skips the projection, whose flip the composite undoes.
    instance.placement[0] = transform->position.x;
    instance.placement[1] = -transform->position.y;
    instance.placement[2] = dimensions.x * transform->scale.x;
    instance.placement[3] = dimensions.y * transform->scale.y;
    instance.placement[4] = transform->rotation;
  } else {
    WorldModel(*transform, instance.placement.data());
    instance.cell[0] = uvOffset.x;
    instance.cell[1] = uvOffset.y;
  }
  Cell(instance.cell[2], instance.cell[3]);
  instance.colour = {colour.r, colour.g, colour.b, colour.a};
  instance.emission = {emission.r, emission.g, emission.b, emission.a};
  instance.lightFactor = lightFactor;
  batch.Add(key, instance);
  return true;
}

void SpriteRenderer::Cell(float& column, float& row) const {
  if (!sprite) {
    column = row = 0.0f;
    return;
  }
  // A sheet of no columns is taken as one column.
  const std::uint32_t columns = sprite->columns == 0 ? 1 : sprite->columns;
  // Frames run row by row: with 4 columns, index 6 gives column 2 (6 % 4) and row 1 (6 / 4).
  column = static_cast<float>(index % columns);
  row = static_cast<float>(index / columns);
}

// The pivot is added after scaling and is not scaled by the dimensions: with dimensions.x 2 and
// pivot.x 3, a corner at x 0.5 goes to 0.5 * 2 + 3 = 4 before the transform applies.
void SpriteRenderer::WorldModel(Transform& transform, float* columns) const {
  // Scaled by the dimensions first, then moved by the pivot, then placed by the transform.
  const Matrix3 m = transform.GetTransformationMatrix() * Matrix3::Translation(pivot.x, pivot.y) *
                    Matrix3::Scale(dimensions.x, dimensions.y);
  // Widens the 3x3 matrix to 4x4, column by column, so each line below is a column and not a row.
  // The translation in m2 and m5 ends up in elements 12 and 13.
  const float model[16] = {m.m0, m.m3, 0.0f, 0.0f,  //
                           m.m1, m.m4, 0.0f, 0.0f,  //
                           0.0f, 0.0f, 1.0f, 0.0f,  //
                           m.m2, m.m5, m.m8, 1.0f};
  std::copy(model, model + 16, columns);
}

void SpriteRenderer::SetWorldSpaceUniforms(Shader& program, Transform& transform) {
  float model[16];
  WorldModel(transform, model);
  Uniforms::SetMat4(program, "model", model);
  Uniforms::SetVec2(program, "offset", uvOffset);
}

void SpriteRenderer::SetScreenSpaceUniforms(Shader& program, const Transform& transform) {
  // y negated: screen-space drawing skips the projection, whose flip the composite undoes.
  Uniforms::SetVec2(program, "position", transform.position.x, -transform.position.y);
  Uniforms::SetVec2(program, "size", dimensions.x * transform.scale.x, dimensions.y * transform.scale.y);
  // The shader takes the rotation under the name "culledHeight"; it is the same value that
  // AddToBatch puts in placement[4].
  Uniforms::SetFloat(program, "culledHeight", transform.rotation);
}

}  // namespace VorrelEngine
