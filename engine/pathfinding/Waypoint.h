#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the waypoint until pathfinding lands: made by name,
// copied, and stored with the object keys only.
class Waypoint : public PlaceholderComponent<Waypoint> {
public:
  static constexpr const char* TypeName = "Waypoint";

  Waypoint();
  ~Waypoint() override;
};

}  // namespace VorrelEngine
