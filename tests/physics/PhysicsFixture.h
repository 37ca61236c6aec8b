#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/Component.h"
#include "math/Vector2.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "time/FrameRateController.h"

namespace PhysicsTests {

// Calls a hook at every "FixedUpdate" its object receives.
class FixedUpdateHook : public VorrelEngine::Component {
public:
  static constexpr const char* TypeName = "FixedUpdateHook";
  explicit FixedUpdateHook(std::function<void()> hook) : Component(TypeName), hook(std::move(hook)) {}

  const char* GetTypeName() const override { return TypeName; }
  void Serialize(VorrelEngine::Json::Writer& writer) override { Object::Serialize(writer); }
  bool Deserialize(VorrelEngine::Json::Reader& reader, VorrelEngine::Json::ReadStream& stream,
                   VorrelEngine::JsonTokenHandler& handler) override {
    return Object::Deserialize(reader, stream, handler);
  }
  std::shared_ptr<Component> Create(std::shared_ptr<VorrelEngine::GameObject>) override { return nullptr; }
  std::shared_ptr<Component> Clone() override { return nullptr; }
  void DrawInspector() override {}
  void FixedUpdate() override { hook(); }

private:
  std::function<void()> hook;
};

// The frame clock's singleton on a clock the test advances, with start-up's settings (fixed
// step 0.02 s, largest delta 0.25 s), the accumulator at 0 and the fixed delta at 0.02 as after
// the process's first pass; not playing; empty logs. Objects made here are stripped and removed
// afterwards, which also unregisters their bodies.
class PhysicsFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // As the process's first physics update finds the clock: no fixed delta yet.
  void AsFirstUpdateOfProcess();
  // One frame of `seconds`: the clock starts a frame, then physics updates.
  void Frame(double seconds);

  std::shared_ptr<VorrelEngine::GameObject> Object(const std::string& name, VorrelEngine::Vector2 position = {});
  std::shared_ptr<VorrelEngine::RigidBody> BodyOn(const std::shared_ptr<VorrelEngine::GameObject>& object);
  std::shared_ptr<VorrelEngine::RigidBody> Body(const std::string& name, VorrelEngine::Vector2 position = {});
  void Hook(const std::shared_ptr<VorrelEngine::GameObject>& object, std::function<void()> hook);

  static std::vector<std::string> SystemLines();
  static std::vector<std::string> ErrorLines();

  std::shared_ptr<VorrelEngine::PhysicsManager> physics = VorrelEngine::PhysicsManager::GetPhysicsManager();
  std::shared_ptr<VorrelEngine::FrameRateController> clock =
      VorrelEngine::FrameRateController::GetFrameRateController();
  std::shared_ptr<VorrelEngine::GameObjectManager> objects = VorrelEngine::GameObjectManager::GetGameObjectManager();
  std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(0);
};

}  // namespace PhysicsTests
