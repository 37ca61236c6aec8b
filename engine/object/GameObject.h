#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "component/Component.h"
#include "message/Message.h"
#include "object/LayerMask.h"
#include "object/Object.h"
#include "object/Tag.h"

namespace VorrelEngine {

class Collider2D;
class LuaBindManager;
class Prefab;
class Transform;
class UIElement;

// The entity of a scene: an Object with a transform, components keyed by type name (at most one
// of each), activity and static flags, a tag, a layer, slots for its collider and its UI element,
// and an optional link to the prefab it was made from. Events sent to it go to its components.
// Game objects live in shared pointers; the component operations pass one to each component they
// attach or detach. Its parent and children are those of its transform.
class GameObject : public Object, public Message, public std::enable_shared_from_this<GameObject> {
public:
  explicit GameObject(std::string name);
  // Name, comment, activity and static flags, tag, layer and prefab link (the copy registers
  // with the prefab); a new id, default enable and hide flags, and no components.
  GameObject(const GameObject& source);
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const char* GetTypeName() const override { return "GameObject"; }
  // Sets the flags on every descendant first, depth first, then on this object.
  void SetHideFlags(const HideFlags& flags) override;

  // Storage of the body. Writes nothing at all when the flags hold both DontSerialize and
  // DontSaveInScene; otherwise opens and closes its own object, components in table order.
  void Serialize(Json::Writer& writer) override;
  // Entered on the body's "StartObject", reads through its "EndObject". False for a malformed
  // body or a component that refuses a key; what was read by then stays in the object.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;

  // Component table.
  std::shared_ptr<Component> GetComponent(const std::string& typeName) const;
  // Looked up by T's type name, then checked to be a T.
  template <typename T>
  std::shared_ptr<T> GetComponent() const {
    return std::dynamic_pointer_cast<T>(GetComponent(std::string(T::TypeName)));
  }
  // Made by the component factory; refused with "<type>Component exists!" when the type, or for
  // the collider and UI kinds the slot, is taken.
  std::shared_ptr<Component> AddComponent(const std::string& typeName);
  void AddComponent(const std::shared_ptr<Component>& component);
  // The slot forms: no test for an existing entry; callers remove the old one first.
  void AddComponent(const std::shared_ptr<Transform>& component);
  void AddComponent(const std::shared_ptr<Collider2D>& component);
  void AddComponents(const ComponentList& list);
  void RemoveComponent(const std::string& typeName);
  void RemoveComponent(const std::shared_ptr<Component>& component);
  void RemoveComponents(const ComponentList& list);
  // Detaches everything, the transform included.
  void RemoveAllComponents();
  std::uint64_t GetComponentSize() const { return components.size(); }
  ComponentList GetAllComponents() const;
  std::shared_ptr<Transform> GetTransform() const { return transform; }
  std::shared_ptr<Collider2D> GetCollider2D() const { return collider; }
  std::shared_ptr<UIElement> GetUIElement() const { return uiElement; }
  // Empty for an object that no shared pointer holds.
  std::shared_ptr<GameObject> GetGameObject();
  void AddAudioSourceComponent();
  void AddLightSourceComponent();

  // Queries over the children (child order, the subtree of a child that is not visited skipped)
  // and the parents (nearest first, up to the root). None looks at this object's own components.
  // A child is visited when active in the hierarchy, or always with includeInactive.
  std::shared_ptr<Component> GetComponentInChildren(const std::string& typeName, bool onlyDirect,
                                                    bool includeInactive) const;
  std::shared_ptr<Component> GetComponentInParent(const std::string& typeName, bool onlyParent) const;
  // One entry per visited object, empty where it has no such component, in pre-order.
  void GetComponentsInChildren(const std::string& typeName, ComponentList& list, bool onlyDirect,
                               bool includeInactive) const;
  ComponentList GetComponentsInChildren(const std::string& typeName, bool onlyDirect, bool includeInactive) const;
  // One entry per ancestor, nearest first, empty where it has no such component.
  void GetComponentsInParent(const std::string& typeName, ComponentList& list, bool onlyParent) const;
  ComponentList GetComponentsInParent(const std::string& typeName, bool onlyParent) const;
  // Each visited child's components after those of its descendants.
  ComponentList GetAllComponentsInChildren(bool onlyDirect, bool includeInactive) const;
  // From the root's components down to the parent's.
  ComponentList GetAllComponentsInParent(bool onlyParent) const;

  // Activity.
  bool GetActiveSelf() const { return active; }
  // Active, active in the hierarchy, and not a prefab template.
  bool GetActiveInHierarchy() const { return active && activeInHierarchy && hideFlags != PrefabTemplate; }
  void SetActive(bool value, bool recursive);
  // The raw hierarchy flag, kept by SetActive and by re-parenting.
  void SetActiveInHierarchy(bool value) { activeInHierarchy = value; }
  bool GetIsStatic() const { return isStatic; }
  void SetIsStatic(bool value) { isStatic = value; }
  // Flags of this object and every descendant become exactly 0x20.
  void DontDeleteOnLoad();

  std::string GetComment() const { return comment; }
  void SetComment(std::string value) { comment = std::move(value); }

  // Prefab link. Linking registers this object's id with the prefab; unlinking takes it out.
  void SetPrefab(std::shared_ptr<Prefab> value);
  std::shared_ptr<Prefab> GetPrefab() const { return prefab; }
  // Keeps this object's own prefab id; with clearChildIds every descendant's becomes 0.
  void UnlinkPrefab(bool clearChildIds);
  // This object's and every descendant's prefab id become 0.
  void ClearPrefabIds();
  // Every descendant gets its 1-based position among its siblings; this object keeps its own.
  void AssignPrefabIds();
  // Numbers the descendants, then makes a prefab from this object and links to it.
  std::shared_ptr<Prefab> CreatePrefab();
  std::uint64_t GetPrefabID() const { return prefabId; }
  void SetPrefabID(std::uint64_t value) { prefabId = value; }

  // Prefab merging. Takes the source's flags, name, shown order, activity, comment, static flag,
  // tag, layer, prefab link and clones of its components (its transform's clone bringing copies of
  // its children); keeps this object's id. This object's own children are unparented and marked
  // for destruction with its old transform.
  std::shared_ptr<GameObject> CopyFrom(const std::shared_ptr<GameObject>& source);
  // Puts `replacement` in place of the current transform, which is detached.
  void ReplaceComponent(const std::shared_ptr<Transform>& replacement);

  // Tag and layer.
  Tag& GetTag() { return tag; }
  const Tag& GetTag() const { return tag; }
  void SetTag(const Tag& value) { tag = value; }
  bool CompareTag(const std::string& text) const;  // by tag name
  std::uint64_t GetLayer() const { return layer.GetValue(); }
  const LayerMask& GetLayerMask() const { return layer; }
  // Takes the registered layer that the mask names.
  void SetLayer(std::uint64_t value);
  void SetLayer(const LayerMask& value) { layer = value; }

  // Messages reach only an active, enabled, non-static object that is not a prefab template, and
  // of it only the components that are active and enabled.
  void SendMessage(MessageEvent event);
  // Each receiver gets its own copy of the collision.
  void SendMessageWithValue(CollisionEvent event, const CollisionInfo2D& collision);
  void SendMessageWithArg(TriggerEvent event, const Collider2D& other);
  // Every component of a non-static object that is not a prefab template, enabled or not.
  void SendMessageToAll(MessageEvent event);

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

private:
  using Entry = std::pair<std::string, std::shared_ptr<Component>>;

  void PropagateActiveInHierarchy(bool state);
  // One object's part of SetActive and SetHideFlags, without the walk over its subtree.
  void ApplyActive(bool value, bool recursive);
  void ApplyHideFlags(HideFlags flags);
  std::shared_ptr<GameObject> ParentObject() const;
  std::vector<std::shared_ptr<GameObject>> ChildObjects() const;
  // The parent, then its parent and so on up to the root; only the parent with onlyParent.
  std::vector<std::shared_ptr<GameObject>> AncestorObjects(bool onlyParent) const;
  std::shared_ptr<Component> FindEntry(const std::string& typeName) const;
  // Reading helpers: each is entered on the token its name says and returns false to fail the body.
  bool ReadComponentList(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);
  bool ReadComponentEntry(const std::string& typeName, Json::Reader& reader, Json::ReadStream& stream,
                          JsonTokenHandler& handler);
  void EraseEntry(const std::shared_ptr<Component>& component);
  // The Transform and Collider2D forms: the slot is replaced, the table gains an entry only when
  // the type is new (callers remove the old one first).
  template <typename T>
  void AttachToSlot(std::shared_ptr<T>& slot, const std::shared_ptr<T>& component);
  template <typename Visit>
  void WalkComponents(Visit visit);

  std::shared_ptr<Transform> transform;
  std::string comment;
  bool active = true;
  bool activeInHierarchy = true;
  bool isStatic = false;
  Tag tag;
  LayerMask layer;
  std::shared_ptr<Collider2D> collider;
  // Table order: the order of insertion. Every walk over the components follows it.
  std::vector<Entry> components;
  std::shared_ptr<Prefab> prefab;
  std::uint64_t prefabId = 0;
  std::shared_ptr<UIElement> uiElement;

  // Components removed while a message walk is running stay alive until the walk ends.
  int walkDepth = 0;
  ComponentList retired;
};

}  // namespace VorrelEngine
