#pragma once
#include <memory>

#include "collision/Collider2D.h"
#include "component/ComponentInspectors.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class ColliderManager;
class Transform;

struct CircleShape {
  Vector2 centre;  // from the collider centre; enters only the box
  float radius = 0.0f;
  std::shared_ptr<Transform> transform;  // the owner's, taken on attach or at the first update
  std::shared_ptr<ColliderManager> manager;
};

// A circle that follows its game object: centred on the transform position + offSet, with
// radius the larger half of transform scale × scale. Every "Update" recomputes the radius, so a
// loaded "Radius" lasts only until then. Against a circle it reports the normal, penetration and
// crossing points; against a box the nearest point and the face normal.
class CircleCollider2D : public Collider2D {
public:
  static constexpr const char* TypeName = "CircleCollider2D";

  explicit CircleCollider2D(Vector2 centre = Vector2(), float radius = 0.0f);
  ~CircleCollider2D() override;

  const char* GetTypeName() const override { return TypeName; }
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields: "Is Trigger", "Size", "OffSet".
  MetaObject::FieldList GetFields();
  // The collider keys, then "Radius".
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;

  AABB GetAABB() const override { return aabb; }
  BC GetBC() const override { return bc; }
  CollisionInfo2D TestStaticCollision(std::shared_ptr<Collider2D> other) override;
  // Against a circle only, swept by both bodies' velocities over one step (an other without a
  // body stands still); no contact unless this object has a body.
  CollisionInfo2D TestDynamicCollision(std::shared_ptr<Collider2D> other) override;

  void Update() override;

  const CircleShape& GetShape() const { return shape; }

private:
  CircleShape shape;
};

}  // namespace VorrelEngine
