#include "component/Component.h"
#include "object/GameObject.h"
#include "object/Tag.h"
#include "scripting/LuaBindManager.h"
#include "transform/Transform.h"

namespace VorrelEngine {

// No "new": components are made by the factory or by a game object's AddComponent.
void Component::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Component>("Component")
      .Bases<Object>()
      // Virtual, so a class's own override runs.
      .Set("SetEnabled", &Component::SetEnabled)
      .Set("GetTag", &Component::GetTag)
      .Set("SetTag", &Component::SetTag)
      .Set("GetTransform", &Component::GetTransform)
      .Set("GetGameObject", &Component::GetGameObject)
      .Set("CompareTag", &Component::CompareTag)
      .Set("GetComponent", &Component::GetComponent)
      .Set("GetAllComponents", &Component::GetAllComponents);
  // The child and parent queries join with the hierarchy queries.
}

}  // namespace VorrelEngine
