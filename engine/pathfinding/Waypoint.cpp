/*
 * Builds, stores and links the nodes of the path graph. Reading a waypoint only parks its
 * neighbour ids in one table shared by the class, because the waypoints they name may not exist
 * yet. Once the waypoints have attached and so registered with the path manager,
 * ResolveNeighbourIds turns the parked ids into links and empties the table. Detaching undoes both
 * the links and the registration.
 */
#include "pathfinding/Waypoint.h"

#include <algorithm>

#include "component/ComponentInspectors.h"
#include "object/GameObject.h"
#include "pathfinding/PathManager.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

// One counter serves both constructors, so a copy never shares an id with its source. It starts at
// 0 and is created on first use.
std::uint32_t& NextWaypointId() {
  static std::uint32_t next = 0;
  return next;
}

Waypoint::PendingIds& PendingTable() {
  static Waypoint::PendingIds table;
  return table;
}

// Matches by address and removes at most one entry, so further duplicates stay in the list.
void EraseFirstOf(WaypointList& list, const Waypoint* waypoint) {
  const auto found =
      std::find_if(list.begin(), list.end(), [waypoint](const auto& entry) { return entry.get() == waypoint; });
  if (found != list.end()) list.erase(found);
}

// Stored ids are written unsigned but read as signed 32-bit, so ids past 2147483647 and text
// that is no number fail the key.
bool ReadStoredId(const std::string& key, const std::string& text, std::uint32_t& id) {
  int value = 0;
  if (!Json::TextToInt(text, value)) {
    Debug::Log(System_Debug, "Deserialization Error: ", key, " has the unreadable value ", text, ".");
    return false;
  }
  id = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

// The clear is needed because a moved-from map is not guaranteed to be empty. Scopes may nest,
// each holding the table that was active before it.
Waypoint::PendingIdScope::PendingIdScope() : outer(std::move(PendingTable())) { PendingTable().clear(); }

Waypoint::PendingIdScope::~PendingIdScope() { PendingTable() = std::move(outer); }

Waypoint::Waypoint() : Component(TypeName), waypointId(NextWaypointId()++), pathManager(PathManager::GetPathManager()) {}

// Having no stored id, a copy is passed over by ResolveNeighbourIds and gains no links from the
// file its source came from.
Waypoint::Waypoint(const Waypoint& other)
    : Component(TypeName),
      std::enable_shared_from_this<Waypoint>(),
      waypointId(NextWaypointId()++),
      cachedPosition(other.cachedPosition),
      steps(other.steps),
      hasPlayer(other.hasPlayer),
      pathManager(PathManager::GetPathManager()) {
  SetEnabled(other.IsEnabled());
  shownOrder = other.shownOrder;
  hideFlags = other.hideFlags;
}

Waypoint::~Waypoint() = default;

void Waypoint::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Waypoint ID");
  // This is the runtime id, not the one read from a file. The neighbours below are written with
  // the same numbering, so the ids match up when the output is read back.
  writer.Uint(waypointId);
  Json::WriteKey(writer, "Neighbours");
  writer.StartArray();
  for (const std::shared_ptr<Waypoint>& neighbour : neighbours) writer.Uint(neighbour->waypointId);
  writer.EndArray();
}

// An id of 7 followed by neighbours 8 and 9 leaves the entry 7 -> {8, 9} in the table. No link is
// made here.
bool Waypoint::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Waypoint ID")) {
    const std::string key = handler.text;
    Json::Step(reader, stream, handler);
    std::uint32_t id = 0;
    if (!ReadStoredId(key, handler.text, id)) return false;
    loadedId = id;
    // Two waypoints read with one id share the entry.
    PendingTable().emplace(id, std::vector<std::uint32_t>());
    return true;
  }
  if (handler.IsKey("Neighbours")) {
    const std::string key = handler.text;
    Json::Step(reader, stream, handler);
    if (!handler.IsType("StartArray")) return false;
    PendingIds& table = PendingTable();
    const auto entry = loadedId ? table.find(*loadedId) : table.end();
    // The array is read to its end even when there is no entry to fill, so the reader is left
    // after it, ready for the next key.
    while (Json::Step(reader, stream, handler) && !handler.IsType("EndArray")) {
      std::uint32_t id = 0;
      if (!ReadStoredId(key, handler.text, id)) return false;
      // Ids read before any "Waypoint ID" have no entry to wait in.
      if (entry != table.end()) entry->second.push_back(id);
    }
    return true;
  }
  return Object::Deserialize(reader, stream, handler);
}

void Waypoint::OnAttach(std::shared_ptr<GameObject> owner) {
  if (owner && owner->GetTransform()) cachedPosition = owner->GetTransform()->GetPosition();
  pathManager->AddWaypoint(shared_from_this());
}

void Waypoint::OnDetach(std::shared_ptr<GameObject>) {
  // The list may hold this waypoint itself; work on a copy.
  const WaypointList links = neighbours;
  for (const std::shared_ptr<Waypoint>& neighbour : links) EraseFirstOf(neighbour->neighbours, this);
  neighbours.clear();
  pathManager->RemoveWaypoint(*this);
}

std::shared_ptr<Component> Waypoint::Create(std::shared_ptr<GameObject>) { return std::make_shared<Waypoint>(); }

std::shared_ptr<Component> Waypoint::Clone() { return std::make_shared<Waypoint>(*this); }

void Waypoint::DrawInspector() {
  ComponentInspectors::Draw(*this);
  EraseFirstOf(neighbours, this);
}

// If 7 waits for 8 and 9, and 8 waits for 7, but no waypoint was read as 9, then 7 links to 8, 8
// links to 7, and the 9 is passed over without an error.
void Waypoint::ResolveNeighbourIds() {
  const WaypointList registered = PathManager::GetPathManager()->GetWaypoints();
  PendingIds& table = PendingTable();
  for (const std::shared_ptr<Waypoint>& waypoint : registered) {
    if (!waypoint->loadedId) continue;
    const auto entry = table.find(*waypoint->loadedId);
    if (entry == table.end()) continue;
    for (std::uint32_t id : entry->second) {
      // An empty stored id never equals a number, so waypoints made at run time cannot be matched
      // by accident.
      const auto match = std::find_if(registered.begin(), registered.end(),
                                      [id](const auto& candidate) { return candidate->loadedId == id; });
      if (match != registered.end()) waypoint->neighbours.push_back(*match);
    }
  }
  // Emptying the table keeps a second call from adding the same links again.
  table.clear();
}

const Waypoint::PendingIds& Waypoint::GetPendingNeighbourIds() { return PendingTable(); }

}  // namespace VorrelEngine
