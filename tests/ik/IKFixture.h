#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ik/IKJoint.h"
#include "object/ObjectFixture.h"
#include "runtime/ServiceHolders.h"
#include "time/FrameRateController.h"

namespace IKTests {

// The engine's frame clock replaced, while it lives, by one whose frame time and time scale
// each frame sets.
class TestFrameClock {
public:
  TestFrameClock() : saved(VorrelEngine::frameRateControllerHolder) {
    clock = std::make_shared<VorrelEngine::FrameRateController>([this] { return now; });
    clock->SetMaxDeltaTime(10.0);
    VorrelEngine::frameRateControllerHolder = clock;
  }
  ~TestFrameClock() { VorrelEngine::frameRateControllerHolder = saved; }
  TestFrameClock(const TestFrameClock&) = delete;
  TestFrameClock& operator=(const TestFrameClock&) = delete;

  // Starts a frame of `seconds` at `timeScale`.
  void Frame(double seconds = 1.0 / 60.0, double timeScale = 1.0) {
    now += static_cast<std::int64_t>(seconds * 1e9);
    clock->StartFrame();
    clock->SetTimeScale(timeScale);
  }

private:
  std::shared_ptr<VorrelEngine::FrameRateController> saved;
  std::shared_ptr<VorrelEngine::FrameRateController> clock;
  std::int64_t now = 0;
};

// Objects outside the manager, and a frame clock of the test's own.
class IKFixture : public ObjectTests::ObjectFixture {
protected:
  void Frame(double seconds = 1.0 / 60.0, double timeScale = 1.0) { clock.Frame(seconds, timeScale); }

  // An object at `position`, below `parent` when one is given, with a joint unless asked otherwise.
  std::shared_ptr<VorrelEngine::GameObject> Bone(const std::string& name, VorrelEngine::Vector2 position,
                                                 const std::shared_ptr<VorrelEngine::GameObject>& parent,
                                                 bool withJoint = true) {
    auto object = MakeObject(name);
    object->GetTransform()->SetPosition(position);
    if (parent) Parent(*object, *parent);
    if (withJoint) object->AddComponent(std::make_shared<VorrelEngine::IKJoint>());
    return object;
  }

  // A root at `position` carrying `chain`, with one bone per point, each below the one before.
  template <typename Chain>
  std::vector<std::shared_ptr<VorrelEngine::GameObject>> NestedChain(const std::shared_ptr<Chain>& chain,
                                                                     const std::vector<VorrelEngine::Vector2>& points,
                                                                     VorrelEngine::Vector2 rootPosition = {}) {
    root = MakeObject("Root");
    root->GetTransform()->SetPosition(rootPosition);
    root->AddComponent(std::static_pointer_cast<VorrelEngine::Component>(chain));
    std::vector<std::shared_ptr<VorrelEngine::GameObject>> bones;
    for (std::size_t i = 0; i < points.size(); ++i)
      bones.push_back(Bone("Bone" + std::to_string(i), points[i], bones.empty() ? root : bones.back()));
    return bones;
  }

  static VorrelEngine::Vector2 PositionOf(const std::shared_ptr<VorrelEngine::GameObject>& object) {
    return object->GetTransform()->GetPosition();
  }

  TestFrameClock clock;
  std::shared_ptr<VorrelEngine::GameObject> root;
};

#define EXPECT_VECTOR_NEAR(actual, expected, tolerance)         \
  do {                                                           \
    const VorrelEngine::Vector2 a_ = (actual), e_ = (expected); \
    EXPECT_NEAR(a_.x, e_.x, tolerance) << #actual;               \
    EXPECT_NEAR(a_.y, e_.y, tolerance) << #actual;               \
  } while (0)

}  // namespace IKTests
