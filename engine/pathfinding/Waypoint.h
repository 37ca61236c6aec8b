#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "component/Component.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class PathManager;
class Waypoint;

using WaypointList = std::vector<std::shared_ptr<Waypoint>>;

// A node of the enemies' path graph. Files store its links as ids, which wait class-wide until
// the path manager's next Initialise turns them back into links; the runtime id is fresh on
// every construction, so writing a loaded scene again gives a new, self-consistent id set.
class Waypoint : public Component, public std::enable_shared_from_this<Waypoint> {
public:
  static constexpr const char* TypeName = "Waypoint";
  using PendingIds = std::map<std::uint32_t, std::vector<std::uint32_t>>;

  // While one stands, ids read go to a table of their own and are dropped at its end, so a
  // prefab file's links never reach the waypoints of the scene loaded next.
  class PendingIdScope {
  public:
    PendingIdScope();
    ~PendingIdScope();
    PendingIdScope(const PendingIdScope&) = delete;
    PendingIdScope& operator=(const PendingIdScope&) = delete;

  private:
    PendingIds outer;
  };

  Waypoint();
  // A new id, no links and no stored id; the flags and steps are stale until the next update.
  Waypoint(const Waypoint& other);
  Waypoint& operator=(const Waypoint&) = delete;
  ~Waypoint() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Waypoint ID" and "Neighbours" (the neighbours' runtime ids).
  void Serialize(Json::Writer& writer) override;
  // "Waypoint ID" must come before "Neighbours": the neighbour ids wait under the stored id.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Caches the owner's position and registers; needs the waypoint to be owned by a shared pointer.
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  // Leaves every neighbour (one entry each), drops its own links and leaves the manager.
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  // The inspector comes with the editor; a link to itself is dropped after drawing.
  void DrawInspector() override;
  // The inspector's fields: "Waypoint ID", "Steps", "Neighbours", "Has Player".
  MetaObject::FieldList GetFields();

  int GetSteps() const { return steps; }
  const std::optional<std::uint32_t>& GetLoadedId() const { return loadedId; }

  // Links every registered waypoint that has pending ids to the first registered waypoint read
  // with each id (one way; the file lists both directions), then empties the table.
  static void ResolveNeighbourIds();
  static const PendingIds& GetPendingNeighbourIds();

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  std::uint32_t waypointId;
  // Taken at attach; the nearest search measures from here, not from the live position.
  Vector2 cachedPosition;
  // Outgoing links, duplicates allowed. They form cycles of shared pointers that only OnDetach
  // and the manager's Uninitialise break.
  WaypointList neighbours;
  std::int32_t steps = -1;
  bool hasPlayer = false;

private:
  std::shared_ptr<PathManager> pathManager;
  std::optional<std::uint32_t> loadedId;
};

}  // namespace VorrelEngine
