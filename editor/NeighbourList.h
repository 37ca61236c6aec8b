#pragma once
#include <memory>
#include <vector>

namespace VorrelEngine {
class Waypoint;
}

namespace VorrelEditor {

// A waypoint's neighbour list: the label, which takes a "GameObject" id dropped from the
// hierarchy (its waypoint appended unless listed); each shown neighbour's id with its remove
// button (removing one ends the list for the frame); an id field shared by every such list with
// "Add Waypoint"; "Set Neighbours" and "Set ALL Neighbours" through the path manager.
void NeighbourList(const char* label, std::vector<std::shared_ptr<VorrelEngine::Waypoint>>& neighbours);

}  // namespace VorrelEditor
