#pragma once
#include <memory>
#include <vector>

#include "utilities/Manager.h"

namespace VorrelEngine {

class Collider2D;

using ColliderList = std::vector<std::shared_ptr<Collider2D>>;

// Keeps the list of attached box, circle and line colliders that the collision pass, the path
// manager's line of sight and the script ray cast walk. The list is process-wide, not the
// manager's: it outlives any one scene and a re-created manager. It holds strong references, in
// order of registration, with no check for duplicates.
class ColliderManager : public Manager {
public:
  ColliderManager();
  ~ColliderManager() override;

  static std::shared_ptr<ColliderManager> GetColliderManager();

  bool Initialise() override;
  // Empties the list.
  bool Uninitialise() override;

  // Appends, unless the collider has no game object or sits on a prefab template (flags
  // holding all of 0x31); a refusal is logged and leaves the list unchanged.
  void AddCollider(const std::shared_ptr<Collider2D>& collider);
  // Erases the first entry pointing to this collider, if any.
  void RemoveCollider(const std::shared_ptr<Collider2D>& collider);

  static const ColliderList& GetColliders();

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
