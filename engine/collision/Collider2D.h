#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "collision/AABB.h"
#include "collision/BC.h"
#include "collision/CollisionInfo2D.h"
#include "component/Component.h"
#include "math/Vector2.h"

namespace VorrelEngine {

class ColliderManager;
class LuaBindManager;

// Which test a collider of another kind runs against this one.
enum ColliderShape : std::int32_t { LINE = 0, BOX = 1, CIRCLE = 2, POLYGON = 3 };

// Base of the 2D colliders; a game object keeps its one collider in a slot of its own. A shape
// turns its transform into its bounding volumes at each "Update" and picks the test of
// AABB, BC and OverlapTests that fits the other collider's kind. This base is concrete (scripts
// make it with "new") but tests against nothing and registers nowhere.
class Collider2D : public Component, public std::enable_shared_from_this<Collider2D> {
public:
  static constexpr const char* TypeName = "Collider2D";

  explicit Collider2D(std::string name = TypeName, ColliderShape shape = LINE);
  ~Collider2D() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Is Trigger", "Size", "OffSet". Reading refreshes neither volume.
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // The settings, the volumes and isUpdated; not the enabled state, shown order or hide flags.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override {}

  // The base gives a zero box and circle; shapes give their stored ones.
  virtual AABB GetAABB() const;
  virtual BC GetBC() const;
  // This collider against `other` as they stand; an empty `other` is no contact.
  virtual CollisionInfo2D TestStaticCollision(std::shared_ptr<Collider2D> other);
  // The same with the bodies' velocities taken into account.
  virtual CollisionInfo2D TestDynamicCollision(std::shared_ptr<Collider2D> other);

  // The game object carrying `tag` whose collider a probe from `origin` along `direction` meets
  // first among the collider manager's list, judged by transform positions. `range` bounds the
  // squared distance (a reach of 10 is 100). Does not use this collider; it rewrites the centre
  // (and a circle's radius) of every listed collider's `bc`.
  std::shared_ptr<GameObject> CastRay(Vector2 origin, Vector2 direction, float range, const std::string& tag) const;

  // Moves `bc` to the owner's transform position and, for a circle, sizes its radius from the
  // transform scale times `scale`, as line-of-sight probes judge colliders. False, changing
  // nothing, without an owner or a transform.
  bool RefreshBoundsFromTransform();

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  ColliderShape shapeType;
  BC bc;
  AABB aabb;
  bool isTrigger = false;
  Vector2 scale{1.0f, 1.0f};  // times the transform's scale; stored as "Size"
  Vector2 offSet;             // the shape's centre from the transform position
  // The game objects touched at the last collision pass, which tells Enter from Stay.
  std::unordered_set<std::uint64_t> touching;
  // Set by a shape's first "Update"; until then its own tests report nothing.
  bool isUpdated = false;

protected:
  // The box, circle and line list themselves on attach and leave the list on detach; the
  // manager is returned for their shape block to keep.
  std::shared_ptr<ColliderManager> RegisterWithManager();
  void UnregisterFromManager();
  // A record that found contact names this collider's game object and the other's.
  void MarkContact(CollisionInfo2D& info, const Collider2D& other) const;
  // What every clone takes from its source; the shapes also take the object state.
  void CopySettingsTo(Collider2D& copy, bool withObjectState) const;
};

}  // namespace VorrelEngine
