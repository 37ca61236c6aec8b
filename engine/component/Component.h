#pragma once
#include <memory>
#include <string>
#include <vector>

#include "message/Message.h"
#include "object/Object.h"

namespace VorrelEngine {

class GameObject;
class LuaBindManager;
class Tag;
class Transform;
class Component;

using ComponentList = std::vector<std::shared_ptr<Component>>;

// Base of every component. A component belongs to at most one game object and holds it strongly;
// the game object holds its components, and detaching breaks the cycle. Every concrete class also
// declares `static constexpr const char* TypeName`, the text its GetTypeName returns, which the
// typed getter GameObject::GetComponent<T>() looks up.
class Component : public Object, public Message {
public:
  explicit Component(std::string name);
  ~Component() override;

  const char* GetTypeName() const override = 0;
  void Serialize(Json::Writer& writer) override = 0;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override = 0;
  // While playing, a change of IsEnabled() sends OnEnable (after enabling) or OnDisable (before
  // disabling); otherwise only the flag is stored.
  void SetEnabled(bool value) override;

  // Registration hooks of the classes that managers must know of.
  virtual void OnAttach(std::shared_ptr<GameObject> owner);
  virtual void OnDetach(std::shared_ptr<GameObject> owner);
  // The owner's hide flags changed from `previous`; a registration that templates do not take
  // follows the change.
  virtual void OnOwnerHideFlagsChanged(HideFlags previous);
  // A new default instance of the concrete class; the owner is not used and nothing is attached.
  virtual std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) = 0;
  // A copy with a new id and no owner.
  virtual std::shared_ptr<Component> Clone() = 0;

  void DrawInspector() override = 0;

  // Called only by the game object's component operations.
  void SetGameObject(std::shared_ptr<GameObject> owner);
  // Does nothing unless `owner` is the current owner.
  void RemoveGameObject(std::shared_ptr<GameObject> owner);

  // Enabled, and when attached also on an active object (active in the hierarchy, not a prefab
  // template). Every sender of events to components tests this.
  bool IsActiveAndEnabled() const;
  std::shared_ptr<GameObject> GetGameObject() const { return gameObject; }
  bool IsAttachedTo(const GameObject* object) const { return gameObject.get() == object; }

  // Forwarded to the owner; on a detached component they give empty results and change nothing.
  std::string GetTag() const;
  void SetTag(const Tag& tag);
  bool CompareTag(const Tag& tag) const;  // by tag value
  std::shared_ptr<Transform> GetTransform() const;
  std::shared_ptr<Component> GetComponent(const std::string& typeName) const;
  std::shared_ptr<Component> GetComponentInChildren(const std::string& typeName, bool onlyDirect,
                                                    bool includeInactive) const;
  std::shared_ptr<Component> GetComponentInParent(const std::string& typeName, bool onlyParent) const;
  ComponentList GetAllComponents() const;
  ComponentList GetAllComponentsInChildren(bool onlyDirect, bool includeInactive) const;
  ComponentList GetAllComponentsInParent(bool onlyParent) const;
  ComponentList GetComponentsInChildren(const std::string& typeName, bool onlyDirect, bool includeInactive) const;
  void GetComponentsInChildren(const std::string& typeName, ComponentList& list, bool onlyDirect,
                               bool includeInactive) const;
  ComponentList GetComponentsInParent(const std::string& typeName, bool onlyParent) const;
  void GetComponentsInParent(const std::string& typeName, ComponentList& list, bool onlyParent) const;

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

protected:
  std::shared_ptr<GameObject> gameObject;
};

}  // namespace VorrelEngine
