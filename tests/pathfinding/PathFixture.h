#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collision/CircleCollider2D.h"
#include "collision/ColliderManager.h"
#include "object/GameObject.h"
#include "object/LayerTagManager.h"
#include "pathfinding/PathManager.h"
#include "pathfinding/Pathfinding.h"
#include "pathfinding/Waypoint.h"
#include "object/PlayState.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

namespace PathTests {

using Lines = std::vector<std::string>;

// Every test starts not playing, with empty logs, no target and empty path and collider lists;
// the objects it made are stripped afterwards.
class PathFixture : public ::testing::Test {
public:
  void SetUp() override {
    VorrelEngine::playing = false;
    VorrelEngine::LayerTagManager::GetLayerTagManager()->Initialise();
    paths->Uninitialise();
    VorrelEngine::ColliderManager::GetColliderManager()->Uninitialise();
    VorrelEngine::Debug::ClearHistories();
  }
  void TearDown() override {
    for (const auto& object : made) object->RemoveAllComponents();
    paths->Uninitialise();
    VorrelEngine::ColliderManager::GetColliderManager()->Uninitialise();
    VorrelEngine::Debug::ClearHistories();
  }

  // An object outside the game-object manager with a transform at `position`.
  std::shared_ptr<VorrelEngine::GameObject> MakeObject(const std::string& name, VorrelEngine::Vector2 position = {}) {
    auto object = std::make_shared<VorrelEngine::GameObject>(name);
    auto transform = std::make_shared<VorrelEngine::Transform>();
    transform->SetPosition(position);
    object->AddComponent(transform);
    made.push_back(object);
    return object;
  }
  // A registered waypoint on an object of its own.
  std::shared_ptr<VorrelEngine::Waypoint> WaypointAt(VorrelEngine::Vector2 position, const std::string& name = "W") {
    auto waypoint = std::make_shared<VorrelEngine::Waypoint>();
    MakeObject(name, position)->AddComponent(waypoint);
    return waypoint;
  }
  // A circle collider of diameter `size` in the object's collider slot, updated once.
  static std::shared_ptr<VorrelEngine::CircleCollider2D> CircleOn(const std::shared_ptr<VorrelEngine::GameObject>& object,
                                                                  float size = 1.0f) {
    auto circle = std::make_shared<VorrelEngine::CircleCollider2D>();
    circle->scale = {size, size};
    object->AddComponent(std::static_pointer_cast<VorrelEngine::Collider2D>(circle));
    circle->Update();
    return circle;
  }

  static Lines SystemLog() { return VorrelEngine::Debug::GetSystemHistory(); }
  // Lines as the system history holds them.
  static Lines Logged(const Lines& lines) {
    Lines prefixed;
    for (const std::string& line : lines) prefixed.push_back("[SYSTEM_DEBUG] " + line);
    return prefixed;
  }

  std::shared_ptr<VorrelEngine::PathManager> paths = VorrelEngine::PathManager::GetPathManager();
  std::vector<std::shared_ptr<VorrelEngine::GameObject>> made;
};

}  // namespace PathTests
