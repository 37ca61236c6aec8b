#pragma once
#include <cstdint>
#include <memory>
#include <set>

#include "assets/Asset.h"

namespace VorrelEngine {

class GameObject;

// Stands in for the prefab asset until prefabs land: its name (the asset's), its stored number
// and the ids of the game objects linked to it, which the game objects' prefab link keeps.
class Prefab : public Asset, public std::enable_shared_from_this<Prefab> {
public:
  // A given source becomes the first registered instance and its own prefab id becomes 0.
  explicit Prefab(const std::shared_ptr<GameObject>& source = nullptr);
  ~Prefab() override;

  std::uint64_t prefabId = 0;
  std::set<std::uint64_t> instanceIds;
};

}  // namespace VorrelEngine
