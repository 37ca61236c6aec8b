#pragma once
#include <memory>

namespace VorrelEngine {

class RigidBody;

// Stands in for the contact manifold until the collision pass lands: the pair of bodies one
// contact concerns. The physics manager keeps a list of them for the body in turn.
struct Manifold {
  std::shared_ptr<RigidBody> A;
  std::shared_ptr<RigidBody> B;
};

}  // namespace VorrelEngine
