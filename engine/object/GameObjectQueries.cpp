/*
 * Answers component queries that reach beyond one object, down through its children or up through
 * its ancestors. Downward queries hand WalkDepthFirst a function listing children, a test run on
 * entering a child and a step run on leaving it. Upward queries all loop over the list built by
 * AncestorObjects. Single-type queries go by type name, and their list forms keep an empty entry
 * for an object lacking the component.
 */
#include "object/GameObject.h"
#include "transform/Transform.h"
#include "utilities/DepthFirstWalk.h"

namespace VorrelEngine {

namespace {

using ObjectList = std::vector<std::shared_ptr<GameObject>>;

// A child that is not visited is skipped together with its whole subtree.
bool Visited(const GameObject& child, bool includeInactive) {
  return includeInactive || child.GetActiveInHierarchy();
}

void Append(ComponentList& list, const ComponentList& more) { list.insert(list.end(), more.begin(), more.end()); }

}  // namespace

std::shared_ptr<Component> GameObject::GetComponentInChildren(const std::string& typeName, bool onlyDirect,
                                                              bool includeInactive) const {
  std::shared_ptr<Component> found;
  // With onlyDirect the child function returns an empty list, so the walk ends at the first level.
  // The object itself is not searched, because the walk starts from its children.
  WalkDepthFirst(
      ChildObjects(),
      [onlyDirect](const std::shared_ptr<GameObject>& child) { return onlyDirect ? ObjectList{} : child->ChildObjects(); },
      [&](const std::shared_ptr<GameObject>& child) {
        // Once something is found, each remaining child is refused here, so the walk runs out
        // without descending further or overwriting the result.
        if (found || !Visited(*child, includeInactive)) return false;
        found = child->GetComponent(typeName);
        // Descends only while nothing is found. A child is thus tested before its own children,
        // and a match deep under the first child beats one on the second child.
        return !found;
      },
      [](const std::shared_ptr<GameObject>&) {});
  return found;
}

std::shared_ptr<Component> GameObject::GetComponentInParent(const std::string& typeName, bool onlyParent) const {
  // Ancestors come nearest first, so the closest match wins. Unlike the child queries, this one
  // does not check whether an object is active.
  for (const auto& ancestor : AncestorObjects(onlyParent)) {
    if (std::shared_ptr<Component> found = ancestor->GetComponent(typeName)) return found;
  }
  return nullptr;
}

void GameObject::GetComponentsInChildren(const std::string& typeName, ComponentList& list, bool onlyDirect,
                                         bool includeInactive) const {
  WalkDepthFirst(
      ChildObjects(),
      [onlyDirect](const std::shared_ptr<GameObject>& child) { return onlyDirect ? ObjectList{} : child->ChildObjects(); },
      [&](const std::shared_ptr<GameObject>& child) {
        if (!Visited(*child, includeInactive)) return false;
        // Pushed even when empty, giving one entry per visited child. Three visited children with
        // the component missing on the second yield three entries, the middle one empty.
        list.push_back(child->GetComponent(typeName));
        return true;
      },
      [](const std::shared_ptr<GameObject>&) {});
}

ComponentList GameObject::GetComponentsInChildren(const std::string& typeName, bool onlyDirect,
                                                  bool includeInactive) const {
  ComponentList list;
  GetComponentsInChildren(typeName, list, onlyDirect, includeInactive);
  return list;
}

void GameObject::GetComponentsInParent(const std::string& typeName, ComponentList& list, bool onlyParent) const {
  for (const auto& ancestor : AncestorObjects(onlyParent)) list.push_back(ancestor->GetComponent(typeName));
}

ComponentList GameObject::GetComponentsInParent(const std::string& typeName, bool onlyParent) const {
  ComponentList list;
  GetComponentsInParent(typeName, list, onlyParent);
  return list;
}

// Each visited child's subtree comes before the child's own components.
ComponentList GameObject::GetAllComponentsInChildren(bool onlyDirect, bool includeInactive) const {
  ComponentList list;
  // Components are appended on leaving a child, not on entering it. For child A with its own child
  // B, B's components precede A's.
  WalkDepthFirst(
      ChildObjects(),
      [onlyDirect](const std::shared_ptr<GameObject>& child) { return onlyDirect ? ObjectList{} : child->ChildObjects(); },
      [includeInactive](const std::shared_ptr<GameObject>& child) { return Visited(*child, includeInactive); },
      [&list](const std::shared_ptr<GameObject>& child) { Append(list, child->GetAllComponents()); });
  return list;
}

std::vector<std::shared_ptr<GameObject>> GameObject::AncestorObjects(bool onlyParent) const {
  ObjectList ancestors;
  // Climbs until an object has no parent, so a root object gives an empty list.
  for (std::shared_ptr<GameObject> parent = ParentObject(); parent; parent = parent->ParentObject()) {
    ancestors.push_back(parent);
    if (onlyParent) break;
  }
  return ancestors;
}

// From the root down to the parent.
ComponentList GameObject::GetAllComponentsInParent(bool onlyParent) const {
  ComponentList list;
  // Kept in a local so that both reverse iterators refer to the same vector. With parent P and
  // grandparent G it holds P, G, and the loop appends G's components before P's.
  const ObjectList ancestors = AncestorObjects(onlyParent);
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) Append(list, (*it)->GetAllComponents());
  return list;
}

}  // namespace VorrelEngine
