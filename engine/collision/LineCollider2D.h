#pragma once
#include <memory>

#include "collision/Collider2D.h"
#include "collision/LineSegment.h"
#include "component/ComponentInspectors.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class ColliderManager;
class Transform;

struct LineShape {
  LineSegment segment;
  Vector2 normal;  // the unit (direction.y, −direction.x), zero for a segment without length
  std::shared_ptr<Transform> transform;
  std::shared_ptr<ColliderManager> manager;
};

// A fixed segment in scene coordinates, used as a probe: the ray cast and the path manager's
// line of sight build one, update it once and test it against the listed colliders. Its
// "Update" ignores the transform. A box blocks it unless it lies wholly beyond one of the box's
// boundary lines; a circle blocks it near the infinite line through it, past the ends too.
// Not made by the component factory and not a script class.
class LineCollider2D : public Collider2D {
public:
  static constexpr const char* TypeName = "LineCollider2D";

  LineCollider2D(Vector2 start = Vector2(), Vector2 end = Vector2());
  ~LineCollider2D() override;

  const char* GetTypeName() const override { return TypeName; }
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields: "Size", then "Is Trigger".
  MetaObject::FieldList GetFields();
  // The collider keys, then "Line Segment": [ { "Start": <Vector2>, "End": <Vector2> } ].
  void Serialize(Json::Writer& writer) override;
  // A "Line Segment" read takes the end points only, all or nothing; the direction, the normal
  // and the box stay those of construction.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // End points and direction; the normal and box computed from them; no links.
  std::shared_ptr<Component> Clone() override;

  AABB GetAABB() const override { return aabb; }
  BC GetBC() const override { return bc; }
  CollisionInfo2D TestStaticCollision(std::shared_ptr<Collider2D> other) override;

  void Update() override;

  const LineSegment& GetSegment() const { return shape.segment; }
  Vector2 GetNormal() const { return shape.normal; }
  const LineShape& GetShape() const { return shape; }

private:
  bool ReadSegment(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);
  void BoundSegment();

  LineShape shape;
};

}  // namespace VorrelEngine
