#pragma once
#include "component/PlaceholderComponent.h"

namespace VorrelEngine {

// Stands in for the path-finding agent until pathfinding lands: made by name,
// copied, and stored with the object keys only.
class Pathfinding : public PlaceholderComponent<Pathfinding> {
public:
  static constexpr const char* TypeName = "Pathfinding";

  Pathfinding();
  ~Pathfinding() override;
};

}  // namespace VorrelEngine
