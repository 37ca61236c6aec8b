#include "pathfinding/Waypoint.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// No base class: scripts reach a waypoint only for its steps.
void Waypoint::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Waypoint>("Waypoint").Set("GetSteps", &Waypoint::GetSteps).Constructors<Waypoint()>();
}

}  // namespace VorrelEngine
