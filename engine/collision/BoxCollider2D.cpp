/*
 * Derives an axis-aligned box and a circle from the owner's transform and tests them against other
 * colliders. OnAttach supplies the transform, Refresh computes the box from it, and Update
 * completes the circle and sets isUpdated, without which TestStaticCollision reports nothing. That
 * test picks its routine by the other collider's shapeType.
 */
#include "collision/BoxCollider2D.h"

#include <algorithm>

#include "collision/LineCollider2D.h"
#include "object/GameObject.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

BoxCollider2D::BoxCollider2D() : Collider2D(TypeName, BOX) {}

BoxCollider2D::~BoxCollider2D() = default;

void BoxCollider2D::OnAttach(std::shared_ptr<GameObject> owner) {
  shape.manager = RegisterWithManager();
  shape.transform = owner ? owner->GetTransform() : nullptr;
}

// The shape keeps its links.
void BoxCollider2D::OnDetach(std::shared_ptr<GameObject>) { UnregisterFromManager(); }

std::shared_ptr<Component> BoxCollider2D::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<BoxCollider2D>();
}

std::shared_ptr<Component> BoxCollider2D::Clone() {
  auto copy = std::make_shared<BoxCollider2D>();
  // The volumes and isUpdated come along, so a clone of an updated box can answer tests from the
  // copied volumes before it has a transform.
  CopySettingsTo(*copy, true);
  copy->shape.corners = shape.corners;
  return copy;
}

CollisionInfo2D BoxCollider2D::TestStaticCollision(std::shared_ptr<Collider2D> other) {
  CollisionInfo2D info;
  if (!isUpdated || !other) return info;
  switch (other->shapeType) {
    case LINE:
      // The cast is checked because a plain Collider2D also carries the kind LINE by default; it
      // has no segment and gives no contact.
      if (const auto* line = dynamic_cast<const LineCollider2D*>(other.get())) info = GetAABB().TestLine(line->GetSegment());
      break;
    case BOX:
      info = GetAABB().TestAABB(other->GetAABB());
      break;
    case CIRCLE:
      // The circle's own test, strict at touching; a box keeps only its verdict.
      info.collided = other->GetBC().TestAABB(GetAABB()).collided;
      break;
    default:
      break;
  }
  if (info.collided && (other->shapeType == BOX || other->shapeType == CIRCLE)) Debug::Log(System_Debug, "Collided");
  MarkContact(info, *other);
  return info;
}

bool BoxCollider2D::Refresh() {
  if (!shape.transform) return false;
  const Vector2 size = shape.transform->GetScale();
  // Transform scale (4, 2) with collider scale (1, 1) gives half extents 2 and 1; at position (10,
  // 5) with no offSet the box is (8, 4)-(12, 6).
  const float hx = 0.5f * size.x * scale.x;
  const float hy = 0.5f * size.y * scale.y;
  shape.corners = {Vector2(-hx, hy), Vector2(hx, hy), Vector2(-hx, -hy), Vector2(hx, -hy)};
  // Must be set before aabb.Update, which adds it to each corner.
  aabb.offset = shape.transform->GetPosition() + offSet;
  aabb.Update(shape.corners.data(), shape.corners.size());
  bc.x = aabb.offset.x;
  bc.y = aabb.offset.y;
  return true;
}

void BoxCollider2D::Start() { Refresh(); }

void BoxCollider2D::Update() {
  // Without a transform the volumes and isUpdated stay as they were.
  if (!Refresh()) return;
  bc.radius = std::max(shape.corners[1].x, shape.corners[1].y);  // the larger half extent
  isUpdated = true;
}

}  // namespace VorrelEngine
