#pragma once
#include <memory>
#include <vector>

#include "math/Vector2.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

class GameObject;
class Pathfinding;
class Waypoint;

using WaypointList = std::vector<std::shared_ptr<Waypoint>>;
using AgentList = std::vector<std::shared_ptr<Pathfinding>>;

// Keeps the waypoints and path-finding agents in order of attachment and the one target every
// agent chases. Each frame it marks the waypoint nearest the target and numbers every other
// waypoint by its number of links from it, so agents can walk the graph downhill.
class PathManager : public Manager {
public:
  PathManager();
  ~PathManager() override;

  static std::shared_ptr<PathManager> GetPathManager();

  // Turns the neighbour ids read from files into links, then takes the first object named
  // "Ship" that does not hold hide flag 0x01 as the target and marks its waypoint.
  bool Initialise() override;
  // Marks the target's waypoint and renumbers every registered waypoint.
  void Update() override;
  // Forgets the target, every registered waypoint's links and both lists.
  bool Uninitialise() override;

  // Nearest by the positions cached at attach; of equal distances the later-registered wins.
  std::shared_ptr<Waypoint> FindNearestWaypoint(Vector2 position) const;
  // Breadth-first numbering from the target's waypoint, following links as stored. Resets
  // nothing itself.
  void ComputeSteps();
  // Links `waypoint` with every other registered waypoint it can see past the listed colliders.
  void SetNeighbours(const std::shared_ptr<Waypoint>& waypoint);
  void SetAllNeighbours();

  // Appended without a look for an earlier entry; removal takes the first entry.
  void AddWaypoint(const std::shared_ptr<Waypoint>& waypoint);
  void RemoveWaypoint(const Waypoint& waypoint);
  void AddAgent(const std::shared_ptr<Pathfinding>& agent);
  void RemoveAgent(const Pathfinding& agent);
  const WaypointList& GetWaypoints() const { return waypoints; }
  const AgentList& GetAgents() const { return agents; }

  std::shared_ptr<GameObject> target;

private:
  // The target's live position, or false without a target or its transform.
  bool TargetPosition(Vector2& position) const;
  void Clear();

  WaypointList waypoints;
  AgentList agents;
};

}  // namespace VorrelEngine
