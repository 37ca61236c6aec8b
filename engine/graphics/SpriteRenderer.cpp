#include "graphics/SpriteRenderer.h"

#include <GL/glew.h>

#include "assets/AssetManager.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/Shader.h"
#include "graphics/ShaderUniforms.h"
#include "graphics/Sprite.h"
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
  copy->sortingOrder = copy->previousSortingOrder = sortingOrder;
  copy->blendMode = blendMode;
  copy->lightFactor = lightFactor;
  RenderablesDirty = true;
  return copy;
}

void SpriteRenderer::SetNormalSprite(const std::shared_ptr<Sprite>& value) {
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
  const std::shared_ptr<Sprite> fallback = GetDefaultSprite();
  if (!shader) return;
  if (!PrepareDraw()) return;
  const std::shared_ptr<Transform> transform = gameObject ? gameObject->GetTransform() : nullptr;
  if (!transform) return;

  if (sprite) {
    sprite->Bind(index);
    (emissiveMap ? emissiveMap : fallback)->BindEmissive();
    (normalMap ? normalMap : fallback)->BindNormal();
  } else {
    // Units 1 and 2 keep what the previous draw bound.
    fallback->Bind(0);
  }

  const std::uint32_t program = shader->GetProgramId();
  if (shader->IsScreenSpace()) {
    SetScreenSpaceUniforms(program, *transform);
  } else {
    SetWorldSpaceUniforms(program, *transform);
  }
  Uniforms::SetVec4(program, "color", colour);
  Uniforms::SetVec4(program, "emission", emission);
  if (sprite) {
    // A sheet of no columns is taken as one column.
    const std::uint32_t columns = sprite->columns == 0 ? 1 : sprite->columns;
    Uniforms::SetVec2(program, "index", static_cast<float>(index % columns), static_cast<float>(index / columns));
  } else {
    Uniforms::SetVec2(program, "index", 0.0f, 0.0f);
  }
  Uniforms::SetFloat(program, "lightFactor", lightFactor);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

void SpriteRenderer::SetWorldSpaceUniforms(std::uint32_t program, Transform& transform) {
  // Scaled by the dimensions first, then moved by the pivot, then placed by the transform.
  const Matrix3 m = transform.GetTransformationMatrix() * Matrix3::Translation(pivot.x, pivot.y) *
                    Matrix3::Scale(dimensions.x, dimensions.y);
  const float model[16] = {m.m0, m.m3, 0.0f, 0.0f,  //
                           m.m1, m.m4, 0.0f, 0.0f,  //
                           0.0f, 0.0f, 1.0f, 0.0f,  //
                           m.m2, m.m5, m.m8, 1.0f};
  Uniforms::SetMat4(program, "model", model);
  Uniforms::SetVec2(program, "offset", uvOffset);
}

void SpriteRenderer::SetScreenSpaceUniforms(std::uint32_t program, const Transform& transform) {
  // y negated: screen-space drawing skips the projection, whose flip the composite undoes.
  Uniforms::SetVec2(program, "position", transform.position.x, -transform.position.y);
  Uniforms::SetVec2(program, "size", dimensions.x * transform.scale.x, dimensions.y * transform.scale.y);
  Uniforms::SetFloat(program, "culledHeight", transform.rotation);
}

}  // namespace VorrelEngine
