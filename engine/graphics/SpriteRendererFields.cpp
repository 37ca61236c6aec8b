/*
 * Pairs inspector labels with the renderer's members in the order of the Add calls; blendMode,
 * shader and sortingOrder are not declared in SpriteRenderer itself and come from its base.
 */
#include "graphics/SpriteRenderer.h"

namespace VorrelEngine {

MetaObject::FieldList SpriteRenderer::GetFields() {
  return MetaObject::Fields()
      .Add("Blend Mode", blendMode)
      .Add("Shader", shader)
      .Add("Sprite", sprite)
      .Add("Normal Map", normalMap)
      .Add("Emissive Map", emissiveMap)
      .Add("Colour", colour)
      .Add("Emission", emission)
      .Add("Dimensions", dimensions)
      .Add("Pivot", pivot)
      .Add("UV Offset", uvOffset)
      .Add("Index", index)
      .Add("Sorting Order", sortingOrder)
      .Add("Light Factor", lightFactor);
}

}  // namespace VorrelEngine
