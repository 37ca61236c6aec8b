/*
 * Lists the waypoint's id, steps, links and player flag for the inspector.
 */
#include "pathfinding/Waypoint.h"

namespace VorrelEngine {

MetaObject::FieldList Waypoint::GetFields() {
  return MetaObject::Fields()
      .Add("Waypoint ID", waypointId)
      .Add("Steps", steps)
      .Add("Neighbours", neighbours)
      .Add("Has Player", hasPlayer);
}

}  // namespace VorrelEngine
