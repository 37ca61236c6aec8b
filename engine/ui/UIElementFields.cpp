/*
 * Builds the inspector's field lists for the three element classes by pairing a label with each
 * editable member. Run-time state such as elapsedTime is not offered.
 */
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "vorrelengine/EasingFunctions.h"

namespace VorrelEngine {

// The labels are separate from the JSON keys: timeTaken is "Time" here but "Time Taken" in
// Canvas::Serialize, so changing a label leaves the written data alone.
MetaObject::FieldList Canvas::GetFields() {
  return MetaObject::Fields()
      .Add("Is Active", isActive)
      .Add("Easing Type", easingType)
      .Add("Start Position", startPosition)
      .Add("End Position", endPosition)
      .Add("Time", timeTaken)
      .Add("Canvas Size", canvasSize)
      .Add("Scale Factor", scaleFactor)
      .Add("Padding Top", paddingTop)
      .Add("Padding Bottom", paddingBottom)
      .Add("Padding Left", paddingLeft)
      .Add("Padding Right", paddingRight)
      .Add("Spacing", spacing)
      .Add("Vertical Layout", verticalLayout)
      .Add("Horizontal Layout", horizontalLayout);
}

// buttonSize and the button states are not among these fields.
MetaObject::FieldList Button::GetFields() {
  return MetaObject::Fields()
      .Add("Interactable", interactable)
      .Add("Easing Type", easingType)
      .Add("Start Position", startPosition)
      .Add("End Position", endPosition)
      .Add("Time Taken", timeTaken)
      .Add("Normal Colour", normalColour)
      .Add("Highlighted Colour", highlightedColour)
      .Add("Pressed Colour", pressedColour)
      .Add("Disabled Colour", disabledColour);
}

MetaObject::FieldList Image::GetFields() { return MetaObject::Fields().Add("Image Size", imageSize).Add("Fill", fill); }

}  // namespace VorrelEngine
