/*
 * Waves a chain of joints along a line that runs from the base joint away from the target. Start
 * gathers the joints and puts them under the root; the next Update lets Rebuild derive the wave's
 * steps from their number. Each Update turns the base, advances or calms the shared phase, then
 * places the joints from base to tip. Every placed joint eases toward its point on the wave and
 * faces the one before it, so that order matters. Positions from one update feed the next through
 * WaveJoint.
 */
#include "ik/IKTentacle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ik/IKJoint.h"
#include "transform/Transform.h"
#include "utilities/JsonTokenHandler.h"
#include "vorrelengine/MathApi.h"
#include "vorrelengine/TimeApi.h"

namespace VorrelEngine {

namespace {

constexpr float Pi = 3.1415927f;
constexpr float DegreesPerRadian = 180.0f / Pi;
// Degrees per second of scaled time the base turns.
constexpr float BaseTurnSpeed = 120.0f;

float LerpFloat(float a, float b, float u) { return a + (b - a) * u; }
Vector2 LerpPoint(Vector2 a, Vector2 b, float u) { return a + (b - a) * u; }

// The local rotation that points a joint's up axis from `position` toward `toward`.
float FacingDegrees(Vector2 position, Vector2 toward) {
  const Vector2 q = toward - position;
  return std::atan2(q.y, q.x) * DegreesPerRadian - 90.0f;
}

// Pairs a JSON key with a member pointer, so one table serves any instance.
struct FloatKey {
  const char* key;
  float IKTentacle::*field;
};

// Drives Serialize, Deserialize and Clone alike, so a float setting added here is saved, loaded
// and copied. The order is that of the written keys.
const FloatKey FloatKeys[] = {
    {"Speed Bend", &IKTentacle::speedBend},
    {"Factor Speed Bend Min", &IKTentacle::factorSpeedBendMin},
    {"Factor Speed Bend Max", &IKTentacle::factorSpeedBendMax},
    {"Magnitude Bend", &IKTentacle::magnitudeBend},
    {"Factor Magnitude Bend Min", &IKTentacle::factorMagnitudeBendMin},
    {"Factor Magnitude Bend Max", &IKTentacle::factorMagnitudeBendMax},
};

}  // namespace

// A wave joint eases from where it stood at the start of the previous update, shifted by
// whatever moved it since it was placed (a moving root carries its joints along).
struct WaveJoint {
  std::shared_ptr<IKJoint> joint;
  Vector2 lastStart;
  Vector2 lastPlaced;
};

struct IKTentacle::Impl {
  std::vector<WaveJoint> middleJoints;
  std::shared_ptr<IKJoint> baseJoint;
  WaveJoint tip;
  bool hasTip = false;
  // The direction away from the target at the previous update; Rebuild seeds it with the base's up
  // axis.
  Vector2 facing;
  std::uint64_t jointCount = 0;
  float phase = 0.0f;
  float phaseStep = 0.0f;
  float chainStep = 0.0f;
  // Straight distance from base to tip when the joint count last changed.
  float reach = 0.0f;

  void Rebuild(const IKJointList& joints);
};

IKTentacle::IKTentacle() : IKChain(TypeName), impl(std::make_unique<Impl>()) {}

IKTentacle::~IKTentacle() = default;

void IKTentacle::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  for (const FloatKey& entry : FloatKeys) {
    Json::WriteKey(writer, entry.key);
    Json::WriteFloat(writer, this->*entry.field);
  }
  Json::WriteKey(writer, "Using Skeleton");
  writer.Bool(usingSkeleton);
}

bool IKTentacle::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  for (const FloatKey& entry : FloatKeys) {
    if (handler.IsKey(entry.key)) return Json::ReadAsFloat(reader, stream, handler, this->*entry.field);
  }
  if (handler.IsKey("Using Skeleton")) return Json::ReadAsBool(reader, stream, handler, usingSkeleton);
  return Object::Deserialize(reader, stream, handler);
}

std::shared_ptr<Component> IKTentacle::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<IKTentacle>();
}

std::shared_ptr<Component> IKTentacle::Clone() {
  auto copy = std::make_shared<IKTentacle>();
  CopyObjectStateTo(*copy);
  for (const FloatKey& entry : FloatKeys) (*copy).*entry.field = this->*entry.field;
  copy->usingSkeleton = usingSkeleton;
  return copy;
}

float IKTentacle::GetPhase() const { return impl->phase; }

void IKTentacle::Start() {
  IKChain::Start();
  if (!cachedTransform) return;
  for (const auto& joint : joints) {
    // As siblings under the root, joints can be placed one by one without dragging the later ones
    // along.
    if (const auto transform = TransformOf(joint)) transform->SetParent(cachedTransform, true);
  }
}

// Only when the joint count changed; the phase is never reset.
void IKTentacle::Impl::Rebuild(const IKJointList& joints) {
  const std::uint64_t n = joints.size();
  if (n == jointCount) return;
  jointCount = n;
  middleJoints.clear();
  hasTip = false;
  tip = WaveJoint{};
  if (n == 0) {
    baseJoint.reset();
    phaseStep = 0.0f;
    chainStep = 0.0f;
    reach = 0.0f;
    return;
  }
  baseJoint = joints[0];
  const auto base = TransformOf(baseJoint);
  if (base) facing = base->GetUp();
  // With three joints the middle one is neither waved nor moved.
  if (n >= 4) {
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const auto transform = TransformOf(joints[i]);
      const Vector2 position = transform ? transform->GetPosition() : Vector2();
      middleJoints.push_back({joints[i], position, position});
    }
  }
  // One full wave is spread over the joint count: four joints give steps of a quarter turn in
  // phase and 0.25 along the chain.
  phaseStep = 2.0f * (Pi / static_cast<float>(n));
  chainStep = 1.0f / static_cast<float>(n);
  reach = 0.0f;
  if (n >= 3) {
    hasTip = true;
    tip.joint = joints[n - 1];
    const auto tipTransform = TransformOf(tip.joint);
    const Vector2 position = tipTransform ? tipTransform->GetPosition() : Vector2();
    tip.lastStart = tip.lastPlaced = position;
    if (tipTransform && base) reach = Vector2::Magnitude(position - base->GetPosition());
  }
}

void IKTentacle::Update() {
  impl->Rebuild(joints);
  const auto base = TransformOf(impl->baseJoint);
  if (!base) return;
  const float t = GetDeltaTime();

  const Vector2 basePosition = base->GetPosition();
  const Vector2 d = (target - basePosition).GetNormalized();
  // Adding 90 turns the rotation into the angle the up axis faces, comparable with atan2;
  // subtracting 90 turns the result back.
  base->SetLocalRotation(
      RotateTowards(base->GetLocalRotation() + 90.0f, std::atan2(d.y, d.x) * DegreesPerRadian, BaseTurnSpeed) - 90.0f);
  // With fewer than three joints there is no tip, and only the base turns.
  if (!impl->hasTip) return;

  const Vector2 away = -d;
  // Divided by the joint count, not the number of gaps: a reach of 10 with five joints gives a
  // step of 2, so the tip's line point lies 8 from the base.
  const float step = impl->reach / static_cast<float>(impl->jointCount);
  const Vector2 side(-d.y, d.x);
  const auto linePoint = [&](std::size_t j) { return basePosition + (static_cast<float>(j) * step) * away; };

  if (Vector2::Dot(away, impl->facing) < 1.0f) {
    // The direction changed: calm the wave toward the nearest whole multiple of pi.
    const float s = Vector2::Dot(side, impl->facing);
    // A phase of 4 rounds to one pi, about 3.14; a frame of 0.02 seconds then closes 2 percent of
    // that gap.
    float g = std::round(impl->phase / Pi) * Pi;
    if ((s > 0.0f && std::sin(g) > 0.0f) || (s < 0.0f && std::sin(g) < 0.0f)) g = -g;
    impl->phase += (g - impl->phase) * t;
  } else {
    impl->phase += t * speedBend;
  }
  // Stored only after the comparison above, which needs the previous update's direction.
  impl->facing = away;

  float u = 0.0f;
  float theta = 0.0f;
  Vector2 before = basePosition;
  // Uses u, theta and before as the calls so far have left them, so it must run from base to tip.
  // A joint without a transform is skipped, and the next one then faces the last joint placed.
  const auto wave = [&](WaveJoint& entry, std::size_t linePointIndex) {
    const auto transform = TransformOf(entry.joint);
    if (!transform) return;
    const float speedFactor = LerpFloat(factorSpeedBendMin, factorSpeedBendMax, u);
    const float magnitudeFactor = LerpFloat(factorMagnitudeBendMin, factorMagnitudeBendMax, u);
    const Vector2 p = transform->GetPosition();
    // If the joint started at x = 1, was placed at 2 and has since been carried to 5, easing
    // begins at 1 + 3 = 4.
    const Vector2 from = entry.lastStart + (p - entry.lastPlaced);
    const Vector2 goal = linePoint(linePointIndex) + side * (magnitudeBend * std::sin(theta + impl->phase) * magnitudeFactor);
    // At 0.016 seconds and a factor of 1 the joint covers 16 percent of the way. The clamp keeps a
    // long frame from overshooting the goal.
    const float w = std::clamp(t * 10.0f * speedFactor, 0.0f, 1.0f);
    const Vector2 placed = w == 0.0f ? from : LerpPoint(from, goal, w);
    // Must follow the computation of from, which still needs the old value, and it records the
    // position before this update's move.
    entry.lastStart = p;
    transform->SetPosition(placed);
    entry.lastPlaced = placed;
    transform->SetLocalRotation(FacingDegrees(placed, before));
    before = placed;
  };
  // With five joints, u is 0, 0.2 and 0.4 for the middle ones and 0.6 for the tip, so the maximum
  // factors are approached but not reached.
  for (std::size_t k = 0; k < impl->middleJoints.size(); ++k) {
    wave(impl->middleJoints[k], k + 1);
    u += impl->chainStep;
    theta += impl->phaseStep;
  }
  // Continues the wave one step past the last middle joint; with three joints it takes line point
  // 1 and the minimum factors.
  wave(impl->tip, impl->middleJoints.size() + 1);
}

}  // namespace VorrelEngine
