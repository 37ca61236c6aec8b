#pragma once
#include <cstdint>
#include <memory>

#include "component/ComponentInspectors.h"
#include "graphics/Renderable.h"
#include "math/Colour.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class Sprite;

// Draws one cell of a sprite sheet as a textured quad, tinted by its colour and lit through an
// optional normal map and an optional emissive map. In world space the quad is scaled by
// `dimensions`, moved by `pivot` and placed by the object's transform; with a shader that
// defines SCREEN_SPACE it is placed on the target instead (see the sprite shaders). Draws
// nothing until it has a shader.
class SpriteRenderer : public Renderable {
public:
  static constexpr const char* TypeName = "SpriteRenderer";

  SpriteRenderer();
  ~SpriteRenderer() override;

  const char* GetTypeName() const override { return TypeName; }
  // The drawable keys, then "Sprite", "Normal", "Emissive" (sprite names, "" for none),
  // "Colour", "Emission", "Dimensions", "Pivot", "UV Offset", "Index", "Light Factor".
  void Serialize(Json::Writer& writer) override;
  // One key per call. "Sprite" naming no sprite gives the invalid sprite; "Normal" and
  // "Emissive" naming none clear the map. The older "Material" key takes that material's shader;
  // naming no material logs an error and keeps the current shader.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Files itself with the graphics manager under the owner's layer; needs the renderer to be
  // owned by a shared pointer (std::bad_weak_ptr otherwise).
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // Everything drawn with, the maps only when they came from files; no owner.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields, from "Blend Mode" to "Light Factor"; the maps are written directly.
  MetaObject::FieldList GetFields();
  // Through a shader that takes the sprite instance stream, a batch of one drawn at once;
  // through any other, one draw with the values as uniforms.
  void Render() override;
  // Queues the draw when the shader takes the instance stream and is usable.
  bool AddToBatch(SpriteBatch& batch) override;

  // A sprite loaded from a file becomes the map; one without a path (the invalid sprite)
  // clears it; an empty pointer changes nothing. Either way the render lists are re-sorted.
  void SetNormalSprite(const std::shared_ptr<Sprite>& value);
  void SetEmissiveSprite(const std::shared_ptr<Sprite>& value);
  std::shared_ptr<Sprite> GetNormalSprite() const { return normalMap; }
  std::shared_ptr<Sprite> GetEmissiveSprite() const { return emissiveMap; }

  // Stands in for a missing sprite or map: no texture, one frame, the 1 x 1 quad. Made at the
  // first draw (and again after a graphics shut-down released its quad).
  static std::shared_ptr<Sprite> GetDefaultSprite();

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  std::shared_ptr<Sprite> sprite;
  Colour colour;
  Colour emission;
  Vector2 dimensions{1.0f, 1.0f};
  Vector2 pivot{0.0f, 0.0f};
  Vector2 uvOffset{0.0f, 0.0f};
  float lightFactor = 1.0f;
  std::uint32_t index = 0;

private:
  void SetWorldSpaceUniforms(Shader& program, Transform& transform);
  void SetScreenSpaceUniforms(Shader& program, const Transform& transform);
  // The model matrix as the world-space shaders take it, column after column.
  void WorldModel(Transform& transform, float* columns) const;
  // The sheet column and row of the index; (0, 0) without a sprite.
  void Cell(float& column, float& row) const;

  std::shared_ptr<Sprite> normalMap;
  std::shared_ptr<Sprite> emissiveMap;
};

}  // namespace VorrelEngine
