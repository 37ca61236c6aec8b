#include "graphics/Light.h"

namespace VorrelEngine {

// Not the order the fields are declared in.
MetaObject::FieldList Light::GetFields() {
  return MetaObject::Fields()
      .Add("Type", type)
      .Add("Ambient", ambient)
      .Add("Diffuse", diffuse)
      .Add("Specular", specular)
      .Add("Radius", radius)
      .Add("Intensity", intensity)
      .Add("Direction", direction)
      .Add("Cut Off", cutOff)
      .Add("Cut Off Outer", cutOffOuter);
}

}  // namespace VorrelEngine
