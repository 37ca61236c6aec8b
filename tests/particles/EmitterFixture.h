#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/particles/Emitter.h"
#include "math/Vector2.h"
#include "object/GameObject.h"

namespace ParticleTests {

// A seeded generator, empty logs, and the clock's fixed step and time scale put back afterwards.
// Emitters made here sit on game objects of their own, detached again at the end.
class EmitterFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // An emitter on a new object at `position`, turned by `rotation` degrees; continuous emission
  // is off so that only PlayOnce bursts unless a test switches it on.
  std::shared_ptr<VorrelEngine::Emitter> EmitterOn(VorrelEngine::Vector2 position = {}, float rotation = 0.0f,
                                                   const std::string& name = "Spark");
  // Sets the fixed step (and time scale) the emitters read.
  static void SetStep(double seconds, double timeScale = 1.0);

  static int AliveCount(const VorrelEngine::Emitter& emitter);
  static std::vector<const VorrelEngine::Particle*> Alive(const VorrelEngine::Emitter& emitter);

  std::vector<std::shared_ptr<VorrelEngine::GameObject>> objects;

private:
  double savedStep = 0.0;
  double savedScale = 1.0;
};

}  // namespace ParticleTests
