#include "object/GameObject.h"
#include "transform/Transform.h"

namespace VorrelEngine {

namespace {

// A child that is not visited is skipped together with its whole subtree.
bool Visited(const GameObject& child, bool includeInactive) {
  return includeInactive || child.GetActiveInHierarchy();
}

void Append(ComponentList& list, const ComponentList& more) { list.insert(list.end(), more.begin(), more.end()); }

}  // namespace

std::shared_ptr<Component> GameObject::GetComponentInChildren(const std::string& typeName, bool onlyDirect,
                                                              bool includeInactive) const {
  for (const auto& child : ChildObjects()) {
    if (!Visited(*child, includeInactive)) continue;
    if (std::shared_ptr<Component> found = child->GetComponent(typeName)) return found;
    if (!onlyDirect) {
      if (std::shared_ptr<Component> found = child->GetComponentInChildren(typeName, false, includeInactive)) {
        return found;
      }
    }
  }
  return nullptr;
}

std::shared_ptr<Component> GameObject::GetComponentInParent(const std::string& typeName, bool onlyParent) const {
  const std::shared_ptr<GameObject> parent = ParentObject();
  if (!parent) return nullptr;
  std::shared_ptr<Component> found = parent->GetComponent(typeName);
  if (found || onlyParent) return found;
  return parent->GetComponentInParent(typeName, false);
}

void GameObject::GetComponentsInChildren(const std::string& typeName, ComponentList& list, bool onlyDirect,
                                         bool includeInactive) const {
  for (const auto& child : ChildObjects()) {
    if (!Visited(*child, includeInactive)) continue;
    list.push_back(child->GetComponent(typeName));
    if (!onlyDirect) child->GetComponentsInChildren(typeName, list, false, includeInactive);
  }
}

ComponentList GameObject::GetComponentsInChildren(const std::string& typeName, bool onlyDirect,
                                                  bool includeInactive) const {
  ComponentList list;
  GetComponentsInChildren(typeName, list, onlyDirect, includeInactive);
  return list;
}

void GameObject::GetComponentsInParent(const std::string& typeName, ComponentList& list, bool onlyParent) const {
  const std::shared_ptr<GameObject> parent = ParentObject();
  if (!parent) return;
  list.push_back(parent->GetComponent(typeName));
  if (!onlyParent) parent->GetComponentsInParent(typeName, list, false);
}

ComponentList GameObject::GetComponentsInParent(const std::string& typeName, bool onlyParent) const {
  ComponentList list;
  GetComponentsInParent(typeName, list, onlyParent);
  return list;
}

ComponentList GameObject::GetAllComponentsInChildren(bool onlyDirect, bool includeInactive) const {
  ComponentList list;
  for (const auto& child : ChildObjects()) {
    if (!Visited(*child, includeInactive)) continue;
    if (!onlyDirect) Append(list, child->GetAllComponentsInChildren(false, includeInactive));
    Append(list, child->GetAllComponents());
  }
  return list;
}

ComponentList GameObject::GetAllComponentsInParent(bool onlyParent) const {
  ComponentList list;
  const std::shared_ptr<GameObject> parent = ParentObject();
  if (!parent) return list;
  if (!onlyParent) list = parent->GetAllComponentsInParent(false);
  Append(list, parent->GetAllComponents());
  return list;
}

}  // namespace VorrelEngine
