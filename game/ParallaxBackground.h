#pragma once
#include <memory>

#include "component/ComponentInspectors.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"
#include "scripting/Script.h"

namespace VorrelEngine {
class SpriteRenderer;
class Transform;
}  // namespace VorrelEngine

// Scrolls its object's sprite texture as the object moves: each update adds the displacement
// since the previous one, times the factor per axis and the fixed step length, to the sprite
// renderer's texture offset, wrapped into (-1, 1). Moving up scrolls against moving right.
//
// A script component underneath: attached Lua scripts still get Awake, FixedUpdate,
// LateUpdate and the collision and trigger callbacks, but never Start or Update.
class ParallaxBackground : public VorrelEngine::Script {
public:
  static constexpr const char* TypeName = "ParallaxBackground";

  ParallaxBackground();
  ~ParallaxBackground() override;

  const char* GetTypeName() const override { return TypeName; }
  // The script keys, then "Factor Displacement" and "Factor Child".
  void Serialize(VorrelEngine::Json::Writer& writer) override;
  bool Deserialize(VorrelEngine::Json::Reader& reader, VorrelEngine::Json::ReadStream& stream,
                   VorrelEngine::JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<VorrelEngine::GameObject> owner) override;
  // The two factors only: no scripts, and the enabled state and hide flags are not copied.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { VorrelEngine::ComponentInspectors::Draw(*this); }
  // The inspector's fields: "Factor Displacement" and "Factor Child".
  VorrelEngine::MetaObject::FieldList GetFields();

  void Start() override {}
  // Until a sprite renderer is found, only looks for it (each update) and nothing scrolls.
  void Update() override;

  VorrelEngine::Vector2 factorDisplacement;
  float factorChild = 0.0f;  // stored and edited only

private:
  std::shared_ptr<VorrelEngine::SpriteRenderer> spriteRenderer;
  std::shared_ptr<VorrelEngine::Transform> transform;
  // The position at the end of the previous update.
  VorrelEngine::Vector2 lastPosition;
};
