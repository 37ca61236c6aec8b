/*
 * Ties a component to its game object and drives the events that follow from it. Attaching stores
 * the owner, runs the registration hook and, during play, wakes an active component; removal sends
 * OnDestroy during play, runs the detach hook and drops the owner last. The tag, transform and
 * component queries hold no data of their own: they ask the owner, and answer with an empty result
 * when there is none.
 */
#include "component/Component.h"

#include "object/GameObject.h"
#include "object/PlayState.h"
#include "object/Tag.h"
#include "transform/Transform.h"

namespace VorrelEngine {

Component::Component(std::string name) : Object(std::move(name)) {}

Component::~Component() = default;

void Component::SetEnabled(bool value) {
  if (!playing) {
    enabled = value;
    return;
  }
  // Compared with IsEnabled(), not `enabled`: a component whose inherited flag is off can be
  // told to enable and still count as disabled afterwards.
  if (value == IsEnabled()) return;
  if (value) {
    // The flag is set before OnEnable and cleared only after OnDisable, so both handlers run with
    // `enabled` true.
    enabled = true;
    OnEnable();
  } else {
    OnDisable();
    enabled = false;
  }
}

void Component::OnAttach(std::shared_ptr<GameObject>) {}

void Component::OnDetach(std::shared_ptr<GameObject>) {}

void Component::OnOwnerHideFlagsChanged(HideFlags) {}

void Component::SetGameObject(std::shared_ptr<GameObject> owner) {
  gameObject = std::move(owner);
  // The owner must be stored before this hook: ColliderManager::AddCollider refuses a collider
  // whose GetGameObject is still null.
  OnAttach(gameObject);
  // A component attached outside play, or while disabled or on an inactive object, gets neither
  // call here.
  if (IsActiveAndEnabled() && playing) {
    Awake();
    OnEnable();
  }
}

void Component::RemoveGameObject(std::shared_ptr<GameObject> owner) {
  if (!owner || owner != gameObject) return;
  // Depends on play alone, so a disabled component gets it too. The owner is still set here and in
  // OnDetach, so both can reach the game object.
  if (playing) OnDestroy();
  OnDetach(gameObject);
  // The by-value `owner` keeps the game object alive until this method returns, even if this was
  // the last other reference.
  gameObject.reset();
}

bool Component::IsActiveAndEnabled() const {
  if (!IsEnabled()) return false;
  // With no owner IsEnabled alone decides, so a detached component can count as active.
  return !gameObject || gameObject->GetActiveInHierarchy();
}

std::string Component::GetTag() const { return gameObject ? gameObject->GetTag().GetName() : std::string(); }

void Component::SetTag(const Tag& tag) {
  // The tag belongs to the game object, so its other components see the change as well.
  if (gameObject) gameObject->SetTag(tag);
}

// A detached component matches no tag, whatever its value.
bool Component::CompareTag(const Tag& tag) const { return gameObject && gameObject->GetTag() == tag; }

std::shared_ptr<Transform> Component::GetTransform() const {
  return gameObject ? gameObject->GetTransform() : nullptr;
}

std::shared_ptr<Component> Component::GetComponent(const std::string& typeName) const {
  return gameObject ? gameObject->GetComponent(typeName) : nullptr;
}

std::shared_ptr<Component> Component::GetComponentInChildren(const std::string& typeName, bool onlyDirect,
                                                             bool includeInactive) const {
  return gameObject ? gameObject->GetComponentInChildren(typeName, onlyDirect, includeInactive) : nullptr;
}

std::shared_ptr<Component> Component::GetComponentInParent(const std::string& typeName, bool onlyParent) const {
  return gameObject ? gameObject->GetComponentInParent(typeName, onlyParent) : nullptr;
}

ComponentList Component::GetAllComponents() const {
  return gameObject ? gameObject->GetAllComponents() : ComponentList();
}

ComponentList Component::GetAllComponentsInChildren(bool onlyDirect, bool includeInactive) const {
  return gameObject ? gameObject->GetAllComponentsInChildren(onlyDirect, includeInactive) : ComponentList();
}

ComponentList Component::GetAllComponentsInParent(bool onlyParent) const {
  return gameObject ? gameObject->GetAllComponentsInParent(onlyParent) : ComponentList();
}

ComponentList Component::GetComponentsInChildren(const std::string& typeName, bool onlyDirect,
                                                 bool includeInactive) const {
  return gameObject ? gameObject->GetComponentsInChildren(typeName, onlyDirect, includeInactive) : ComponentList();
}

void Component::GetComponentsInChildren(const std::string& typeName, ComponentList& list, bool onlyDirect,
                                        bool includeInactive) const {
  // Without an owner the caller's list keeps what it held; it is not cleared here.
  if (gameObject) gameObject->GetComponentsInChildren(typeName, list, onlyDirect, includeInactive);
}

ComponentList Component::GetComponentsInParent(const std::string& typeName, bool onlyParent) const {
  return gameObject ? gameObject->GetComponentsInParent(typeName, onlyParent) : ComponentList();
}

void Component::GetComponentsInParent(const std::string& typeName, ComponentList& list, bool onlyParent) const {
  if (gameObject) gameObject->GetComponentsInParent(typeName, list, onlyParent);
}

}  // namespace VorrelEngine
