/*
 * Maintains both ends of the link between transforms: SetParent changes the child's parent pointer
 * and the parent's child list together, and unparenting, detaching and cloning all go through it.
 * A relink leaves the world values alone and derives the local ones again. The lookups read these
 * same links.
 */
#include <algorithm>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "transform/Transform.h"
#include "transform/TransformImpl.h"

namespace VorrelEngine {

void Transform::SetParent(const std::shared_ptr<Transform>& parent, bool) {
  // Starts at the new parent itself, which covers both refused cases. A loop in the links would
  // leave every walk up the chain without an end.
  for (const Transform* p = parent.get(); p; p = p->impl->parent.get()) {
    if (p == this) return;
  }
  // Held for the call: the old parent's list may hold the last reference to this transform.
  std::shared_ptr<Transform> self;
  // A root that stays a root stores no link, so that call works even on a transform no shared
  // pointer holds.
  if (impl->parent || parent) self = shared_from_this();

  if (impl->parent) {
    auto& siblings = impl->parent->impl->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& t) { return t.get() == this; });
    // Erased before the append below, so setting the same parent again moves this transform to the
    // end of the list.
    if (it != siblings.end()) siblings.erase(it);
  }
  impl->parent = parent;
  if (parent) {
    if (gameObject && parent->gameObject) gameObject->SetActiveInHierarchy(parent->gameObject->GetActiveSelf());
    auto& siblings = parent->impl->children;
    if (std::none_of(siblings.begin(), siblings.end(), [this](const auto& t) { return t.get() == this; })) {
      siblings.push_back(self);
    }
  } else if (gameObject) {
    gameObject->SetActiveInHierarchy(true);
  }
  // A transform at world x 14 put under an unscaled, unrotated parent at x 10 gets local x 4.
  impl->UpdateLocalFromWorld();
  impl->UpdateChildren();
}

void Transform::Unparent() { SetParent(nullptr, true); }

std::shared_ptr<Transform> Transform::GetParent() const { return impl->parent; }

std::vector<std::shared_ptr<Transform>> Transform::GetChildren() const { return impl->children; }

std::shared_ptr<Transform> Transform::GetChild(unsigned index) const {
  return index < impl->children.size() ? impl->children[index] : nullptr;
}

namespace {

bool ObjectNamed(const Transform& transform, const std::string& name) {
  const std::shared_ptr<GameObject> object = transform.GetGameObject();
  return object && object->GetName() == name;
}

}  // namespace

std::shared_ptr<Transform> Transform::FindChild(const std::string& name) const {
  for (const auto& child : impl->children) {
    if (ObjectNamed(*child, name)) return child;
  }
  return nullptr;
}

std::vector<std::shared_ptr<Transform>> Transform::FindChildren(const std::string& name) const {
  std::vector<std::shared_ptr<Transform>> found;
  for (const auto& child : impl->children) {
    if (ObjectNamed(*child, name)) found.push_back(child);
  }
  return found;
}

bool Transform::IsChildOf(const std::shared_ptr<Transform>& other) const {
  // An empty argument gives false, as the walk stops before a null is compared.
  for (const Transform* p = impl->parent.get(); p; p = p->impl->parent.get()) {
    if (p == other.get()) return true;
  }
  return false;
}

void Transform::DetachChildren() {
  while (!impl->children.empty()) {
    // SetParent erases the child from this list, so the front is read afresh on each pass, and the
    // copy keeps the child alive meanwhile.
    const std::shared_ptr<Transform> child = impl->children.front();
    if (child->gameObject) child->gameObject->SetActiveInHierarchy(true);
    child->SetParent(nullptr, true);
  }
}

void Transform::OnDetach(std::shared_ptr<GameObject>) {
  // Breaks the owning links both ways, and takes a leaving object's descendants with it.
  while (!impl->children.empty()) {
    const std::shared_ptr<Transform> child = impl->children.front();
    child->SetParent(nullptr, true);
    if (gameObjectManagerHolder) {
      if (std::shared_ptr<GameObject> childObject = child->GetGameObject()) gameObjectManagerHolder->Destroy(childObject);
    }
  }
  if (impl->parent) SetParent(nullptr, true);
}

std::shared_ptr<Component> Transform::Clone() {
  auto copy = std::make_shared<Transform>(*this);
  // The copy constructor brings no links, so the copy joins the hierarchy here.
  copy->SetParent(impl->parent, false);
  // Each child's own clone sits under this transform until it is moved, hence the copy.
  const auto children = impl->children;
  for (const auto& child : children) {
    std::shared_ptr<GameObject> childObject = child->GetGameObject();
    // A child without a game object has nothing to instantiate and is left out of the copy.
    if (!childObject) continue;
    std::shared_ptr<GameObject> childCopy = GameObjectManager::GetGameObjectManager()->Instantiate(childObject);
    if (childCopy && childCopy->GetTransform()) childCopy->GetTransform()->SetParent(copy, false);
  }
  return copy;
}

}  // namespace VorrelEngine
