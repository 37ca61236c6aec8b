#pragma once
#include <array>
#include <memory>

#include "collision/Collider2D.h"
#include "component/ComponentInspectors.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class ColliderManager;
class Transform;

struct BoxShape {
  // Relative to the box centre: top-left, top-right, bottom-left, bottom-right.
  std::array<Vector2, 4> corners{};
  std::shared_ptr<Transform> transform;  // the owner's, taken on attach
  std::shared_ptr<ColliderManager> manager;
};

// An axis-aligned box that follows its game object's position and scale: it spans the
// transform position + offSet ± half of transform scale × scale, refreshed at every "Update".
// Box-box contacts carry the overlap points but no normal; against a circle only the flag.
class BoxCollider2D : public Collider2D {
public:
  static constexpr const char* TypeName = "BoxCollider2D";

  BoxCollider2D();
  ~BoxCollider2D() override;

  const char* GetTypeName() const override { return TypeName; }
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields: "Is Trigger", "Size", "OffSet".
  MetaObject::FieldList GetFields();
  // Registers with the collider manager and takes the owner's transform.
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // Settings, volumes, isUpdated and the object state; a shape with no links yet.
  std::shared_ptr<Component> Clone() override;

  AABB GetAABB() const override { return aabb; }
  BC GetBC() const override { return bc; }
  // Logs "Collided" for each contact with a box or circle.
  CollisionInfo2D TestStaticCollision(std::shared_ptr<Collider2D> other) override;

  // The box and the circle's centre, but not its radius, and the box stays not updated.
  void Start() override;
  void Update() override;

  const BoxShape& GetShape() const { return shape; }

private:
  // Corners and box from the transform; false without one.
  bool Refresh();

  BoxShape shape;
};

}  // namespace VorrelEngine
