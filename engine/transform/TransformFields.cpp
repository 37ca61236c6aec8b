/*
 * Pairs labels with the six public value fields, the world set first, each set ordered position,
 * scale, rotation.
 */
#include "transform/Transform.h"

namespace VorrelEngine {

MetaObject::FieldList Transform::GetFields() {
  return MetaObject::Fields()
      .Add("Position", position)
      .Add("Scale", scale)
      .Add("Rotation", rotation)
      .Add("Local Position", localPosition)
      .Add("Local Scale", localScale)
      .Add("Local Rotation", localRotation);
}

}  // namespace VorrelEngine
