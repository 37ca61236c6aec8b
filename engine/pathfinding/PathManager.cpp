/*
 * Keeps a graph of waypoints and measures how many links separate them from the one nearest the
 * target, a game object named "Ship". Initialise resolves stored neighbour ids and finds the
 * target. Update then marks the nearest waypoint, resets the step counts and lets ComputeSteps
 * spread new ones outwards. SetNeighbours creates the links by probing the colliders between pairs
 * of waypoints. Waypoints and agents enter and leave through the Add and Remove methods, and Clear
 * drops both lists together with the target.
 */
#include "pathfinding/PathManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "collision/ColliderManager.h"
#include "collision/LineCollider2D.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "pathfinding/Pathfinding.h"
#include "pathfinding/Waypoint.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

namespace {

template <typename List, typename T>
void EraseFirst(List& list, const T& item) {
  // Matches by address, so a caller holding only a reference can remove its entry; an unlisted
  // item changes nothing.
  const auto found = std::find_if(list.begin(), list.end(), [&item](const auto& entry) { return entry.get() == &item; });
  if (found != list.end()) list.erase(found);
}

bool Lists(const WaypointList& list, const Waypoint* waypoint) {
  return std::any_of(list.begin(), list.end(), [waypoint](const auto& entry) { return entry.get() == waypoint; });
}

std::shared_ptr<Transform> TransformOf(const Waypoint& waypoint) {
  const std::shared_ptr<GameObject> owner = waypoint.GetGameObject();
  return owner ? owner->GetTransform() : nullptr;
}

}  // namespace

PathManager::PathManager() : Manager("Path Manager", true) {}

PathManager::~PathManager() { Clear(); }

std::shared_ptr<PathManager> PathManager::GetPathManager() {
  static std::shared_ptr<PathManager> instance = std::make_shared<PathManager>();
  return instance;
}

bool PathManager::TargetPosition(Vector2& position) const {
  // On false the caller's position is left untouched.
  if (!target || !target->GetTransform()) return false;
  position = target->GetTransform()->GetPosition();
  return true;
}

bool PathManager::Initialise() {
  Waypoint::ResolveNeighbourIds();
  target = GameObjectManager::GetGameObjectManager()->FindGameObjectByName("Ship", HideInEditor);
  if (!target) {
    Debug::Log(System_Debug, "Path Manager: Failed to initialise. No Target found.");
    // A scene without a target is not a failure; Update then finds no position and leaves the
    // waypoints as they are.
    return true;
  }
  Vector2 position;
  if (!TargetPosition(position)) return false;
  if (const std::shared_ptr<Waypoint> nearest = FindNearestWaypoint(position)) nearest->hasPlayer = true;
  Debug::Log(System_Debug, "Path Manager: Initialised Successfully.");
  return true;
}

void PathManager::Update() {
  BeginProfile();
  Vector2 position;
  const std::shared_ptr<Waypoint> nearest = TargetPosition(position) ? FindNearestWaypoint(position) : nullptr;
  if (nearest) {
    nearest->hasPlayer = true;
    // ComputeSteps passes over waypoints that already have a count of 0 or more, so all must go
    // back to -1 first. Those it cannot reach keep -1.
    for (const std::shared_ptr<Waypoint>& waypoint : waypoints) waypoint->steps = -1;
    ComputeSteps();
    for (const std::shared_ptr<Waypoint>& waypoint : waypoints) {
      // Cleared only after the nearest one is set, so that waypoint never loses its mark during
      // the update.
      if (waypoint != nearest) waypoint->hasPlayer = false;
    }
  }
  EndProfile();
}

void PathManager::Clear() {
  target.reset();
  // Neighbours hold shared pointers to each other, and such cycles would keep the waypoints alive
  // after the list is emptied.
  for (const std::shared_ptr<Waypoint>& waypoint : waypoints) waypoint->neighbours.clear();
  waypoints.clear();
  agents.clear();
}

bool PathManager::Uninitialise() {
  Clear();
  Debug::Log(System_Debug, "Path Manager: Uninitialised Successfully.");
  return true;
}

std::shared_ptr<Waypoint> PathManager::FindNearestWaypoint(Vector2 position) const {
  std::shared_ptr<Waypoint> result;
  // Starting at infinity lets the first waypoint with a real distance be taken; an empty list
  // returns null.
  float best = std::numeric_limits<float>::infinity();
  for (const std::shared_ptr<Waypoint>& waypoint : waypoints) {
    const float dx = position.x - waypoint->cachedPosition.x;
    const float dy = position.y - waypoint->cachedPosition.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // ">=" lets the later of equal distances win; a NaN compares false and is never taken.
    if (best >= distance) {
      best = distance;
      result = waypoint;
    }
  }
  return result;
}

void PathManager::ComputeSteps() {
  Vector2 position;
  if (!TargetPosition(position)) return;
  const std::shared_ptr<Waypoint> nearest = FindNearestWaypoint(position);
  if (!nearest) return;
  // In a chain A-B-C with the target nearest A, the counts become 0, 1 and 2.
  nearest->steps = 0;
  // Level by level rather than by recursion: chains can be long.
  WaypointList level = nearest->neighbours;
  for (int depth = 0; !level.empty(); ++depth) {
    WaypointList next;
    for (const std::shared_ptr<Waypoint>& entry : level) {
      // A waypoint can be listed several times, and loops lead back to earlier ones. The first
      // visit has the fewest links, so later ones are ignored, which also makes the search end.
      if (entry->steps >= 0) continue;
      entry->steps = depth + 1;
      next.insert(next.end(), entry->neighbours.begin(), entry->neighbours.end());
    }
    level.swap(next);
  }
}

void PathManager::SetNeighbours(const std::shared_ptr<Waypoint>& waypoint) {
  const std::shared_ptr<Transform> from = waypoint ? TransformOf(*waypoint) : nullptr;
  if (!from) return;
  const WaypointList others = waypoints;
  for (const std::shared_ptr<Waypoint>& p : others) {
    if (p == waypoint) continue;
    const std::shared_ptr<Transform> to = TransformOf(*p);
    if (!to) continue;
    const Vector2 a = from->GetPosition();
    const Vector2 b = to->GetPosition();
    const Vector2 dir = (b - a).GetNormalized();
    const auto probe = std::make_shared<LineCollider2D>(a, b);
    probe->Update();

    struct Hit {
      std::shared_ptr<Collider2D> collider;
      Vector2 position;
    };
    std::vector<Hit> hits;
    // Both sides of the later test are squared, which saves the roots: for waypoints 5 apart,
    // reach is 25, and a collider whose object is 6 away gives 36 and is dropped.
    const float reach = Vector2::SqDistance(a, b);
    const ColliderList listed = ColliderManager::GetColliders();
    for (const std::shared_ptr<Collider2D>& entry : listed) {
      if (!entry || !entry->IsActiveAndEnabled()) continue;
      // Bounds are brought up to date before the probe is tested against them.
      if (!entry->RefreshBoundsFromTransform()) continue;
      if (!probe->TestStaticCollision(entry).collided) continue;
      // Distance is taken to the position of the collider's object, not to the point where the
      // line meets it.
      const Vector2 position = entry->GetGameObject()->GetTransform()->GetPosition();
      if (Vector2::SqDistance(a, position) <= reach) hits.push_back({entry, position});
    }

    // A trigger shortens the running distance without blocking; the own collider, at distance
    // 0, is never in front.
    float nearest = std::numeric_limits<float>::infinity();
    std::shared_ptr<Collider2D> blocker;
    for (const Hit& hit : hits) {
      const Vector2 offset = hit.position - a;
      const float v = Vector2::Magnitude(offset);
      const Vector2 rel = v <= 0.0001f ? Vector2() : Vector2(offset.x / v, offset.y / v);
      // Passes over whatever is no closer than the best so far, and whatever lies behind or
      // exactly sideways of the direction to the other waypoint.
      if (!(v < nearest) || Vector2::Dot(dir, rel) <= 0.0f) continue;
      nearest = v;
      if (!hit.collider->isTrigger) blocker = hit.collider;
    }
    // A link needs a blocker whose object carries a Waypoint; with no blocker, none is made. Links
    // are added on both sides, so the later call for the other waypoint finds this one listed and
    // adds no duplicate.
    if (blocker && blocker->GetGameObject()->GetComponent<Waypoint>() && !Lists(waypoint->neighbours, p.get())) {
      waypoint->neighbours.push_back(p);
      p->neighbours.push_back(waypoint);
    }
    ComputeSteps();
  }
}

void PathManager::SetAllNeighbours() {
  const WaypointList all = waypoints;
  for (const std::shared_ptr<Waypoint>& waypoint : all) SetNeighbours(waypoint);
  // Runs once more so that counts also spread over the links made last.
  ComputeSteps();
}

// Duplicates are not checked for, and RemoveWaypoint takes out one entry per call, so adds and
// removes must pair up.
void PathManager::AddWaypoint(const std::shared_ptr<Waypoint>& waypoint) { waypoints.push_back(waypoint); }

void PathManager::RemoveWaypoint(const Waypoint& waypoint) { EraseFirst(waypoints, waypoint); }

void PathManager::AddAgent(const std::shared_ptr<Pathfinding>& agent) { agents.push_back(agent); }

void PathManager::RemoveAgent(const Pathfinding& agent) { EraseFirst(agents, agent); }

}  // namespace VorrelEngine
