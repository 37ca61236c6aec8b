/*
 * Keeps a game object's components, activity and hide flags in step and passes events on to the
 * components. The table is the ordered list that lookups and message walks use, while the
 * transform, collider and UI slots point at particular components, so attaching and detaching have
 * to update both. Attaching hands the component a shared pointer to this object, which must
 * therefore already be owned by one. Operations on a subtree reach the children through the
 * transform. A message walk runs over a snapshot of raw pointers, and components removed meanwhile
 * are parked until the outermost walk ends.
 */
#include "object/GameObject.h"

#include <algorithm>

#include "collision/Collider2D.h"
#include "component/ComponentManager.h"
#include "object/LayerTagManager.h"
#include "object/PlayState.h"
#include "scene/Prefab.h"
#include "transform/Transform.h"
#include "ui/UIElement.h"
#include "utilities/Debug.h"
#include "utilities/DepthFirstWalk.h"

namespace VorrelEngine {

namespace {

// The three shapes share one slot, so an object with a BoxCollider2D also refuses a
// CircleCollider2D when it is added by name.
bool IsColliderName(const std::string& name) {
  return name == "BoxCollider2D" || name == "CircleCollider2D" || name == "PolygonCollider2D";
}

bool IsUIElementName(const std::string& name) { return name == "Canvas" || name == "Button" || name == "Image"; }

void LogComponentExists(const std::string& typeName) { Debug::Log(System_Debug, typeName, "Component exists!"); }

void LogComponentMissing() { Debug::Log(System_Debug, "Game Object Error: Component does not exist!"); }

}  // namespace

GameObject::GameObject(std::string name)
    : Object(std::move(name)), tag(Tag::Untagged()), layer(LayerMask::Default()) {}

// The bases are built afresh and not copied, which gives the copy its own identity and ownership.
// The members left out of the list take their defaults, so a copy made during a message walk of
// the source starts with walkDepth 0 and nothing retired.
GameObject::GameObject(const GameObject& source)
    : Object(source.name),
      Message(),
      std::enable_shared_from_this<GameObject>(),
      comment(source.comment),
      active(source.active),
      activeInHierarchy(source.activeInHierarchy),
      isStatic(source.isStatic),
      tag(source.tag),
      layer(source.layer),
      prefab(source.prefab),
      prefabId(source.prefabId) {
  if (prefab) prefab->instanceIds.insert(id);
}

GameObject::~GameObject() = default;

// ---- hierarchy helpers: a game object without a transform has neither parent nor children ----

std::shared_ptr<GameObject> GameObject::ParentObject() const {
  if (!transform) return nullptr;
  std::shared_ptr<Transform> parent = transform->GetParent();
  return parent ? parent->GetGameObject() : nullptr;
}

std::vector<std::shared_ptr<GameObject>> GameObject::ChildObjects() const {
  std::vector<std::shared_ptr<GameObject>> result;
  if (!transform) return result;
  for (const auto& child : transform->GetChildren()) {
    // A child transform without a game object is left out, so the result never holds a null
    // pointer.
    if (auto object = child->GetGameObject()) result.push_back(std::move(object));
  }
  return result;
}

void GameObject::SetHideFlags(const HideFlags& flags) {
  // The whole subtree, each object after its children.
  WalkDepthFirst(
      ChildObjects(), [](const std::shared_ptr<GameObject>& object) { return object->ChildObjects(); },
      [](const std::shared_ptr<GameObject>&) { return true; },
      [&flags](const std::shared_ptr<GameObject>& object) { object->ApplyHideFlags(flags); });
  ApplyHideFlags(flags);
}

void GameObject::ApplyHideFlags(HideFlags flags) {
  const HideFlags previous = hideFlags;
  hideFlags = flags;
  // Components are told of real changes only. By then the object already has the new flags, and
  // the old ones go along as the argument.
  if (previous == flags) return;
  // A copy of the table, so that a handler may add or remove components without upsetting the
  // loop; its shared pointers also keep them alive.
  const auto held = components;
  for (const auto& entry : held) entry.second->OnOwnerHideFlagsChanged(previous);
}

void GameObject::DontDeleteOnLoad() { SetHideFlags(HideFlags::DontDeleteOnLoad); }

// ---- component table ----

std::shared_ptr<Component> GameObject::FindEntry(const std::string& typeName) const {
  for (const auto& entry : components) {
    if (entry.first == typeName) return entry.second;
  }
  return nullptr;
}

void GameObject::EraseEntry(const std::shared_ptr<Component>& component) {
  // Searches by instance and not by type name, so another component of the same type is never
  // erased by mistake.
  auto it = std::find_if(components.begin(), components.end(),
                         [&](const Entry& entry) { return entry.second == component; });
  if (it == components.end()) return;
  // A running walk holds raw pointers. Dropping the last reference here could destroy a component
  // that the walk has yet to look at, or the one whose handler is running now.
  if (walkDepth > 0) retired.push_back(it->second);
  components.erase(it);
}

std::shared_ptr<Component> GameObject::GetComponent(const std::string& typeName) const { return FindEntry(typeName); }

std::shared_ptr<Component> GameObject::AddComponent(const std::string& typeName) {
  if (FindEntry(typeName)) {
    LogComponentExists(typeName);
    return nullptr;
  }
  if (typeName == "Transform" && transform) {
    LogComponentExists(typeName);
    return nullptr;
  }
  // The log names the collider that holds the slot, which may be of another shape than the one
  // asked for.
  if (IsColliderName(typeName) && collider) {
    LogComponentExists(collider->GetTypeName());
    return nullptr;
  }
  if (IsUIElementName(typeName) && uiElement) {
    LogComponentExists(uiElement->GetTypeName());
    return nullptr;
  }
  // lock() gives null for an object that no shared pointer owns, for instance one on the stack or
  // still under construction, where shared_from_this() would throw.
  std::shared_ptr<GameObject> self = weak_from_this().lock();
  if (!self) return nullptr;

  std::shared_ptr<Component> component = ComponentManager::GetComponentManager()->CreateComponent(typeName, self);
  if (typeName == "Transform") {
    transform = std::dynamic_pointer_cast<Transform>(component);
  } else if (IsColliderName(typeName)) {
    collider = std::dynamic_pointer_cast<Collider2D>(component);
  } else if (IsUIElementName(typeName)) {
    uiElement = std::dynamic_pointer_cast<UIElement>(component);
  }
  // When nothing was created the casts above gave null, and the tests before them had shown the
  // slot to be empty, so a failed call leaves the object as it was.
  if (!component) return nullptr;
  // Slot and table are filled before SetGameObject, so code that runs during the attachment can
  // already find the component here.
  components.emplace_back(typeName, component);
  component->SetGameObject(self);
  return component;
}

void GameObject::AddComponent(const std::shared_ptr<Component>& component) {
  if (!component) {
    LogComponentMissing();
    return;
  }
  std::shared_ptr<GameObject> self = weak_from_this().lock();
  if (!self) return;
  const std::string typeName = component->GetTypeName();
  std::shared_ptr<Component> present = FindEntry(typeName);
  // Another instance of a type already held is refused whole: attaching it would register it
  // with its manager while the table keeps the old one.
  if (present && present != component) {
    LogComponentExists(typeName);
    return;
  }
  if (typeName == "Transform") {
    transform = std::dynamic_pointer_cast<Transform>(component);
  } else if (IsColliderName(typeName)) {
    collider = std::dynamic_pointer_cast<Collider2D>(component);
  } else if (IsUIElementName(typeName)) {
    uiElement = std::dynamic_pointer_cast<UIElement>(component);
  }
  // The same instance handed in again keeps its one entry and its place in the order, but
  // SetGameObject is called once more.
  if (!present) components.emplace_back(typeName, component);
  component->SetGameObject(self);
}

template <typename T>
void GameObject::AttachToSlot(std::shared_ptr<T>& slot, const std::shared_ptr<T>& component) {
  if (!component) {
    LogComponentMissing();
    return;
  }
  std::shared_ptr<GameObject> self = weak_from_this().lock();
  if (!self) return;
  slot = component;
  if (!FindEntry(component->GetTypeName())) components.emplace_back(component->GetTypeName(), component);
  component->SetGameObject(self);
}

// The static type of the argument selects this form: a transform held in a pointer to Component
// goes through the general overload instead.
void GameObject::AddComponent(const std::shared_ptr<Transform>& component) { AttachToSlot(transform, component); }

void GameObject::AddComponent(const std::shared_ptr<Collider2D>& component) { AttachToSlot(collider, component); }

void GameObject::AddComponents(const ComponentList& list) {
  for (const auto& component : list) AddComponent(component);
}

void GameObject::RemoveComponent(const std::string& typeName) {
  std::shared_ptr<Component> component = FindEntry(typeName);
  if (!component) return;
  if (typeName == "Transform") {
    Debug::Log(System_Debug, "You cannot remove Transform");
    return;
  }
  // Detached while still in the table, so a lookup by name during the detachment still finds it.
  // The local pointer keeps the component alive through both steps.
  component->RemoveGameObject(weak_from_this().lock());
  EraseEntry(component);
  if (IsColliderName(typeName)) {
    collider.reset();
  } else if (IsUIElementName(typeName)) {
    uiElement.reset();
  }
}

void GameObject::RemoveComponent(const std::shared_ptr<Component>& component) {
  if (!component) return;
  std::shared_ptr<Component> present = FindEntry(component->GetTypeName());
  // Only the instance held under its type name is removed; another instance changes nothing.
  if (!present || present != component) return;
  if (component == transform) {
    Debug::Log(System_Debug, "You cannot remove Transform");
    return;
  }
  // The slots are emptied before the detachment here, so GetCollider2D and GetUIElement no longer
  // return the component while it runs.
  if (component == collider) collider.reset();
  if (component == uiElement) uiElement.reset();
  component->RemoveGameObject(weak_from_this().lock());
  EraseEntry(component);
}

void GameObject::RemoveComponents(const ComponentList& list) {
  for (const auto& component : list) RemoveComponent(component);
}

void GameObject::RemoveAllComponents() {
  std::shared_ptr<GameObject> self = weak_from_this().lock();
  // Detach handlers may add components; those are detached in a further pass, so that no
  // component is left holding this object.
  bool attachedLeft = !components.empty();
  while (attachedLeft) {
    // The pass runs over a copy because detach handlers may change the table under it.
    const ComponentList snapshot = GetAllComponents();
    for (const auto& component : snapshot) component->RemoveGameObject(self);
    attachedLeft = std::any_of(components.begin(), components.end(),
                               [this](const Entry& entry) { return entry.second->GetGameObject().get() == this; });
  }
  // Called from a message handler, this would otherwise destroy components that the running walk
  // still points to.
  if (walkDepth > 0) {
    for (auto& entry : components) retired.push_back(std::move(entry.second));
  }
  components.clear();
  collider.reset();
  uiElement.reset();
  transform.reset();
}

// The result is a snapshot that shares ownership, so a caller may change the table while going
// through it.
ComponentList GameObject::GetAllComponents() const {
  ComponentList list;
  list.reserve(components.size());
  for (const auto& entry : components) list.push_back(entry.second);
  return list;
}

std::shared_ptr<GameObject> GameObject::GetGameObject() { return weak_from_this().lock(); }

// When the type is already held, the form that takes a name logs this and adds nothing.
void GameObject::AddAudioSourceComponent() { AddComponent(std::string("AudioSource")); }

void GameObject::AddLightSourceComponent() { AddComponent(std::string("Light")); }

// ---- activity ----

void GameObject::SetActive(bool value, bool recursive) {
  if (value == active) return;
  if (recursive) {
    // Each child's subtree before the child itself, as nested calls would; a child already at
    // the value keeps its subtree as it is.
    WalkDepthFirst(
        ChildObjects(), [](const std::shared_ptr<GameObject>& object) { return object->ChildObjects(); },
        [value](const std::shared_ptr<GameObject>& child) {
          if (child->active != value) return true;
          child->activeInHierarchy = value;
          return false;
        },
        [value](const std::shared_ptr<GameObject>& child) {
          child->ApplyActive(value, true);
          // ApplyActive derived this flag from the parent, which is handled after its children and
          // still has its old state. On activation that would leave the child at false, so the
          // value is set outright.
          child->activeInHierarchy = value;
        });
  }
  ApplyActive(value, recursive);
  // ApplyActive has just set activeInHierarchy from the parent. Activating an object under an
  // inactive parent therefore hands false down, although value is true.
  if (!recursive) PropagateActiveInHierarchy(value && activeInHierarchy);
}

void GameObject::ApplyActive(bool value, bool recursive) {
  if (playing) {
    // SendMessage tests the active flag, so it must be set before OnEnable is sent. For a
    // deactivation it is still true at this point, which lets OnDisable through.
    if (value) active = true;
    // Sent before activeInHierarchy changes, so a recursive activation of inactive objects
    // reaches no one.
    if (recursive) SendMessage(value ? &Message::OnEnable : &Message::OnDisable);
  }
  active = value;
  std::shared_ptr<GameObject> parent = ParentObject();
  // A root object has no parent to ask and takes the value itself; a child given true under an
  // inactive parent gets false.
  activeInHierarchy = parent ? value && parent->activeInHierarchy : value;
}

void GameObject::PropagateActiveInHierarchy(bool state) {
  // `given` is what the parent hands down; `passed` what this object hands to its own children,
  // fixed when they are taken, as a nested call would fix it.
  struct Step {
    std::shared_ptr<GameObject> object;
    bool given = false;
    bool passed = false;
  };
  std::vector<Step> children;
  for (auto& child : ChildObjects()) children.push_back(Step{std::move(child), state, false});
  WalkDepthFirst(
      std::move(children),
      [](Step& step) {
        GameObject& object = *step.object;
        // An object that is inactive itself, or is a prefab template, hands false to its children.
        step.passed = object.active && object.activeInHierarchy && object.hideFlags != PrefabTemplate;
        std::vector<Step> below;
        for (auto& child : object.ChildObjects()) below.push_back(Step{std::move(child), step.passed, false});
        return below;
      },
      [](Step& step) {
        // An object already in the given state is left alone.
        if (step.object->activeInHierarchy == step.given) return false;
        // With true given, an object whose own flag is off still ends up false.
        step.object->activeInHierarchy = step.given && step.object->active;
        return true;
      },
      [](Step& step) {
        if (playing && step.object->activeInHierarchy) {
          step.object->SendMessage(step.passed ? &Message::OnEnable : &Message::OnDisable);
        }
      });
  if (playing && activeInHierarchy) SendMessage(state ? &Message::OnEnable : &Message::OnDisable);
}

// ---- tag and layer ----

bool GameObject::CompareTag(const std::string& text) const { return tag.GetName() == text; }

void GameObject::SetLayer(std::uint64_t value) { layer = LayerTagManager::GetLayerTagManager()->GetLayer(value); }

// ---- messages ----

// Walks the components present when the walk starts, in table order. Handlers may add
// components (not reached by this walk) or remove them: a removed one is skipped, and kept alive
// in `retired` until the outermost walk ends.
template <typename Visit>
void GameObject::WalkComponents(Visit visit) {
  // Up to 16 components fit in an array on the stack, so the usual message costs no heap
  // allocation; with 17 the vector takes over.
  constexpr std::size_t InlineCount = 16;
  Component* inlineSnapshot[InlineCount];
  std::vector<Component*> largeSnapshot;
  Component** snapshot = inlineSnapshot;
  const std::size_t count = components.size();
  if (count > InlineCount) {
    largeSnapshot.resize(count);
    snapshot = largeSnapshot.data();
  }
  for (std::size_t i = 0; i < count; ++i) snapshot[i] = components[i].second.get();

  // Counts nested walks. If a handler sends another message to this object the depth goes from 1
  // to 2, and the inner walk ends at 1 without clearing `retired`, since the outer snapshot may
  // still point into it. As a destructor does the counting down, a handler that throws leaves the
  // depth right as well.
  struct Depth {
    GameObject& object;
    explicit Depth(GameObject& o) : object(o) { ++object.walkDepth; }
    ~Depth() {
      if (--object.walkDepth == 0) object.retired.clear();
    }
  } depth(*this);
  for (std::size_t i = 0; i < count; ++i) {
    // Asked at each component's turn, because an earlier handler may have detached it.
    if (snapshot[i]->IsAttachedTo(this)) visit(*snapshot[i]);
  }
}

void GameObject::SendMessage(MessageEvent event) {
  // The object's own state is tested once, before the walk; each component's is tested when its
  // turn comes.
  if (!GetActiveInHierarchy() || !IsEnabled() || isStatic) return;
  WalkComponents([event](Component& component) {
    // The event points to a member of Message, and calling a virtual function through it runs the
    // component's own override.
    if (component.IsActiveAndEnabled()) (static_cast<Message&>(component).*event)();
  });
}

void GameObject::SendMessageWithValue(CollisionEvent event, const CollisionInfo2D& collision) {
  if (!GetActiveInHierarchy() || !IsEnabled() || isStatic) return;
  WalkComponents([event, &collision](Component& component) {
    if (component.IsActiveAndEnabled()) (static_cast<Message&>(component).*event)(collision);
  });
}

// Receivers all get a reference to the same collider, with no copy made.
void GameObject::SendMessageWithArg(TriggerEvent event, const Collider2D& other) {
  if (!GetActiveInHierarchy() || !IsEnabled() || isStatic) return;
  WalkComponents([event, &other](Component& component) {
    if (component.IsActiveAndEnabled()) (static_cast<Message&>(component).*event)(other);
  });
}

void GameObject::SendMessageToAll(MessageEvent event) {
  // GetActiveInHierarchy is not consulted here, so inactive objects are reached and the template
  // test has to be made separately.
  if (isStatic || hideFlags == PrefabTemplate) return;
  WalkComponents([event](Component& component) { (static_cast<Message&>(component).*event)(); });
}

}  // namespace VorrelEngine
