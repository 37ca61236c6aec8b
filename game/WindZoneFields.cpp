/*
 * Describes the zone's settings to the inspector and places its object after the panel is drawn.
 */
#include "game/WindZone.h"

#include "component/ComponentInspectors.h"
#include "transform/Transform.h"

// The label "Timer Duration" edits windDuration, which is stored under "Wind Duration"; labels and
// stored keys are separate strings.
VorrelEngine::MetaObject::FieldList WindZone::GetFields() {
  return VorrelEngine::MetaObject::Fields()
      .Add("Interval", interval)
      .Add("Lerp", lerp)
      .Add("Size", size)
      .Add("Direction", direction)
      .Add("Velocity", velocity)
      .Add("Strength", strength)
      .Add("Timer Duration", windDuration)
      .Add("Interval Duration", intervalDuration)
      .Add("Strength Multiplier", strengthMultiplier);
}

// Open or closed, the panel keeps the zone's object at the band's centre line.
void WindZone::DrawInspector() {
  // False means the panel removed the zone, so nothing is moved.
  if (!VorrelEngine::ComponentInspectors::Draw(*this)) return;
  const auto transform = GetTransform();
  // A size.y of 4 puts the object at y = 8.
  if (transform) transform->SetLocalPosition(VorrelEngine::Vector2(0.0f, size.y * size.y * 0.5f));
}
