#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class PhysicsManager;

// STATIC bodies are never integrated nor pushed; KINEMATIC ones move like DYNAMIC ones but
// contacts leave them no impulse. A stored value outside the three is kept as it is and moves.
enum BodyType : std::int32_t { STATIC = 0, DYNAMIC = 1, KINEMATIC = 2 };
extern const std::array<const char*, 3> BodyTypeNames;  // "STATIC", "DYNAMIC", "KINEMATIC"
// The display name of a body type, or null for a value outside the three.
const char* BodyTypeName(std::int32_t type);

// Makes its game object take part in physics. Attaching registers it with the physics
// manager, where it waits until the next fixed step that runs while playing; from then on each
// step integrates it and writes its position to the object's transform.
class RigidBody : public Component, public std::enable_shared_from_this<RigidBody> {
public:
  static constexpr const char* TypeName = "RigidBody";

  RigidBody();
  // Takes the settings (mass, damping, frictions, restitution, gravity, MaxVelocity, body type,
  // torque and angular velocity) and derives the inverse mass and inertia from them. The motion
  // state and MinVelocity start afresh, so a clone of a loaded body can differ from it.
  RigidBody(const RigidBody& other);
  RigidBody& operator=(const RigidBody&) = delete;
  ~RigidBody() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Velocity", "Force", "Torque", "Mass", "Damping", "Gravity",
  // "Max Velocity", "Body Type", "Restitution". "Min Velocity" is read but not written.
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Keeps the owner's transform, then registers; needs the body to be owned by a shared pointer.
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields, from "Body Type" to "Gravity".
  MetaObject::FieldList GetFields();

  void ApplyForce(const Vector2& f) { force += f; }
  void SetVelocity(const Vector2& v) { velocity = v; }
  Vector2& GetVelocity() { return velocity; }
  Vector2 GetVelocity() const { return velocity; }
  // Zero mass and inertia, both inverses too, and STATIC: no more integration from the next step.
  void SetStatic();

  // One fixed step of `dt` seconds. The position it advances (and the manager writes back) moves
  // with the velocity after this step's impulse; the step's clamping, forces, gravity and
  // damping move the body from the next step on.
  void Integrate(float dt);

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  Vector2 position;
  Vector2 velocity;
  Vector2 force;
  Vector2 gravityAcceleration;
  // The last displacement a contact's separation gave the transform.
  Vector2 separation;
  // Turning speed; physics never rotates the transform with it.
  float angularVelocity = 0.0f;
  // Never cleared by integration.
  float torque = 0.0f;
  float inertia = 1.0f;
  float inverseInertia = 1.0f;
  // Loading, the inspector and scripts change `mass` alone; only construction, copying and
  // SetStatic set `inverseMass`.
  float mass = 1.0f;
  float inverseMass = 1.0f;
  // Velocity factor per second.
  float damping = 0.5f;
  float staticFriction = 0.1f;
  float dynamicFriction = 0.1f;
  float restitution = 0.6f;
  BodyType bodyType = DYNAMIC;
  bool gravity = false;
  // Stored and scriptable; no physics rule uses it.
  float MinVelocity = 0.0f;
  // Bound on each velocity component, applied once per step before forces act.
  float MaxVelocity = 5.0f;
  // Filled by contacts, added at the next integration.
  Vector2 impulse;

private:
  std::shared_ptr<PhysicsManager> physicsManager;
  std::shared_ptr<Transform> transform;
};

}  // namespace VorrelEngine
