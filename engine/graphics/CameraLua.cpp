#include "graphics/Camera.h"
#include "graphics/Shader.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// A camera made by "new" is attached to nothing; scripts reach a game object's camera through
// the game object.
void Camera::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Camera>("Camera")
      .Bases<Component>()
      .Set("SetSortingOrder", &Camera::SetSortingOrder)
      .Set("zoom", &Camera::zoom)
      .Set("postProcessor", &Camera::postProcessor)
      .Set("postProcessFloat", &Camera::postProcessFloat)
      .Constructors<Camera()>();
}

}  // namespace VorrelEngine
