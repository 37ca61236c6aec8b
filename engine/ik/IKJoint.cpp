/*
 * Stores a joint's two settings and hands out bone ids from one static counter. Construction and
 * loading both move that counter, so the order in which joints are made and read decides the ids
 * of later ones.
 */
#include "ik/IKJoint.h"

#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

std::int32_t IKJoint::nextBoneId = 0;

namespace {

// value + 1, wrapping at the top instead of overflowing.
std::int32_t Following(std::int32_t value) {
  // Added as unsigned because signed overflow is undefined: 2147483647 is followed by -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

}  // namespace

IKJoint::IKJoint() : Component(TypeName), boneId(nextBoneId) { nextBoneId = Following(nextBoneId); }

IKJoint::~IKJoint() = default;

void IKJoint::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Angle Limit");
  Json::WriteFloat(writer, angleLimit);
  Json::WriteKey(writer, "Bone ID");
  writer.Int(boneId);
}

bool IKJoint::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Angle Limit")) return Json::ReadAsFloat(reader, stream, handler, angleLimit);
  if (handler.IsKey("Bone ID")) {
    // Read into a local first, so a failed read changes neither the id nor the counter.
    int value = 0;
    if (!Json::ReadAsInt(reader, stream, handler, value)) return false;
    boneId = value;
    nextBoneId = Following(value);
    return true;
  }
  return Object::Deserialize(reader, stream, handler);
}

std::shared_ptr<Component> IKJoint::Create(std::shared_ptr<GameObject>) { return std::make_shared<IKJoint>(); }

std::shared_ptr<Component> IKJoint::Clone() {
  // The constructor has already given the copy its own id, so boneId is left out below.
  auto copy = std::make_shared<IKJoint>();
  copy->angleLimit = angleLimit;
  copy->enabled = enabled;
  copy->shownOrder = shownOrder;
  copy->hideFlags = hideFlags;
  return copy;
}

}  // namespace VorrelEngine
