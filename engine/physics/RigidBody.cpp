/*
 * Advances a rigid body by one fixed step, and handles its saving, loading, copying and
 * registration with the physics manager. Contacts and scripts only fill accumulators or set the
 * velocity; Integrate turns these into motion. Each step starts from the transform's position, and
 * the manager writes the advanced position back afterwards. A body enters the manager's lists
 * through OnAttach and leaves them through OnDetach, so one that is merely created or cloned does
 * not move.
 */
#include "physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "object/GameObject.h"
#include "physics/PhysicsManager.h"
#include "transform/Transform.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

// Indexed by the enum's value, so the order must match BodyType.
const std::array<const char*, 3> BodyTypeNames = {"STATIC", "DYNAMIC", "KINEMATIC"};

const char* BodyTypeName(std::int32_t type) {
  if (type < 0 || type >= static_cast<std::int32_t>(BodyTypeNames.size())) return nullptr;
  return BodyTypeNames[static_cast<std::size_t>(type)];
}

namespace {

// Zero stands for a body nothing can push, so it stays 0 instead of becoming infinity; a mass of 4
// gives 0.25.
float Inverse(float value) { return value == 0.0f ? 0.0f : 1.0f / value; }

}  // namespace

RigidBody::RigidBody() : Component(TypeName), physicsManager(PhysicsManager::GetPhysicsManager()) {}

// The inverses are recomputed because loading changes the mass alone: a body loaded with mass 4
// still has inverseMass 1, while its clone gets 0.25. The transform is not taken over; the clone
// receives its own when attached.
RigidBody::RigidBody(const RigidBody& other)
    : Component(TypeName),
      std::enable_shared_from_this<RigidBody>(),
      angularVelocity(other.angularVelocity),
      torque(other.torque),
      inertia(other.inertia),
      inverseInertia(Inverse(other.inertia)),
      mass(other.mass),
      inverseMass(Inverse(other.mass)),
      damping(other.damping),
      staticFriction(other.staticFriction),
      dynamicFriction(other.dynamicFriction),
      restitution(other.restitution),
      bodyType(other.bodyType),
      gravity(other.gravity),
      MaxVelocity(other.MaxVelocity),
      physicsManager(PhysicsManager::GetPhysicsManager()) {
  enabled = other.enabled;
  shownOrder = other.shownOrder;
  hideFlags = other.hideFlags;
}

RigidBody::~RigidBody() = default;

// With zero inverses neither impulses nor forces change the velocity, and a copy stays immovable
// because Inverse(0) is 0. The stored velocity is kept.
void RigidBody::SetStatic() {
  inertia = 0.0f;
  inverseInertia = 0.0f;
  mass = 0.0f;
  inverseMass = 0.0f;
  bodyType = STATIC;
}

void RigidBody::Integrate(float dt) {
  // Rereading the transform keeps moves made since the last step, such as a script's or a
  // contact's separation.
  if (transform) position = transform->GetPosition();
  if (bodyType == STATIC) return;

  // Cleared right after use, so each impulse counts once. The position moves before the clamp: at
  // rest with mass 1, an impulse of 8 and dt 0.02 moves the body 0.16, and only then is the
  // velocity cut to a MaxVelocity of 5.
  velocity += inverseMass * impulse;
  impulse = Vector2::Zero;
  position += dt * velocity;

  // Each axis is bounded by itself, so with a bound of 5 a diagonal speed can still reach about
  // 7.07.
  velocity.x = velocity.x > MaxVelocity ? MaxVelocity : (velocity.x < -MaxVelocity ? -MaxVelocity : velocity.x);
  velocity.y = velocity.y > MaxVelocity ? MaxVelocity : (velocity.y < -MaxVelocity ? -MaxVelocity : velocity.y);

  // Gravity is an acceleration and skips the inverse mass, so heavy and light bodies fall alike:
  // -9.8 over 0.02 seconds adds -0.196.
  gravityAcceleration = gravity ? physicsManager->gravity : Vector2::Zero;
  velocity += (inverseMass * force + gravityAcceleration) * dt;
  angularVelocity += inverseInertia * torque * dt;
  // A negative damping has no real power; it is taken as 0 (the stored value stays) so no NaN
  // reaches the transform.
  velocity = velocity * std::pow(std::max(damping, 0.0f), dt);

  // This bounds the length of the vector and keeps its direction. maxSpeedSquared decides and
  // maxSpeed sets the result, so the two must be changed together.
  const float speedSquared = velocity.x * velocity.x + velocity.y * velocity.y;
  if (speedSquared > physicsManager->maxSpeedSquared) {
    velocity.Normalize();
    velocity = velocity * physicsManager->maxSpeed;
  }
  // A force lasts one step; a lasting push must be applied again before every step.
  force = Vector2::Zero;
}

void RigidBody::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Velocity");
  velocity.Serialize(writer);
  Json::WriteKey(writer, "Force");
  force.Serialize(writer);
  Json::WriteKey(writer, "Torque");
  Json::WriteFloat(writer, torque);
  Json::WriteKey(writer, "Mass");
  Json::WriteFloat(writer, mass);
  Json::WriteKey(writer, "Damping");
  Json::WriteFloat(writer, damping);
  Json::WriteKey(writer, "Gravity");
  writer.Bool(gravity);
  Json::WriteKey(writer, "Max Velocity");
  Json::WriteFloat(writer, MaxVelocity);
  Json::WriteKey(writer, "Body Type");
  writer.Int(bodyType);
  Json::WriteKey(writer, "Restitution");
  Json::WriteFloat(writer, restitution);
}

// Handles one key per call and leaves keys it does not know to the base class.
bool RigidBody::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Velocity")) return velocity.Deserialize(reader, stream, handler);
  if (handler.IsKey("Force")) return force.Deserialize(reader, stream, handler);
  // Doubles only: a value written without a decimal point keeps the member.
  struct FloatKey { const char* key; float& member; };
  // The entries hold references, so a value read goes straight into the member.
  const FloatKey floats[] = {{"Torque", torque},
                             {"Mass", mass},
                             {"Damping", damping},
                             {"Min Velocity", MinVelocity},
                             {"Max Velocity", MaxVelocity},
                             {"Restitution", restitution}};
  for (const FloatKey& entry : floats) {
    if (!handler.IsKey(entry.key)) continue;
    Json::ReadFloat(reader, stream, handler, entry.member);
    return true;
  }
  if (handler.IsKey("Gravity")) {
    Json::ReadBool(reader, stream, handler, gravity);
    return true;
  }
  if (handler.IsKey("Body Type")) {
    int value = DYNAMIC;
    // A failed read leaves the body type as it was.
    if (!Json::ReadAsInt(reader, stream, handler, value)) return false;
    bodyType = static_cast<BodyType>(value);
    return true;
  }
  return Object::Deserialize(reader, stream, handler);
}

// The manager refuses a body without a game object, so the owner must already be set on the
// component when this runs.
void RigidBody::OnAttach(std::shared_ptr<GameObject> owner) {
  transform = owner ? owner->GetTransform() : nullptr;
  physicsManager->AddRigidBody(shared_from_this());
}

// During a collision pass the manager only marks the body and drops it when the pass ends.
void RigidBody::OnDetach(std::shared_ptr<GameObject>) { physicsManager->RemoveRigidBody(*this); }

std::shared_ptr<Component> RigidBody::Create(std::shared_ptr<GameObject>) { return std::make_shared<RigidBody>(); }

std::shared_ptr<Component> RigidBody::Clone() { return std::make_shared<RigidBody>(*this); }

}  // namespace VorrelEngine
