/*
 * Lays a segment, derives its direction, unit normal and bounding box from the end points, and
 * tests it against another collider, choosing the test by that collider's kind. Update has to run
 * before a test, because a test reports no contact until isUpdated is set. Attaching registers the
 * collider and keeps the owner's transform, which neither Update nor the tests read here.
 */
#include "collision/LineCollider2D.h"

#include "collision/OverlapTests.h"
#include "object/GameObject.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

// Turns the direction by a right angle and scales it to length one: (3, 4) becomes (4, -3), then
// (0.8, -0.6).
Vector2 UnitNormal(Vector2 direction) {
  Vector2 normal = Vector2::Perpendicular(direction);
  normal.Normalize();  // a zero direction stays zero
  return normal;
}

}  // namespace

LineCollider2D::LineCollider2D(Vector2 start, Vector2 end) : Collider2D(TypeName, LINE) {
  shape.segment = LineSegment::Between(start, end);
  shape.normal = UnitNormal(shape.segment.direction);
  BoundSegment();
}

LineCollider2D::~LineCollider2D() = default;

void LineCollider2D::BoundSegment() {
  const Vector2 ends[2] = {shape.segment.start, shape.segment.end};
  aabb.Update(ends, 2);
}

void LineCollider2D::Serialize(Json::Writer& writer) {
  Collider2D::Serialize(writer);
  Json::WriteKey(writer, "Line Segment");
  writer.StartArray();
  writer.StartObject();
  Json::WriteKey(writer, "Start");
  shape.segment.start.Serialize(writer);
  Json::WriteKey(writer, "End");
  shape.segment.end.Serialize(writer);
  writer.EndObject();
  writer.EndArray();
}

bool LineCollider2D::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (handler.IsKey("Line Segment")) return ReadSegment(reader, stream, handler);
  return Collider2D::Deserialize(reader, stream, handler);
}

// Each failed step ends the read, so a truncated file ends it too.
bool LineCollider2D::ReadSegment(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!Json::Step(reader, stream, handler) || !handler.IsType("StartArray")) return false;
  // Working copies, so a read that fails halfway leaves the collider's segment as it was. An
  // absent key keeps the current point, an empty array succeeds without a change, and a repeated
  // key takes the last value.
  Vector2 start = shape.segment.start;
  Vector2 end = shape.segment.end;
  for (;;) {
    if (!Json::Step(reader, stream, handler)) return false;
    if (handler.IsType("EndArray")) break;
    if (!handler.IsType("StartObject")) return false;
    for (;;) {
      if (!Json::Step(reader, stream, handler)) return false;
      if (handler.IsType("EndObject")) break;
      if (handler.IsKey("Start")) {
        if (!start.Deserialize(reader, stream, handler)) return false;
      } else if (handler.IsKey("End")) {
        if (!end.Deserialize(reader, stream, handler)) return false;
      } else {
        return false;
      }
    }
  }
  shape.segment.start = start;
  shape.segment.end = end;
  return true;
}

void LineCollider2D::OnAttach(std::shared_ptr<GameObject> owner) {
  shape.manager = RegisterWithManager();
  shape.transform = owner ? owner->GetTransform() : nullptr;
}

void LineCollider2D::OnDetach(std::shared_ptr<GameObject>) {
  shape.transform.reset();
  UnregisterFromManager();
}

std::shared_ptr<Component> LineCollider2D::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<LineCollider2D>();
}

std::shared_ptr<Component> LineCollider2D::Clone() {
  auto copy = std::make_shared<LineCollider2D>();
  CopySettingsTo(*copy, true);
  copy->shape.segment = shape.segment;
  // Uses the copied direction, not the end points. If a segment laid from (0, 0) to (2, 0) has
  // since read its end as (0, 2), the copy's normal is still (0, -1), while its box is built from
  // the new ends.
  copy->shape.normal = UnitNormal(shape.segment.direction);
  copy->BoundSegment();
  return copy;
}

CollisionInfo2D LineCollider2D::TestStaticCollision(std::shared_ptr<Collider2D> other) {
  CollisionInfo2D info;
  if (!isUpdated || !other) return info;
  switch (other->shapeType) {
    case LINE:
      // A plain Collider2D can carry the kind LINE too; the cast then gives null and the record
      // stays without contact.
      if (const auto* line = dynamic_cast<const LineCollider2D*>(other.get())) info = TestLineLine(GetSegment(), line->GetSegment());
      break;
    case BOX:
      info = other->GetAABB().TestLine(GetSegment());
      break;
    case CIRCLE:
      info = TestCircleLine(other->GetBC(), GetSegment());
      break;
    default:
      break;
  }
  MarkContact(info, *other);
  return info;
}

// The segment stays where it was laid: the transform is not read.
void LineCollider2D::Update() {
  // Brings the box into line with end points read since construction; direction and normal stay as
  // they are.
  BoundSegment();
  isUpdated = true;
}

}  // namespace VorrelEngine
