/*
 * Keeps a light in step with the graphics manager's table of light slots, and saves, loads and
 * copies its settings. Attaching, detaching and a change of the owner's hide flags all come down
 * to TakeSlot or LeaveSlot. Both search the table for this very object, so the light stores no
 * slot number of its own. The table holds shared pointers, so a light in a slot stays alive until
 * that slot lets it go.
 */
#include "graphics/Light.h"

#include <algorithm>

#include "graphics/GraphicsManager.h"
#include "object/GameObject.h"
#include "utilities/JsonFields.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

const std::array<const char*, 3> LightTypeNames = {"DIRECTIONAL", "POINT", "SPOTLIGHT"};

Light::Light() : Component(TypeName) {}

// The shared_from_this base starts afresh, so the copy has no owner until a shared pointer takes
// it, as make_shared does in Clone. The copy is in no slot either: it gets one by being attached.
Light::Light(const Light& other)
    : Component(TypeName),
      std::enable_shared_from_this<Light>(),
      type(other.type),
      ambient(other.ambient),
      diffuse(other.diffuse),
      specular(other.specular),
      direction(other.direction),
      radius(other.radius),
      intensity(other.intensity),
      cutOff(other.cutOff),
      cutOffOuter(other.cutOffOuter) {
  enabled = other.enabled;
  shownOrder = other.shownOrder;
  hideFlags = other.hideFlags;
}

Light::~Light() = default;

void Light::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteField(writer, "Light Type", static_cast<int>(type));
  Json::WriteField(writer, "Ambient", ambient);
  Json::WriteField(writer, "Diffuse", diffuse);
  Json::WriteField(writer, "Direction", direction);
  Json::WriteField(writer, "Radius", radius);
  Json::WriteField(writer, "Intensity", intensity);
}

bool Light::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Light Type")) {
    int value = 0;
    if (!Json::ReadAsInt(reader, stream, handler, value)) return false;
    type = static_cast<LightType>(value);
    return true;
  }
  if (handler.IsKey("Ambient")) return ambient.Deserialize(reader, stream, handler);
  if (handler.IsKey("Diffuse")) return diffuse.Deserialize(reader, stream, handler);
  if (handler.IsKey("Direction")) return direction.Deserialize(reader, stream, handler);
  if (handler.IsKey("Radius")) return Json::ReadAsFloat(reader, stream, handler, radius);
  if (handler.IsKey("Intensity")) return Json::ReadAsFloat(reader, stream, handler, intensity);
  // Keys that are not the light's own, such as those Object::Serialize wrote, are left to the
  // base.
  return Object::Deserialize(reader, stream, handler);
}

void Light::OnAttach(std::shared_ptr<GameObject> owner) {
  // A missing owner counts as no template, so the light still takes a slot.
  if (!owner || !HoldsTemplateFlags(owner->GetHideFlags())) TakeSlot();
}

void Light::OnDetach(std::shared_ptr<GameObject>) { LeaveSlot(); }

void Light::OnOwnerHideFlagsChanged(HideFlags previous) {
  if (!gameObject) return;
  // The owner must already carry its new flags here. Only crossing between template and
  // non-template acts; any other flag change leaves the slot alone.
  const bool wasTemplate = HoldsTemplateFlags(previous);
  const bool isTemplate = HoldsTemplateFlags(gameObject->GetHideFlags());
  if (wasTemplate && !isTemplate) TakeSlot();
  if (!wasTemplate && isTemplate) LeaveSlot();
}

void Light::TakeSlot() {
  const std::shared_ptr<Light> self = shared_from_this();
  auto& lights = GraphicsManager::GetGraphicsManager()->GetLights();
  // Without this check a second call would put the light in two slots, and LeaveSlot, which stops
  // at the first match, would leave one behind.
  if (std::find(lights.begin(), lights.end(), self) != lights.end()) return;
  for (std::shared_ptr<Light>& slot : lights) {
    if (!slot) {
      slot = self;
      return;
    }
  }
}

void Light::LeaveSlot() {
  const std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  std::array<std::shared_ptr<Light>, MaxLights>& lights = graphics->GetLights();
  for (std::size_t i = 0; i < MaxLights; ++i) {
    if (lights[i].get() != this) continue;
    // This may drop the last reference to the light, so from here on only locals are used, no
    // members.
    lights[i].reset();
    // Record i describes slot i, so both are cleared under the same index.
    graphics->GetLightData()[i].SetEmpty();
    return;
  }
}

std::shared_ptr<Component> Light::Create(std::shared_ptr<GameObject>) { return std::make_shared<Light>(); }

std::shared_ptr<Component> Light::Clone() { return std::make_shared<Light>(*this); }

}  // namespace VorrelEngine
