/*
 * Turns an object's movement into a shift of its sprite's texture offset. Update first looks up
 * the sprite renderer and the transform, and in later calls scrolls by the distance moved since
 * lastPosition. Clone and the JSON methods handle the two factors but not the looked-up
 * references, so a copy searches again on its own object.
 */
#include "game/ParallaxBackground.h"

#include <cmath>

#include "graphics/SpriteRenderer.h"
#include "object/GameObject.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "utilities/JsonFields.h"
#include "utilities/JsonTokenHandler.h"

using namespace VorrelEngine;

ParallaxBackground::ParallaxBackground() : Script(TypeName) {}

ParallaxBackground::~ParallaxBackground() = default;

std::shared_ptr<Component> ParallaxBackground::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<ParallaxBackground>();
}

std::shared_ptr<Component> ParallaxBackground::Clone() {
  auto copy = std::make_shared<ParallaxBackground>();
  copy->factorDisplacement = factorDisplacement;
  copy->factorChild = factorChild;
  return copy;
}

void ParallaxBackground::Update() {
  const std::shared_ptr<GameObject> owner = GetGameObject();
  // Finding the renderer and scrolling fall in separate updates, so the first scroll measures from
  // a position already recorded below, not from the default one.
  if (!spriteRenderer) {
    if (owner) {
      spriteRenderer = owner->GetComponent<SpriteRenderer>();
      transform = owner->GetTransform();
    }
  } else if (transform) {
    // The fixed step, not the frame time: 0 until physics has stepped, so nothing scrolls then.
    const float step = static_cast<float>(FrameRateController::GetFrameRateController()->GetFixedDeltaTime());
    const Vector2 position = transform->GetPosition();
    Vector2& offset = spriteRenderer->uvOffset;
    offset.x += (position.x - lastPosition.x) * factorDisplacement.x * step;
    // With both factors 1 and a step of 0.02, moving 5 right adds 0.1 to x, and moving 5 up takes
    // 0.1 from y.
    offset.y += -((position.y - lastPosition.y) * factorDisplacement.y) * step;
    // fmod keeps the sign: 1.25 becomes 0.25 and -1.25 becomes -0.25. A small offset also keeps
    // its float precision for tiny shifts.
    offset.x = std::fmod(offset.x, 1.0f);
    offset.y = std::fmod(offset.y, 1.0f);
  }
  if (transform) lastPosition = transform->GetPosition();
}

void ParallaxBackground::Serialize(Json::Writer& writer) {
  Script::Serialize(writer);
  Json::WriteField(writer, "Factor Displacement", factorDisplacement);
  Json::WriteField(writer, "Factor Child", factorChild);
}

bool ParallaxBackground::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Factor Displacement")) return factorDisplacement.Deserialize(reader, stream, handler);
  if (handler.IsKey("Factor Child")) return Json::ReadAsFloat(reader, stream, handler, factorChild);
  return Script::Deserialize(reader, stream, handler);
}
