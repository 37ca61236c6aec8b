/*
 * Builds the camera's field list by chaining one label and member per entry, from its viewport
 * ratios to its post-process float.
 */
#include "graphics/Camera.h"

namespace VorrelEngine {

MetaObject::FieldList Camera::GetFields() {
  return MetaObject::Fields()
      .Add("Viewport Position", ratioPosition)
      .Add("Viewport Size", ratioSize)
      .Add("Zoom", zoom)
      .Add("Clear Colour", clearColour)
      .Add("Mask", layerMask)
      .Add("Sorting Order", sortingOrder)
      .Add("Post Processor", postProcessor)
      .Add("Post Process Float", postProcessFloat);
}

}  // namespace VorrelEngine
