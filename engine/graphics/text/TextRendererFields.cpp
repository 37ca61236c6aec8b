/*
 * Lists the text renderer's settings for the inspector under their display labels, closing with
 * the sorting order, which it inherits.
 */
#include "graphics/text/TextRenderer.h"

namespace VorrelEngine {

MetaObject::FieldList TextRenderer::GetFields() {
  return MetaObject::Fields()
      .Add("Font", font)
      .Add("Message", message)
      .Add("Font Size", size)
      .Add("Line Spacing", spacing)
      .Add("Colour", colour)
      .Add("IsWorldSpace", isWorldSpace)
      .Add("Alignment", alignment)
      .Add("Sorting Order", sortingOrder);
}

}  // namespace VorrelEngine
