/*
 * Ties the inspector's labels to the emitter's settings and steps the particles while the editor
 * preview is on. The labels stand apart from the keys used for saving: playOnce is "Controlled
 * Emission" here but "Play Once" in a saved file, so renaming a label leaves stored scenes
 * readable.
 */
#include "graphics/particles/Emitter.h"

namespace VorrelEngine {

MetaObject::FieldList Emitter::GetFields() {
  return MetaObject::Fields()
      .Add("Blend Mode", blendMode)
      .Add("Preview", preview)
      .Add("Controlled Emission", playOnce)
      .Add("Random Strength", randomBetweenTwoStrength)
      .Add("Min. Strength", baseStrength)
      .Add("Max. Strength", maxStrength)
      .Add("Direction", direction)
      .Add("Spray Angle", sprayAngle)
      .Add("Particle Rotation", particleRotation)
      .Add("Emitter Duration", duration)
      .Add("Emission Rate", emissionRate)
      .Add("Using Unscaled Delta Time", usingUnscaledDeltaTime)
      .Add("Particle Position", particlePosition)
      .Add("Random Lifetime", randomLifetime)
      .Add("Particle Lifetime", lifetime)
      .Add("Random Acceleration", randomBetweenTwoAcceleration)
      .Add("Particle Acceleration", acceleration)
      .Add("Random Speed", randomBetweenTwoSpeed)
      .Add("Particle Speed", speed)
      .Add("Random Scale", randomBetweenTwoScales)
      .Add("Particle Scale", particleScale)
      .Add("Colour Option", colourOption)
      .Add("Gradient Colour Begin", baseStartColour)
      .Add("Gradient Colour End", alternateStartColour)
      .Add("Alpha Blend", alphaBlend)
      .Add("End Colour", endColour)
      .Add("Spawn from Center", spawnFromCenter)
      .Add("Emitter Type", emitterType)
      .Add("Circle Radius/Box Size/Line Size", boxSize)
      .Add("Random Between Two Texture", randomBetweenTwoTexture)
      .Add("Texture", texture1)
      .Add("Sorting Order", sortingOrder);
}

// The preview runs after the panel, open or closed, unless the panel removed the emitter.
void Emitter::DrawInspector() {
  // A false result ends the call before another member is touched.
  if (!ComponentInspectors::Draw(*this)) return;
  // previewShown remembers the state at the last draw, so the pool is emptied once, on the change
  // from on to off, and not on every draw with the preview off.
  if (preview != previewShown) {
    previewShown = preview;
    if (!previewShown) OnDisable();
  }
  // The step follows the inspector's draw rate here, so more draws per second mean more steps.
  if (previewShown) FixedUpdate();
}

}  // namespace VorrelEngine
