#pragma once
#include <string>
#include <utility>
#include <vector>

#include "math/Vector2.h"

namespace VorrelEngine {
class Component;
}

namespace VorrelEditor {

// Components the scene view outlines as a box of their "Size" squared, turned with the object,
// with a line from the object's parent along the object's up direction: the game's wind zone.
// The game registers them from above, as the editor does not know its classes.
using ZoneSize = VorrelEngine::Vector2 (*)(const VorrelEngine::Component& component);

// A second registration of a type name replaces the first.
void RegisterZoneOutline(const std::string& typeName, ZoneSize size);
const std::vector<std::pair<std::string, ZoneSize>>& ZoneOutlines();

}  // namespace VorrelEditor
