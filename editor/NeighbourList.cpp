#include "NeighbourList.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "EditorWidgets.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "pathfinding/PathManager.h"
#include "pathfinding/Waypoint.h"

namespace VorrelEditor {

using VorrelEngine::Waypoint;
using WaypointList = std::vector<std::shared_ptr<Waypoint>>;

namespace {

bool Listed(const WaypointList& list, const std::shared_ptr<Waypoint>& waypoint) {
  return std::find(list.begin(), list.end(), waypoint) != list.end();
}

void TakeDroppedObject(WaypointList& neighbours) {
  if (!ImGui::BeginDragDropTarget()) return;
  if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload("GameObject")) {
    if (payload->Data && payload->DataSize == static_cast<int>(sizeof(std::uint64_t))) {
      const std::uint64_t id = *static_cast<const std::uint64_t*>(payload->Data);
      const auto object = VorrelEngine::GameObjectManager::GetGameObjectManager()->GetGameObjectByID(id);
      const auto waypoint = object ? object->GetComponent<Waypoint>() : nullptr;
      if (waypoint && !Listed(neighbours, waypoint)) neighbours.push_back(waypoint);
    }
  }
  ImGui::EndDragDropTarget();
}

// A neighbour that has left its object (a duplicate link kept after a removal) has no hide
// flags to hide it by, so it shows.
bool Shown(const Waypoint& waypoint) {
  const auto object = waypoint.GetGameObject();
  return !object || (object->GetHideFlags() & 0x01) == 0;
}

}  // namespace

void NeighbourList(const char* label, WaypointList& neighbours) {
  ImGui::TextUnformatted(label);
  TakeDroppedObject(neighbours);
  for (std::size_t i = 0; i < neighbours.size(); ++i) {
    const auto& neighbour = neighbours[i];
    if (!neighbour || !Shown(*neighbour)) continue;
    const std::string id = std::to_string(neighbour->waypointId);
    ImGui::TextUnformatted(id.c_str());
    ImGui::SameLine();
    if (ImGui::Button(("Remove Waypoint##RemoveWaypoint" + id).c_str())) {
      neighbours.erase(neighbours.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
  // One value for every list drawn, as the field it stands for is one.
  static int wantedId = 0;
  ImGui::InputInt("##WaypointID", &wantedId, 1, 100);
  if (wantedId < 0) wantedId = 0;
  ImGui::SameLine();
  const auto paths = VorrelEngine::PathManager::GetPathManager();
  if (ImGui::Button("Add Waypoint")) {
    const auto& registered = paths->GetWaypoints();
    const auto match = std::find_if(registered.begin(), registered.end(), [](const std::shared_ptr<Waypoint>& w) {
      return w && w->waypointId == static_cast<std::uint32_t>(wantedId);
    });
    if (match != registered.end() && !Listed(neighbours, *match)) neighbours.push_back(*match);
    wantedId = 0;
  }
  // The list does not know its owner: the button links the first registered waypoint.
  if (ImGui::Button("Set Neighbours")) {
    const auto& registered = paths->GetWaypoints();
    if (!registered.empty() && !Listed(neighbours, registered.front())) paths->SetNeighbours(registered.front());
  }
  if (ImGui::Button("Set ALL Neighbours")) paths->SetAllNeighbours();
}

}  // namespace VorrelEditor
