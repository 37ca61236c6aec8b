#include <string>

#include "component/Component.h"
#include "object/GameObject.h"
#include "object/Tag.h"
#include "scripting/LuaBindManager.h"
#include "transform/Transform.h"

namespace VorrelEngine {

namespace {

// The list-filling queries append to the script's own table, after its last entry; an object
// without the component leaves its place empty, as in the returned lists.
void Append(const Scripting::LuaTable& list, const ComponentList& found) {
  const std::size_t first = list.Length() + 1;
  for (std::size_t i = 0; i < found.size(); ++i) list.Set(first + i, found[i]);
}

}  // namespace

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
      .Set("GetComponentInChildren", &Component::GetComponentInChildren)
      .Set("GetComponentInParent", &Component::GetComponentInParent)
      .Set("GetAllComponents", &Component::GetAllComponents)
      .Set("GetAllComponentsInChildren", &Component::GetAllComponentsInChildren)
      .Set("GetAllComponentsInParent", &Component::GetAllComponentsInParent)
      .Set("GetComponentsInChildren",
           Scripting::Overloads(
               static_cast<ComponentList (Component::*)(const std::string&, bool, bool) const>(
                   &Component::GetComponentsInChildren),
               [](const Component& self, const std::string& typeName, const Scripting::LuaTable& list,
                  bool onlyDirect, bool includeInactive) {
                 Append(list, self.GetComponentsInChildren(typeName, onlyDirect, includeInactive));
               }))
      .Set("GetComponentsInParent",
           Scripting::Overloads(
               static_cast<ComponentList (Component::*)(const std::string&, bool) const>(
                   &Component::GetComponentsInParent),
               [](const Component& self, const std::string& typeName, const Scripting::LuaTable& list,
                  bool onlyParent) { Append(list, self.GetComponentsInParent(typeName, onlyParent)); }));
}

}  // namespace VorrelEngine
