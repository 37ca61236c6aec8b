/*
 * Solves a two-bone arm directly from triangle geometry, without iterating. Start gathers the
 * joints through the base class, takes them in order as shoulder, elbow and hand, and stores their
 * transforms and bone lengths in Impl. Update then works from those stored values, so it does
 * nothing until Start has found all three. Each update turns the root toward the target first and
 * then bends elbow and shoulder relative to it.
 */
#include "ik/IKArm.h"

#include <algorithm>
#include <cmath>

#include "ik/IKJoint.h"
#include "transform/Transform.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

constexpr float DegreesPerRadian = 180.0f / 3.1415927f;

// The angle whose cosine is the ratio; rounding can push a ratio just past 1 even for a target
// beyond reach, so it is clamped rather than left to give NaN.
float AcosDegrees(float ratio) { return std::acos(std::clamp(ratio, -1.0f, 1.0f)) * DegreesPerRadian; }

}  // namespace

// Filled by Start and read by Update. The lengths are not measured again, so a bone that changes
// length later needs another Start. The squares are kept for the cosine rule.
struct IKArm::Impl {
  std::shared_ptr<Transform> shoulder;
  std::shared_ptr<Transform> elbow;
  std::shared_ptr<Transform> hand;
  float upperLength = 0.0f;
  float lowerLength = 0.0f;
  float reach = 0.0f;
  float upperLengthSq = 0.0f;
  float lowerLengthSq = 0.0f;
};

IKArm::IKArm() : IKChain(TypeName), impl(std::make_unique<Impl>()) {}

IKArm::~IKArm() = default;

void IKArm::Serialize(Json::Writer& writer) {
  // Goes straight to Object, because IKChain's own Serialize writes nothing.
  Object::Serialize(writer);
  Json::WriteKey(writer, "Hand Move Speed");
  Json::WriteFloat(writer, handMoveSpeed);
  Json::WriteKey(writer, "Joint Turn Speed");
  Json::WriteFloat(writer, jointTurnSpeed);
  Json::WriteKey(writer, "Rotate Clockwise");
  writer.Bool(rotateClockwise);
}

bool IKArm::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Hand Move Speed")) return Json::ReadAsFloat(reader, stream, handler, handMoveSpeed);
  if (handler.IsKey("Joint Turn Speed")) return Json::ReadAsFloat(reader, stream, handler, jointTurnSpeed);
  if (handler.IsKey("Rotate Clockwise")) return Json::ReadAsBool(reader, stream, handler, rotateClockwise);
  // IKChain's version would accept the key without reading its value, so the object keys must be
  // passed to Object.
  return Object::Deserialize(reader, stream, handler);
}

std::shared_ptr<Component> IKArm::Create(std::shared_ptr<GameObject>) { return std::make_shared<IKArm>(); }

std::shared_ptr<Component> IKArm::Clone() {
  auto copy = std::make_shared<IKArm>();
  CopyObjectStateTo(*copy);
  copy->handMoveSpeed = handMoveSpeed;
  copy->jointTurnSpeed = jointTurnSpeed;
  copy->rotateClockwise = rotateClockwise;
  return copy;
}

// Zero until Start has measured the arm.
float IKArm::GetReach() const { return impl->reach; }

void IKArm::Start() {
  IKChain::Start();
  if (joints.size() != 3) return;
  auto shoulder = TransformOf(joints[0]);
  auto elbow = TransformOf(joints[1]);
  auto hand = TransformOf(joints[2]);
  if (!shoulder || !elbow || !hand) return;
  impl->shoulder = shoulder;
  impl->elbow = elbow;
  impl->hand = hand;
  impl->upperLength = Vector2::Distance(elbow->GetPosition(), shoulder->GetPosition());
  impl->lowerLength = Vector2::Distance(hand->GetPosition(), elbow->GetPosition());
  impl->reach = impl->upperLength + impl->lowerLength;
  impl->upperLengthSq = impl->upperLength * impl->upperLength;
  impl->lowerLengthSq = impl->lowerLength * impl->lowerLength;
}

void IKArm::Update() {
  if (!cachedTransform || joints.size() != 3 || !impl->shoulder || !impl->elbow) return;
  const Vector2 d = (target - cachedTransform->GetPosition()).GetNormalized();
  // At rotation 0 the arm points up, which atan2 calls 90 degrees, hence the subtraction: a target
  // straight to the right gives 0 - 90 = -90.
  cachedTransform->SetRotation(std::atan2(d.y, d.x) * DegreesPerRadian - 90.0f);

  // Measured after the root has turned, since that turn can move the shoulder. Capping at the
  // reach makes the triangle flat for a far target: both angles become 0 and the arm is straight.
  const float c = std::min(Vector2::Distance(target, impl->shoulder->GetPosition()), impl->reach);
  const float shoulderDivisor = 2.0f * c * impl->upperLength;
  const float elbowDivisor = 2.0f * impl->lowerLength * impl->upperLength;
  // A target on the shoulder or a bone of length 0 gives no triangle: keep the last pose.
  if (shoulderDivisor == 0.0f || elbowDivisor == 0.0f) return;
  // Cosine rule. With bones 3 and 4 and a distance of 5, s is acos(18 / 30), about 53 degrees, and
  // the inner elbow angle is acos(0 / 24) = 90, so e is 180 - 90 = 90.
  const float s = AcosDegrees((c * c + impl->upperLengthSq - impl->lowerLengthSq) / shoulderDivisor);
  const float e = 180.0f - AcosDegrees((impl->lowerLengthSq + impl->upperLengthSq - c * c) / elbowDivisor);
  // The elbow first: the shoulder's turn carries it.
  if (rotateClockwise) {
    // The two signs must stay opposite: the shoulder leans off the target line and the elbow bends
    // back, which returns the hand to that line.
    impl->elbow->SetLocalRotation(-e);
    impl->shoulder->SetLocalRotation(s);
  } else {
    impl->elbow->SetLocalRotation(e);
    impl->shoulder->SetLocalRotation(-s);
  }
}

}  // namespace VorrelEngine
