/*
 * Keeps a circle and its enclosing box in step with the owner's transform and runs the circle's
 * static and swept tests. Update recomputes both volumes and then sets isUpdated, which both tests
 * require. The static test picks a routine by the other collider's shapeType; the dynamic one
 * accepts circles only and reads velocities from the rigid bodies. A hit passes through
 * MarkContact, which adds the two game objects.
 */
#include "collision/CircleCollider2D.h"

#include <algorithm>
#include <optional>

#include "collision/LineCollider2D.h"
#include "collision/OverlapTests.h"
#include "object/GameObject.h"
#include "physics/RigidBody.h"
#include "transform/Transform.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

// The velocity of the object's rigid body; none while there is no object or no body.
std::optional<Vector2> BodyVelocity(const std::shared_ptr<GameObject>& object) {
  // An empty result is kept apart from zero velocity: TestDynamicCollision gives up when its own
  // object has no body, but treats the other one as standing still.
  if (!object) return std::nullopt;
  const std::shared_ptr<RigidBody> body = object->GetComponent<RigidBody>();
  if (!body) return std::nullopt;
  return body->GetVelocity();
}

}  // namespace

CircleCollider2D::CircleCollider2D(Vector2 centre, float radius) : Collider2D(TypeName, CIRCLE) {
  shape.centre = offSet + centre;
  shape.radius = radius;
  // The leftmost, rightmost, lowest and highest points of the circle are enough to span its box.
  // The circle volume bc is not set here; it waits for Update or for the copy in Clone.
  const Vector2 points[4] = {Vector2(shape.centre.x - radius, shape.centre.y),
                             Vector2(shape.centre.x + radius, shape.centre.y),
                             Vector2(shape.centre.x, shape.centre.y - radius),
                             Vector2(shape.centre.x, shape.centre.y + radius)};
  aabb.Update(points, 4);
}

CircleCollider2D::~CircleCollider2D() = default;

void CircleCollider2D::Serialize(Json::Writer& writer) {
  Collider2D::Serialize(writer);
  Json::WriteKey(writer, "Radius");
  Json::WriteFloat(writer, shape.radius);
}

bool CircleCollider2D::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  // Handled before the base class, which does not know this key; a failed read is passed back to
  // the caller.
  if (handler.IsKey("Radius")) return Json::ReadAsFloat(reader, stream, handler, shape.radius);
  return Collider2D::Deserialize(reader, stream, handler);
}

void CircleCollider2D::OnAttach(std::shared_ptr<GameObject> owner) {
  shape.manager = RegisterWithManager();
  // A missing owner leaves the transform empty, and Update then looks for one itself.
  shape.transform = owner ? owner->GetTransform() : nullptr;
}

void CircleCollider2D::OnDetach(std::shared_ptr<GameObject>) { UnregisterFromManager(); }

std::shared_ptr<Component> CircleCollider2D::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<CircleCollider2D>();
}

std::shared_ptr<Component> CircleCollider2D::Clone() {
  auto copy = std::make_shared<CircleCollider2D>(shape.centre, shape.radius);
  // Runs after construction on purpose: it replaces the box the constructor built with the
  // source's own volumes, and brings isUpdated with them.
  CopySettingsTo(*copy, true);
  return copy;
}

CollisionInfo2D CircleCollider2D::TestStaticCollision(std::shared_ptr<Collider2D> other) {
  CollisionInfo2D info;
  if (!isUpdated || !other) return info;
  const BC a = GetBC();
  switch (other->shapeType) {
    case LINE:
      if (const auto* line = dynamic_cast<const LineCollider2D*>(other.get())) info = TestCircleLine(a, line->GetSegment());
      break;
    case BOX:
      // The whole record is kept here, so its normal points from the box face towards this circle.
      info = a.TestAABB(other->GetAABB());
      break;
    case CIRCLE:
      info = a.TestBC(other->GetBC());
      break;
    default:
      break;
  }
  MarkContact(info, *other);
  return info;
}

CollisionInfo2D CircleCollider2D::TestDynamicCollision(std::shared_ptr<Collider2D> other) {
  CollisionInfo2D info;
  if (!isUpdated || !other || other->shapeType != CIRCLE) return info;
  const std::optional<Vector2> velocity = BodyVelocity(gameObject);
  if (!velocity) return info;
  // The other circle's velocity falls back to zero when it has no object or no body.
  info = TestSweptCircles(GetBC(), *velocity, other->GetBC(), BodyVelocity(other->GetGameObject()).value_or(Vector2()));
  MarkContact(info, *other);
  return info;
}

void CircleCollider2D::Update() {
  // Tried again at each update until a transform turns up; until then the volumes and isUpdated do
  // not change.
  if (!shape.transform) shape.transform = GetTransform();
  if (!shape.transform) return;
  const Vector2 size = shape.transform->GetScale();
  // Transform scale (4, 2) with collider scale (1, 1) gives max(2, 1) = 2, so an uneven scale
  // yields a circle over the longer side, not an ellipse.
  const float r = std::max(0.5f * size.x * scale.x, 0.5f * size.y * scale.y);
  shape.radius = r;
  const Vector2 position = shape.transform->GetPosition() + offSet;
  const Vector2 c = shape.centre;
  const Vector2 corners[4] = {Vector2(c.x - r, c.y + r), Vector2(c.x + r, c.y + r), Vector2(c.x - r, c.y - r),
                              Vector2(c.x + r, c.y - r)};
  // The corners are relative to this position, so it has to be in place before aabb.Update adds it
  // to them.
  aabb.offset = position;
  aabb.Update(corners, 4);
  bc = BC{position.x, position.y, r};
  isUpdated = true;
}

}  // namespace VorrelEngine
