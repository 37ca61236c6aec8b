#pragma once
#include <memory>
#include <string>
#include <vector>

#include "support/ContactProbe.h"
#include "PhysicsFixture.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"

namespace PhysicsTests {

using TestSupport::ContactProbe;

using Trace = std::vector<std::string>;

// Objects with a contact probe and a collider whose size is the transform's scale (a circle of
// scale 1 has radius 0.5), with or without a body. Volumes refresh only at Refresh, the
// "Update" broadcast, as in a running game.
class CollisionPassFixture : public PhysicsFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<VorrelEngine::GameObject> Probed(const std::string& name, VorrelEngine::Vector2 position,
                                                   VorrelEngine::Vector2 scale);
  std::shared_ptr<VorrelEngine::CircleCollider2D> Circle(const std::string& name, VorrelEngine::Vector2 position,
                                                         bool withBody = true, float diameter = 1.0f);
  std::shared_ptr<VorrelEngine::BoxCollider2D> Box(const std::string& name, VorrelEngine::Vector2 position,
                                                   VorrelEngine::Vector2 size, bool withBody = false);
  static std::shared_ptr<VorrelEngine::RigidBody> BodyOf(const std::shared_ptr<VorrelEngine::Collider2D>& collider);
  static std::shared_ptr<ContactProbe> ProbeOf(const std::shared_ptr<VorrelEngine::Collider2D>& collider);
  static void MoveTo(const std::shared_ptr<VorrelEngine::Collider2D>& collider, VorrelEngine::Vector2 position);

  // The "Update" broadcast, which refreshes every collider's volumes.
  static void Refresh();
  // Volumes refreshed, then one frame of one fixed step while playing; the events it raised.
  Trace RefreshAndStep();
  std::vector<std::string> BodyNames() const;
};

}  // namespace PhysicsTests
