#pragma once
#include <memory>

#include "collision/Collider2D.h"
#include "component/ComponentInspectors.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class ColliderManager;
class Transform;

// Nothing fills it: the polygon keeps no geometry yet.
struct PolygonShape {
  float area = 0.0f;
  std::shared_ptr<Transform> transform;
  std::shared_ptr<ColliderManager> manager;
};

// Stored, loaded, shown and held in its game object's collider slot, but part of no collision:
// it never registers with the collider manager, never updates, and every test with it reports
// no contact.
class PolygonCollider2D : public Collider2D {
public:
  static constexpr const char* TypeName = "PolygonCollider2D";

  PolygonCollider2D();
  ~PolygonCollider2D() override;

  const char* GetTypeName() const override { return TypeName; }
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields: "Size", then "Is Trigger".
  MetaObject::FieldList GetFields();
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // The settings and the object state, with a fresh empty shape.
  std::shared_ptr<Component> Clone() override;

  AABB GetAABB() const override { return aabb; }
  BC GetBC() const override { return bc; }

private:
  PolygonShape shape;
};

}  // namespace VorrelEngine
