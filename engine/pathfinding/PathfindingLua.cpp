#include "pathfinding/Pathfinding.h"
#include "object/GameObject.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// States travel as plain integers; the state enumeration is not a script table. An agent made
// by "new" belongs to no game object: its look-ups answer false and change nothing.
void Pathfinding::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Pathfinding>("Pathfinding")
      .Bases<Component>()
      .Set("movementSpeed", &Pathfinding::movementSpeed)
      .Set("aggroDistance", &Pathfinding::aggroDistance)
      .Set("HasReachedWaypoint", &Pathfinding::HasReachedWaypoint)
      .Set("GetCurrentState", &Pathfinding::GetCurrentState)
      .Set("SetNextState", &Pathfinding::SetNextState)
      .Set("SameWaypoint", &Pathfinding::SameWaypoint)
      .Set("GoToWaypoint", &Pathfinding::GoToWaypoint)
      .Set("GoToTarget", &Pathfinding::GoToTarget)
      .Constructors<Pathfinding()>();
}

}  // namespace VorrelEngine
