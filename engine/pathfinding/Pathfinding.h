#pragma once
#include <cstdint>
#include <memory>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class FrameRateController;
class PathManager;
class RigidBody;
class Waypoint;

// The agent's built-in states; scripts may use any other value, which the engine leaves alone.
enum PathState : std::int32_t { ChooseWaypoint = 0, MoveToWaypoint = 1 };

// Walks its game object's rigid body along the waypoint graph toward the path manager's target:
// it picks the neighbour with the fewest steps, heads for it until the two circle colliders
// touch, then picks again. A requested state takes effect at the start of the next Update.
class Pathfinding : public Component, public std::enable_shared_from_this<Pathfinding> {
public:
  static constexpr const char* TypeName = "Pathfinding";

  Pathfinding();
  // Settings and states; no current waypoint.
  Pathfinding(const Pathfinding& other);
  Pathfinding& operator=(const Pathfinding&) = delete;
  ~Pathfinding() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Movement Speed" and "Aggro Distance" (both written as doubles).
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Keeps the owner's transform and registers; needs the agent to be owned by a shared pointer.
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields: "Movement Speed" and "Aggro Distance".
  MetaObject::FieldList GetFields();

  // Does nothing until the owner has a rigid body.
  void Update() override;
  // From the waypoint nearest the agent: its own when it holds the player, else the neighbour
  // with the fewest steps (-1, not numbered, counting as the most).
  void ChooseNextWaypoint();
  // Circle contact with the current waypoint; success asks for a new choice.
  bool IsAtWaypoint();
  // Sets the velocity toward the current waypoint: a displacement for this frame.
  void GoToWaypoint();
  // Every agent chases `object` from the next path manager update.
  void GoToTarget(std::shared_ptr<GameObject> object);
  bool SameWaypoint();
  bool HasReachedWaypoint();
  std::int32_t GetCurrentState() const { return currentState; }
  void SetNextState(std::int32_t state) { nextState = static_cast<PathState>(state); }

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  PathState currentState = ChooseWaypoint;
  PathState nextState = ChooseWaypoint;
  float movementSpeed = 1.0f;
  // Stored and edited for scripts; the engine never reads it.
  std::uint32_t aggroDistance = 3;
  std::shared_ptr<Waypoint> currentWaypoint;

private:
  // The registered waypoint holding the player, first in registration order.
  std::shared_ptr<Waypoint> PlayersWaypoint() const;
  // The current waypoint, when it is still on a game object with a transform.
  bool HasUsableWaypoint() const;

  std::shared_ptr<PathManager> pathManager;
  std::shared_ptr<FrameRateController> clock;
  std::shared_ptr<Transform> transform;
  std::shared_ptr<RigidBody> rigidBody;
};

}  // namespace VorrelEngine
