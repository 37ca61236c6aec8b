#include "ik/IKSnake.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ik/IKJoint.h"
#include "transform/Transform.h"
#include "utilities/JsonTokenHandler.h"
#include "vorrelengine/MathApi.h"
#include "vorrelengine/TimeApi.h"

namespace VorrelEngine {

namespace {

constexpr float DegreesPerRadian = 180.0f / 3.1415927f;
// The head closes this share of the way to its sway offset every frame, whatever the frame time.
constexpr float HeadEase = 0.1f;

}  // namespace

struct IKSnake::Impl {
  // For each joint after the head, its distance from the head along the chain at "Start".
  std::vector<float> restDistances;
  std::deque<Vector2> trail;
  float phase = 0.0f;

  void PlaceBody(const IKJointList& joints, Vector2 headPosition);
  void AddToTrail(Vector2 point);
};

IKSnake::IKSnake() : IKChain(TypeName), impl(std::make_unique<Impl>()) {}

IKSnake::~IKSnake() = default;

void IKSnake::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Speed Bend");
  Json::WriteFloat(writer, speedBend);
  Json::WriteKey(writer, "Magnitude Bend");
  Json::WriteFloat(writer, magnitudeBend);
  Json::WriteKey(writer, "Speed Turn");
  Json::WriteFloat(writer, speedTurn);
}

bool IKSnake::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Speed Bend")) return Json::ReadAsFloat(reader, stream, handler, speedBend);
  if (handler.IsKey("Magnitude Bend")) return Json::ReadAsFloat(reader, stream, handler, magnitudeBend);
  if (handler.IsKey("Speed Turn")) return Json::ReadAsFloat(reader, stream, handler, speedTurn);
  return Object::Deserialize(reader, stream, handler);
}

std::shared_ptr<Component> IKSnake::Create(std::shared_ptr<GameObject>) { return std::make_shared<IKSnake>(); }

std::shared_ptr<Component> IKSnake::Clone() {
  auto copy = std::make_shared<IKSnake>();
  CopyObjectStateTo(*copy);
  copy->speedBend = speedBend;
  copy->magnitudeBend = magnitudeBend;
  copy->speedTurn = speedTurn;
  return copy;
}

float IKSnake::GetPhase() const { return impl->phase; }

const std::deque<Vector2>& IKSnake::GetTrail() const { return impl->trail; }

void IKSnake::Start() {
  IKChain::Start();
  if (cachedTransform) {
    for (const auto& joint : joints) {
      const auto transform = TransformOf(joint);
      if (!transform) continue;
      const Vector2 scale = transform->GetScale();
      transform->SetParent(cachedTransform, true);
      transform->SetScale(scale);
    }
  }
  impl->restDistances.clear();
  float total = 0.0f;
  std::shared_ptr<Transform> before = joints.empty() ? nullptr : TransformOf(joints[0]);
  for (std::size_t i = 1; i < joints.size(); ++i) {
    const auto transform = TransformOf(joints[i]);
    if (transform && before) total += Vector2::Distance(transform->GetPosition(), before->GetPosition());
    impl->restDistances.push_back(total);
    before = transform;
  }
  impl->trail.clear();
}

void IKSnake::Update() {
  if (joints.empty() || !cachedTransform) return;
  const std::shared_ptr<Transform> head = TransformOf(joints[0]);
  if (!head) return;

  const Vector2 d = (target - cachedTransform->GetPosition()).GetNormalized();
  const float facing = std::atan2(d.y, d.x) * DegreesPerRadian;
  cachedTransform->SetRotation(RotateTowards(cachedTransform->GetRotation() + 90.0f, facing, speedTurn) - 90.0f);

  impl->phase += GetDeltaTime() * speedBend;
  const float sway = std::sin(impl->phase) * magnitudeBend;

  if (impl->trail.size() > 1) impl->PlaceBody(joints, head->GetPosition());

  const Vector2 local = head->GetLocalPosition();
  head->SetLocalPosition(Vector2(local.x + (sway - local.x) * HeadEase, local.y + (0.0f - local.y) * HeadEase));
  head->SetLocalRotation(0.0f);

  impl->AddToTrail(head->GetPosition());
  if (impl->trail.size() == 1) {
    for (std::size_t i = 1; i < joints.size(); ++i) {
      const auto transform = TransformOf(joints[i]);
      if (!transform) continue;
      transform->SetPosition(head->GetPosition());
      transform->SetRotation(head->GetRotation());
    }
  }
}

// A still head would add the same point every frame without end. A run of equal points adds
// nothing to the walk (its segments have length 0), so a run is kept as two.
void IKSnake::Impl::AddToTrail(Vector2 point) {
  if (trail.size() >= 2 && trail[0] == point && trail[1] == point) return;
  trail.push_front(point);
}

// One walk along the trail, shared by all joints in order. A joint lands beyond the last point
// reached by its share of the last segment walked; a joint whose rest distance lies past the
// trail's end stays where it is.
void IKSnake::Impl::PlaceBody(const IKJointList& joints, Vector2 headPosition) {
  Vector2 previous = trail[0];
  std::size_t next = 1;
  float walked = 0.0f;
  Vector2 before = headPosition;
  for (std::size_t i = 1; i < joints.size(); ++i) {
    const auto transform = TransformOf(joints[i]);
    if (!transform) continue;
    const float rest = restDistances[i - 1];
    const float start = walked;
    Vector2 segment;
    float share = 0.0f;
    if (rest > walked) {
      float length = 0.0f;
      bool outOfTrail = false;
      do {
        if (next >= trail.size()) {
          outOfTrail = true;
          break;
        }
        segment = trail[next] - previous;
        length = Vector2::Magnitude(segment);
        walked += length;
        previous = trail[next];
        ++next;
      } while (walked < rest);
      if (outOfTrail) {
        before = transform->GetPosition();
        continue;
      }
      share = length != 0.0f ? std::clamp((rest - start) / length, 0.0f, 1.0f) : 0.0f;
    }
    const Vector2 position = previous + share * segment;
    transform->SetPosition(position);
    transform->SetRotation(-Vector2::Angle((before - position).GetNormalized(), Vector2::Up));
    before = position;
  }
  trail.erase(trail.begin() + static_cast<std::ptrdiff_t>(next), trail.end());
}

}  // namespace VorrelEngine
