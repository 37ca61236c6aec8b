#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "math/Colour.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

// How the shaders shade a light. A stored value outside the three is kept as it is.
enum LightType : std::int32_t { DIRECTIONAL = 0, POINT = 1, SPOTLIGHT = 2 };
extern const std::array<const char*, 3> LightTypeNames;  // "DIRECTIONAL", "POINT", "SPOTLIGHT"

// Makes its game object a light source: attaching takes the first free of the graphics
// manager's eight light slots, and every frame the lighting block carries the light's colours,
// radius, intensity, cut-offs and type with its object's position and up direction. The first
// active light in slot order also gives the frame its ambient colour. A light attached while
// all eight slots are taken is never sent, until it is detached and attached again.
class Light : public Component, public std::enable_shared_from_this<Light> {
public:
  static constexpr const char* TypeName = "Light";

  Light();
  // Every setting, specular and cut-offs included.
  Light(const Light& other);
  Light& operator=(const Light&) = delete;
  ~Light() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Light Type", "Ambient", "Diffuse", "Direction", "Radius",
  // "Intensity". Specular and the cut-offs are not stored: a loaded light has their defaults.
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Both need the light to be owned by a shared pointer (std::bad_weak_ptr otherwise).
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  // Frees its slot and empties that slot's lighting record.
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  // A prefab template's light takes no slot, or it would hold one for the whole run; it takes
  // one when its object stops being a template, and gives it up when it becomes one.
  void OnOwnerHideFlagsChanged(HideFlags previous) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields: "Type", the three colours, then radius to "Cut Off Outer".
  MetaObject::FieldList GetFields();

  void SetRadius(float value) { radius = value; }
  void SetIntensity(float value) { intensity = value; }
  // Channels as given, not clamped.
  void SetAmbientColour(float r, float g, float b, float a) { ambient = Colour(r, g, b, a); }
  void SetDiffuseColour(float r, float g, float b, float a) { diffuse = Colour(r, g, b, a); }
  void SetSpecularColour(float r, float g, float b, float a) { specular = Colour(r, g, b, a); }

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  LightType type = POINT;
  Colour ambient{0.0f, 0.0f, 0.0f, 1.0f};
  Colour diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  Colour specular{1.0f, 1.0f, 1.0f, 1.0f};
  // Stored and edited; the shaders get the object's up vector instead.
  Vector2 direction{0.0f, 0.0f};
  float radius = 100.0f;
  float intensity = 1.0f;
  float cutOff = 0.0f;
  float cutOffOuter = 0.0f;

private:
  // The lowest free slot, unless this light holds one already; none when all are taken.
  void TakeSlot();
  void LeaveSlot();
};

}  // namespace VorrelEngine
