#include "pathfinding/Pathfinding.h"

namespace VorrelEngine {

Pathfinding::Pathfinding() : PlaceholderComponent(TypeName) {}

Pathfinding::~Pathfinding() = default;

}  // namespace VorrelEngine
