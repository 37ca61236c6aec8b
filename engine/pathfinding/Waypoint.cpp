#include "pathfinding/Waypoint.h"

namespace VorrelEngine {

Waypoint::Waypoint() : PlaceholderComponent(TypeName) {}

Waypoint::~Waypoint() = default;

}  // namespace VorrelEngine
