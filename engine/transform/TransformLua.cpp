#include "object/GameObject.h"
#include "scripting/LuaBindManager.h"
#include "transform/Transform.h"

namespace VorrelEngine {

// Scripts may write the six value fields directly; Update reconciles such writes. A transform
// made by "new" lives in its script value alone, so the operations that need a shared pointer
// to it (the local setters, re-parenting) raise a script error on it.
void Transform::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Transform>("Transform")
      .Bases<Component>()
      .Set("position", &Transform::position)
      .Set("localPosition", &Transform::localPosition)
      .Set("scale", &Transform::scale)
      .Set("localScale", &Transform::localScale)
      .Set("rotation", &Transform::rotation)
      .Set("localRotation", &Transform::localRotation)
      .Set("SetParent", &Transform::SetParent)
      .Set("Unparent", &Transform::Unparent)
      .Set("GetParent", &Transform::GetParent)
      .Set("FindChild", &Transform::FindChild)
      .Set("FindChildren", &Transform::FindChildren)
      .Set("GetChild", &Transform::GetChild)
      .Set("GetChildren", &Transform::GetChildren)
      .Set("DetachChildren", &Transform::DetachChildren)
      .Set("IsChildOf", &Transform::IsChildOf)
      .Set("SetPosition", &Transform::SetPosition)
      .Set("SetScale", &Transform::SetScale)
      .Set("SetRotation", &Transform::SetRotation)
      .Set("SetLocalPosition", &Transform::SetLocalPosition)
      .Set("SetLocalScale", &Transform::SetLocalScale)
      .Set("SetLocalRotation", &Transform::SetLocalRotation)
      .Set("SetUp", &Transform::SetUp)
      .Set("SetRight", &Transform::SetRight)
      .Set("GetPosition", &Transform::GetPosition)
      .Set("GetScale", &Transform::GetScale)
      .Set("GetRotation", &Transform::GetRotation)
      .Set("GetLocalPosition", &Transform::GetLocalPosition)
      .Set("GetLocalScale", &Transform::GetLocalScale)
      .Set("GetLocalRotation", &Transform::GetLocalRotation)
      .Set("GetUp", &Transform::GetUp)
      .Set("GetRight", &Transform::GetRight)
      .Set("GetTransformationMatrix", &Transform::GetTransformationMatrix)
      .Set("GetLocalTransformationMatrix", &Transform::GetLocalTransformationMatrix)
      .Set("Translate", &Transform::Translate)
      .Set("GetTransform", &Component::GetTransform)
      .Set("GetGameObject", &Component::GetGameObject)
      .Constructors<Transform()>();
}

}  // namespace VorrelEngine
