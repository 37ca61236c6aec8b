#pragma once
#include <vector>

#include "component/ComponentManager.h"

namespace Kethra {

// The game's own components, as default instances in the order the component factory's table
// takes them: "ParallaxBackground", then "WindZone".
std::vector<VorrelEngine::ComponentManager::Prototype> MakeGameComponentPrototypes();

}  // namespace Kethra
