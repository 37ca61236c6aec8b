/*
 * Pairs the inspector's labels with the agent's speed and aggro distance members.
 */
#include "pathfinding/Pathfinding.h"

namespace VorrelEngine {

MetaObject::FieldList Pathfinding::GetFields() {
  return MetaObject::Fields().Add("Movement Speed", movementSpeed).Add("Aggro Distance", aggroDistance);
}

}  // namespace VorrelEngine
