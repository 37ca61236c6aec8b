/*
 * Moves an agent through the waypoint graph with two states, one that picks a waypoint and one
 * that steers toward it. Update first copies the requested state into the current one and then
 * runs it, so a request made while running is acted on a frame later. Picking reads the step
 * counts and player flags that the path manager refreshes; steering writes a velocity to the rigid
 * body. The queries at the end compare the agent's surroundings with the waypoint that holds the
 * player.
 */
#include "pathfinding/Pathfinding.h"

#include <algorithm>
#include <limits>

#include "collision/CircleCollider2D.h"
#include "object/GameObject.h"
#include "pathfinding/PathManager.h"
#include "pathfinding/Waypoint.h"
#include "physics/RigidBody.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

// A missing object or a missing circle collider on either side counts as no contact.
bool CirclesTouch(const std::shared_ptr<GameObject>& agent, const std::shared_ptr<GameObject>& waypoint) {
  const std::shared_ptr<CircleCollider2D> own = agent ? agent->GetComponent<CircleCollider2D>() : nullptr;
  const std::shared_ptr<CircleCollider2D> other = waypoint ? waypoint->GetComponent<CircleCollider2D>() : nullptr;
  if (!own || !other) return false;
  return own->TestStaticCollision(other).collided;
}

}  // namespace

Pathfinding::Pathfinding()
    : Component(TypeName),
      pathManager(PathManager::GetPathManager()),
      clock(FrameRateController::GetFrameRateController()) {}

// The component base is built afresh, so the enabled flag, order and hide flags are carried over
// by hand. The transform and rigid body stay null here; OnAttach and Update fill them in for the
// new owner.
Pathfinding::Pathfinding(const Pathfinding& other)
    : Component(TypeName),
      std::enable_shared_from_this<Pathfinding>(),
      currentState(other.currentState),
      nextState(other.nextState),
      movementSpeed(other.movementSpeed),
      aggroDistance(other.aggroDistance),
      pathManager(PathManager::GetPathManager()),
      clock(FrameRateController::GetFrameRateController()) {
  SetEnabled(other.IsEnabled());
  shownOrder = other.shownOrder;
  hideFlags = other.hideFlags;
}

Pathfinding::~Pathfinding() = default;

void Pathfinding::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Movement Speed");
  Json::WriteFloat(writer, movementSpeed);
  Json::WriteKey(writer, "Aggro Distance");
  writer.Double(static_cast<double>(aggroDistance));
}

bool Pathfinding::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Movement Speed")) return Json::ReadAsFloat(reader, stream, handler, movementSpeed);
  if (handler.IsKey("Aggro Distance")) {
    // Written as a double ("3.000000" as token text): the digits before the point count.
    const std::string key = handler.text;
    // Read into 64 bits so that a value too large for the member can be noticed: 4294967296 would
    // otherwise be cut to 0 by the cast.
    std::uint64_t value = 0;
    if (!Json::ReadAsUint64(reader, stream, handler, value)) return false;
    if (value > std::numeric_limits<std::uint32_t>::max()) {
      // By now the handler's text is the value, which is why the key was copied before the read.
      Debug::Log(System_Debug, "Deserialization Error: ", key, " has the unreadable value ", handler.text, ".");
      return false;
    }
    aggroDistance = static_cast<std::uint32_t>(value);
    return true;
  }
  return Object::Deserialize(reader, stream, handler);
}

void Pathfinding::OnAttach(std::shared_ptr<GameObject> owner) {
  transform = owner ? owner->GetTransform() : nullptr;
  pathManager->AddAgent(shared_from_this());
}

void Pathfinding::OnDetach(std::shared_ptr<GameObject>) { pathManager->RemoveAgent(*this); }

std::shared_ptr<Component> Pathfinding::Create(std::shared_ptr<GameObject>) { return std::make_shared<Pathfinding>(); }

std::shared_ptr<Component> Pathfinding::Clone() { return std::make_shared<Pathfinding>(*this); }

// The rigid body is looked up here rather than at attach, so it may join the object after the
// agent does; once found it is kept. A state other than the two built-in ones falls through both
// branches and leaves the velocity alone.
void Pathfinding::Update() {
  if (!rigidBody) {
    rigidBody = gameObject ? gameObject->GetComponent<RigidBody>() : nullptr;
    if (!rigidBody) return;
  }
  if (nextState != currentState) currentState = nextState;
  if (currentState == ChooseWaypoint) {
    ChooseNextWaypoint();
  } else if (currentState == MoveToWaypoint) {
    if (!HasUsableWaypoint()) {
      // Asked to move before any choice, or the waypoint lost its object: choose again.
      nextState = ChooseWaypoint;
    } else if (IsAtWaypoint()) {
      nextState = ChooseWaypoint;
    } else {
      GoToWaypoint();
    }
  }
}

// Each early return leaves the requested state as it was, so an agent that is still choosing tries
// again on the next Update.
void Pathfinding::ChooseNextWaypoint() {
  if (!gameObject || !transform) return;
  const std::shared_ptr<Waypoint> nearest = pathManager->FindNearestWaypoint(transform->GetPosition());
  if (!nearest) return;
  if (nearest->hasPlayer) {
    currentWaypoint = nearest;
    nextState = MoveToWaypoint;
    return;
  }
  if (nearest->neighbours.empty()) return;
  std::shared_ptr<Waypoint> choice = nearest->neighbours.front();
  // With neighbour steps 3, 1, 1 and -1 the choice moves from 3 to the first 1; the second 1 is
  // not smaller, and -1 compares as 4294967295. If no neighbour is numbered, the front one is
  // kept.
  for (const std::shared_ptr<Waypoint>& neighbour : nearest->neighbours) {
    // Unsigned, so -1 (not numbered) is the largest; strict, so the first minimum wins.
    if (static_cast<std::uint32_t>(neighbour->steps) < static_cast<std::uint32_t>(choice->steps)) choice = neighbour;
  }
  currentWaypoint = choice;
  nextState = MoveToWaypoint;
}

bool Pathfinding::HasUsableWaypoint() const {
  return currentWaypoint && currentWaypoint->GetGameObject() && currentWaypoint->GetGameObject()->GetTransform();
}

// Contact is tested between circle colliders alone, so an agent or waypoint without one never
// arrives.
bool Pathfinding::IsAtWaypoint() {
  if (!currentWaypoint || !CirclesTouch(gameObject, currentWaypoint->GetGameObject())) return false;
  nextState = ChooseWaypoint;
  return true;
}

// Scripts can call this directly, outside Update, so the waypoint, transform and rigid body are
// checked again here.
void Pathfinding::GoToWaypoint() {
  if (!HasUsableWaypoint() || !transform) {
    nextState = ChooseWaypoint;
    return;
  }
  if (!rigidBody) rigidBody = gameObject ? gameObject->GetComponent<RigidBody>() : nullptr;
  if (!rigidBody) return;
  // With a speed of 2, a direction of (1, 0), a frame time of 0.016 and a time scale of 0.5, k is
  // 0.008 and the velocity is (0.016, 0). A time scale of 0 stops the agent.
  const float k = static_cast<float>(clock->GetDeltaTime() * clock->GetTimeScale());
  const std::shared_ptr<GameObject> target = currentWaypoint->GetGameObject();
  const Vector2 dir = (target->GetTransform()->GetPosition() - transform->GetPosition()).GetNormalized();

  // An empty collider slot on either side is no contact.
  const std::shared_ptr<Collider2D> waypointCollider = target->GetCollider2D();
  const std::shared_ptr<Collider2D> agentCollider = gameObject->GetCollider2D();
  // This test accepts whatever collider shape each object has, unlike the arrival test, which
  // needs two circles.
  const bool touching =
      waypointCollider && agentCollider && waypointCollider->TestStaticCollision(agentCollider).collided;
  // The agent halts only on the waypoint that holds the player; touching another one does not slow
  // it, since a new choice will turn it onward.
  if (currentWaypoint->hasPlayer && touching) {
    rigidBody->SetVelocity(Vector2());
  } else {
    rigidBody->SetVelocity(Vector2((dir.x * movementSpeed) * k, (dir.y * movementSpeed) * k));
  }
}

void Pathfinding::GoToTarget(std::shared_ptr<GameObject> object) { pathManager->target = std::move(object); }

std::shared_ptr<Waypoint> Pathfinding::PlayersWaypoint() const {
  const WaypointList& waypoints = pathManager->GetWaypoints();
  const auto found = std::find_if(waypoints.begin(), waypoints.end(), [](const auto& entry) { return entry->hasPlayer; });
  return found == waypoints.end() ? nullptr : *found;
}

// Compares the two waypoints by identity and changes no state. Without a waypoint that holds the
// player the answer is false.
bool Pathfinding::SameWaypoint() {
  if (!gameObject || !transform) return false;
  const std::shared_ptr<Waypoint> nearest = pathManager->FindNearestWaypoint(transform->GetPosition());
  const std::shared_ptr<Waypoint> players = PlayersWaypoint();
  return nearest && players && nearest == players;
}

// Needs both contact with the player's waypoint and a nearest waypoint that holds the player. It
// is not a pure query: success also requests a new choice, which replaces a state a script asked
// for earlier in the frame.
bool Pathfinding::HasReachedWaypoint() {
  if (!gameObject || !transform) return false;
  const std::shared_ptr<Waypoint> nearest = pathManager->FindNearestWaypoint(transform->GetPosition());
  const std::shared_ptr<Waypoint> players = PlayersWaypoint();
  if (!players || !CirclesTouch(gameObject, players->GetGameObject())) return false;
  if (!nearest || !nearest->hasPlayer) return false;
  nextState = ChooseWaypoint;
  return true;
}

}  // namespace VorrelEngine
