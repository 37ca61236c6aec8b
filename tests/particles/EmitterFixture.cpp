/*
 * Prepares a repeatable world for the particle tests and puts the shared frame clock back
 * afterwards. SetUp saves the clock's fixed step and time scale before a test can change them
 * through SetStep, and TearDown strips the components from the recorded objects before restoring
 * both.
 */
#include "EmitterFixture.h"

#include "platform/Random.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;

namespace ParticleTests {

void EmitterFixture::SetUp() {
  auto clock = FrameRateController::GetFrameRateController();
  savedStep = clock->GetFixedDeltaTime();
  savedScale = clock->GetTimeScale();
  Platform::SeedRandom(7);
  Debug::ClearHistories();
}

void EmitterFixture::TearDown() {
  for (const auto& object : objects) object->RemoveAllComponents();
  objects.clear();
  auto clock = FrameRateController::GetFrameRateController();
  clock->SetFixedDeltaTime(savedStep);
  clock->SetTimeScale(savedScale);
}

std::shared_ptr<Emitter> EmitterFixture::EmitterOn(Vector2 position, float rotation, const std::string& name) {
  auto object = std::make_shared<GameObject>(name);
  object->AddComponent(std::make_shared<Transform>());
  object->GetTransform()->SetPosition(position);
  object->GetTransform()->SetRotation(rotation);
  objects.push_back(object);
  auto emitter = std::make_shared<Emitter>();
  // Switched off before attaching, so stepping the emitter adds no bursts of its own.
  emitter->playing = false;
  object->AddComponent(std::static_pointer_cast<Component>(emitter));
  return emitter;
}

void EmitterFixture::SetStep(double seconds, double timeScale) {
  auto clock = FrameRateController::GetFrameRateController();
  clock->SetFixedDeltaTime(seconds);
  clock->SetTimeScale(timeScale);
}

int EmitterFixture::AliveCount(const Emitter& emitter) { return static_cast<int>(Alive(emitter).size()); }

// The pointers lead into the emitter's own pool, so use them before the emitter goes away or its
// slots are refilled.
std::vector<const Particle*> EmitterFixture::Alive(const Emitter& emitter) {
  std::vector<const Particle*> alive;
  for (const Particle& particle : emitter.GetParticles()) {
    if (particle.alive) alive.push_back(&particle);
  }
  return alive;
}

}  // namespace ParticleTests
