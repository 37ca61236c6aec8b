/*
 * Exposes the light to Lua as a usertype based on Component, with its colours, radius and
 * intensity; the type, direction and cut-offs are not bound.
 */
#include "graphics/Light.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// A light made by "new" is attached to nothing and takes no slot.
void Light::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  // Both the manager and its state are dereferenced unchecked, so they must exist before this
  // call.
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Light>("Light")
      .Bases<Component>()
      .Set("SetAmbientColour", &Light::SetAmbientColour)
      .Set("SetDiffuseColour", &Light::SetDiffuseColour)
      .Set("SetSpecularColour", &Light::SetSpecularColour)
      .Set("SetRadius", &Light::SetRadius)
      .Set("SetIntensity", &Light::SetIntensity)
      .Set("ambient", &Light::ambient)
      .Set("diffuse", &Light::diffuse)
      .Set("specular", &Light::specular)
      .Set("radius", &Light::radius)
      .Set("intensity", &Light::intensity)
      .Constructors<Light()>();
}

}  // namespace VorrelEngine
