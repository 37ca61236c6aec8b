#pragma once
#include <memory>
#include <vector>

#include "math/Matrix3.h"
#include "math/Vector2.h"
#include "transform/Transform.h"

namespace VorrelEngine {

// The transform's private block, shared by its value, hierarchy and storage sources. The caches
// hold each public field as last applied by an operation, so that direct writes to the public
// fields can be told apart and reconciled.
struct Transform::Impl {
  explicit Impl(Transform* transform) : owner(transform) {}

  Transform* owner;
  Vector2 cachedPosition;
  Vector2 cachedLocalPosition;
  Vector2 cachedScale;
  Vector2 cachedLocalScale;
  float cachedRotation = 0.0f;
  float cachedLocalRotation = 0.0f;
  Matrix3 localMatrix = Matrix3::Identity;
  Vector2 up;
  Vector2 right;
  bool localMatrixStale = false;
  // Both links own: a parent and its children keep each other alive until OnDetach.
  std::shared_ptr<Transform> parent;
  std::vector<std::shared_ptr<Transform>> children;

  void UpdateDirections();
  void UpdateWorldFromLocal();
  void UpdateLocalFromWorld();
  // Depth first: each child and its subtree before the next child.
  void UpdateChildren();
};

}  // namespace VorrelEngine
