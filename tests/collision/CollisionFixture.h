#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collision/Collider2D.h"
#include "collision/ColliderManager.h"
#include "object/GameObject.h"
#include "object/LayerTagManager.h"
#include "object/PlayState.h"
#include "support/JsonTestSupport.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

namespace CollisionTests {

using Lines = std::vector<std::string>;

// Every test starts not playing, with empty log histories and an empty collider list, and
// strips the objects it made afterwards.
class CollisionFixture : public ::testing::Test {
public:
  void SetUp() override {
    VorrelEngine::playing = false;
    VorrelEngine::LayerTagManager::GetLayerTagManager()->Initialise();
    VorrelEngine::ColliderManager::GetColliderManager()->Uninitialise();
    VorrelEngine::Debug::ClearHistories();
  }
  void TearDown() override {
    for (const auto& object : made) object->RemoveAllComponents();
    VorrelEngine::ColliderManager::GetColliderManager()->Uninitialise();
  }

  // An object outside the game-object manager with a transform at `position` of `scale`.
  std::shared_ptr<VorrelEngine::GameObject> MakeObject(const std::string& name, VorrelEngine::Vector2 position = {},
                                                       VorrelEngine::Vector2 scale = {1, 1}) {
    auto object = std::make_shared<VorrelEngine::GameObject>(name);
    auto transform = std::make_shared<VorrelEngine::Transform>();
    transform->SetPosition(position);
    transform->SetScale(scale);
    object->AddComponent(transform);
    made.push_back(object);
    return object;
  }

  // A new collider of class T in the collider slot of a new object.
  template <class T, class... Args>
  std::shared_ptr<T> Attach(const std::string& name, VorrelEngine::Vector2 position, VorrelEngine::Vector2 scale,
                            Args&&... args) {
    auto collider = std::make_shared<T>(std::forward<Args>(args)...);
    MakeObject(name, position, scale)->AddComponent(std::static_pointer_cast<VorrelEngine::Collider2D>(collider));
    return collider;
  }

  static Lines SystemLog() { return VorrelEngine::Debug::GetSystemHistory(); }
  static Lines ErrorLog() { return VorrelEngine::Debug::GetErrorHistory(); }
  static const VorrelEngine::ColliderList& Listed() { return VorrelEngine::ColliderManager::GetColliders(); }

  std::vector<std::shared_ptr<VorrelEngine::GameObject>> made;
};

// The keys a component writes, as the text of one JSON object.
inline std::string WrittenKeys(VorrelEngine::Component& component) {
  return TestSupport::WriteJson([&](VorrelEngine::Json::Writer& writer) {
    writer.StartObject();
    component.Serialize(writer);
    writer.EndObject();
  });
}

// The keys of a one-object JSON text, in order, from the text `WrittenKeys` gives.
Lines KeyOrder(const std::string& text);

// Feeds each key of a one-object JSON text to the component's reader, as a file reader does;
// false as soon as a key is not taken or the text ends first.
bool ReadKeys(VorrelEngine::Component& component, const std::string& text);

}  // namespace CollisionTests
