#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/Component.h"
#include "math/Matrix3.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

// Places a game object in the world. Position, rotation (degrees, counter-clockwise) and scale
// are kept both in world terms and relative to the parent; every setter recomputes the other set
// and the whole subtree below at once. The six value fields are public so that scripts can write
// them; such writes are reconciled by Update, the world value winning over its local partner.
class Transform : public Component, public std::enable_shared_from_this<Transform> {
public:
  static constexpr const char* TypeName = "Transform";

  Transform();
  // Values, enabled state, shown order and hide flags; a new id and no hierarchy.
  Transform(const Transform& source);
  Transform& operator=(const Transform&) = delete;
  ~Transform() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, the six values, then "Transform ID" (own id, only with children) and
  // "Parent ID" (the parent's id, only with a parent).
  void Serialize(Json::Writer& writer) override;
  // One key per call. Values go straight into the public fields; the two ids are recorded in
  // the link tables for LinkParentsById.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Leaving its game object unparents this transform and its children, and marks the
  // children's game objects for destruction when start-up has filled the manager's holder.
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // A sibling of this transform carrying copies of its children's game objects.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override;
  // The inspector's six fields: world then local position, scale and rotation.
  MetaObject::FieldList GetFields();
  // Reconciles direct writes to the public fields.
  void Update() override;

  Vector2 GetPosition() const { return position; }
  Vector2 GetLocalPosition() const { return localPosition; }
  Vector2 GetScale() const { return scale; }
  Vector2 GetLocalScale() const { return localScale; }
  float GetRotation() const { return rotation; }
  float GetLocalRotation() const { return localRotation; }
  Vector2 GetUp() const;
  Vector2 GetRight() const;

  // The cached local matrix (rebuilt first when stale) and the world matrix, computed afresh
  // from the parent chain on every call.
  Matrix3 GetLocalTransformationMatrix();
  Matrix3 GetTransformationMatrix();

  void SetPosition(const Vector2& value);
  void SetScale(const Vector2& value);
  void SetRotation(float degrees);
  // The local setters need the transform to be held by a shared pointer (std::bad_weak_ptr
  // otherwise); the value and its cache are stored before that.
  void SetLocalPosition(const Vector2& value);
  void SetLocalScale(const Vector2& value);
  void SetLocalRotation(float degrees);
  void Translate(const Vector2& delta, bool local);
  void ScaleBy(const Vector2& delta, bool local);
  void SetUp(const Vector2& direction);
  void SetRight(const Vector2& direction);

  // Hierarchy. The parent takes this transform as its last child; world values stay, whatever
  // the flag holds. A parent that is this transform or one of its descendants is refused.
  void SetParent(const std::shared_ptr<Transform>& parent, bool flag);
  void Unparent();
  std::shared_ptr<Transform> GetParent() const;
  std::vector<std::shared_ptr<Transform>> GetChildren() const;
  // Empty when the index is past the last child.
  std::shared_ptr<Transform> GetChild(unsigned index) const;
  // Direct children only, by their game object's exact name.
  std::shared_ptr<Transform> FindChild(const std::string& name) const;
  std::vector<std::shared_ptr<Transform>> FindChildren(const std::string& name) const;
  // True for the parent and every transform above it; false for this transform itself.
  bool IsChildOf(const std::shared_ptr<Transform>& other) const;
  // Every child becomes a root, its game object active in the hierarchy.
  void DetachChildren();

  // Relinks every transform read since the previous call: a "Parent ID" goes under each
  // transform whose "Transform ID" matches, so the last match in reading order wins. Children
  // keep the world and local values read. Empties the link tables; file readers call it at the
  // end of every file, so ids of different files never meet.
  static void LinkParentsById();

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  Vector2 position;
  Vector2 localPosition;
  Vector2 scale;
  Vector2 localScale;
  float rotation = 0.0f;
  float localRotation = 0.0f;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
