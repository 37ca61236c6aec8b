/*
 * Pushes the ship along the zone's up direction while it is inside the band. Start gathers the
 * ship, the parent, the emitter and the sound source; Update then refreshes the controller bonus,
 * tests the ship and pushes it. In interval mode two timers decide when that test runs.
 * IsShipInside is more than a query: it rewrites direction, which Push then reads, and switches
 * the sound, so Push has to come after it. The controller bonus is static and shared by all zones.
 */
#include "game/WindZone.h"

#include <cmath>

#include "assets/AssetManager.h"
#include "audio/AudioSource.h"
#include "graphics/particles/Emitter.h"
#include "input/ControllerManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "physics/RigidBody.h"
#include "runtime/ControllerBonusRefresh.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;

float WindZone::controllerBonus = 0.0f;
// Zero matches no real count, since the refresh raises the count to at least 1, so the first
// refresh computes the bonus.
std::int32_t WindZone::controllerCount = 0;

WindZone::WindZone() : Component(TypeName) {}

WindZone::~WindZone() = default;

std::shared_ptr<Component> WindZone::Create(std::shared_ptr<GameObject>) { return std::make_shared<WindZone>(); }

std::shared_ptr<Component> WindZone::Clone() {
  auto copy = std::make_shared<WindZone>();
  copy->interval = interval;
  copy->lerp = lerp;
  copy->size = size;
  copy->direction = direction;
  copy->strength = strength;
  copy->windDuration = windDuration;
  copy->intervalDuration = intervalDuration;
  copy->strengthMultiplier = strengthMultiplier;
  return copy;
}

void WindZone::Start() {
  if (!ship) FindShip();
  if (!parentTransform) {
    const std::shared_ptr<Transform> own = GetTransform();
    if (own) parentTransform = own->GetParent();
  }
  // The emitter is searched for below the parent, so parentTransform has to be settled first.
  if (!particleSystem) FindParticleSystem();
  if (!audioSource) FindAudioSource();
}

void WindZone::FindShip() {
  if (gameObjectManagerHolder) ship = gameObjectManagerHolder->FindGameObjectByName("Ship", HideInEditor);
  if (ship) Debug::Log(System_Debug, ship->GetName());
  else Debug::Log(System_Debug, "Ship doesn't exist.");
}

void WindZone::FindParticleSystem() {
  // A zone without a parent has no children of a parent to search.
  const std::shared_ptr<GameObject> parent = parentTransform ? parentTransform->GetGameObject() : nullptr;
  if (parent) particleSystem = std::dynamic_pointer_cast<Emitter>(parent->GetComponentInChildren(Emitter::TypeName, true, true));
  if (!particleSystem) {
    Debug::Log(System_Debug, "particle system doesn't exist.");
    return;
  }
  particleSystem->boxSize.x = size.x * size.x;
  particleSystem->lifetime = Vector2(0.25f, 1.0f);
  const int k = static_cast<int>(size.y);
  // The first lifetime value becomes 0.25 times the factorial of k - 1: a size.y of 5.7 gives k =
  // 5 and 0.25 x 24 = 6. With size.y below 3 it stays 0.25.
  for (int factor = 1; factor < k; ++factor) particleSystem->lifetime.x *= static_cast<float>(factor);
  particleSystem->blendMode = MULTIPLY;
  particleSystem->baseStartColour = Colour(0.588f, 0.588f, 0.588f, 0.392f);
  particleSystem->endColour = Colour(0.0f, 0.0f, 0.0f, 0.0f);
  Debug::Log(System_Debug, particleSystem->GetName());
}

void WindZone::FindAudioSource() {
  const std::shared_ptr<GameObject> owner = GetGameObject();
  if (!owner) return;
  audioSource = std::dynamic_pointer_cast<AudioSource>(owner->AddComponent(AudioSource::TypeName));
  if (audioSource) {
    audioSource->volume = 2.0f;
    return;
  }
  // The object has a source already: the add is refused, and the zone plays through that one
  // at its own stored volume.
  audioSource = owner->GetComponent<AudioSource>();
}

bool WindZone::IsShipInside() {
  const std::shared_ptr<Transform> own = GetTransform();
  const std::shared_ptr<Transform> shipTransform = ship ? ship->GetTransform() : nullptr;
  bool inside = false;
  if (own && shipTransform && parentTransform) {
    direction = own->GetUp().GetNormalized();
    const Vector2 d = shipTransform->GetPosition() - parentTransform->GetPosition();
    // The length test below works on a square, which cannot tell ahead from behind, so the sign is
    // checked here. A ship exactly level with the parent counts as ahead.
    if (Vector2::Dot(d, direction) >= 0.0f) {
      const Vector2 n = direction.GetNormalized();
      // Splits d into squared parts along and across the band, which avoids square roots. With
      // size (1, 2), up (0, 1) and d (1.5, 6), along is 36 and across 38.25 - 36 = 2.25; the
      // limits are 64 and 4, so the ship is inside.
      const float a = n.x * d.x + n.y * d.y;
      const float along = a * a;
      const float across = (d.x * d.x + d.y * d.y) - along;
      const float width = 2.0f * size.x;
      const float length = 2.0f * size.y;
      inside = across <= width * width && along <= 4.0f * length * length;
    }
  }
  if (inside) {
    // The flag limits this to the moment of entry; without it the clip would be set and played
    // again at every test.
    if (audioSource && !soundPlaying) {
      audioSource->SetClip(AssetManager::GetAssetManager()->GetAudioClip(SoundName));
      audioSource->PlayClip(BGM);
      soundPlaying = true;
    }
    return true;
  }
  soundPlaying = false;
  if (audioSource && audioSource->GetChannel()) audioSource->PauseClip(true);
  return false;
}

// One controller gives log10(2) squared, about 0.09; five give log10(10) squared, which is 1.
float WindZone::BonusFor(int controllers) {
  const int n = controllers < 1 ? 1 : controllers;
  const float logarithm = std::log10(2.0f * static_cast<float>(n));
  return logarithm * logarithm;
}

void WindZone::RefreshControllerBonus() {
  if (!refreshControllerBonus) return;
  int n = ControllerManager::GetControllerManager()->GetConnectedCount();
  if (n < 1) n = 1;
  // An unchanged count keeps the bonus already computed.
  if (n != controllerCount) {
    controllerBonus = BonusFor(n);
    controllerCount = n;
  }
  refreshControllerBonus = false;
}

void WindZone::Push() {
  const std::shared_ptr<RigidBody> body = ship ? ship->GetComponent<RigidBody>() : nullptr;
  if (!body) return;
  const std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  const float frame = static_cast<float>(clock->GetScaledDeltaTime());
  // The scaled frame time makes the push independent of the frame rate and stops it at time scale
  // 0. The bonus adds to the multiplier: strength 10, multiplier 0.25 and one controller give
  // about 10 x 0.34 = 3.4 per second.
  body->velocity = body->velocity + direction * strength * (controllerBonus + strengthMultiplier) * frame;
}

void WindZone::Update() {
  RefreshControllerBonus();
  if (!interval) {
    if (IsShipInside()) Push();
    return;
  }
  UpdateIntervals();
}

// Blows for intervalDuration, stays calm for windDuration, then starts over. The calm phase
// makes no inside test, so the sound keeps its state through it.
void WindZone::UpdateIntervals() {
  switch (intervalTimer.GetStatus()) {
    case NotStarted:
      // Each duration is read only when its timer starts, so an edit during a phase does not alter
      // that phase.
      intervalTimer.SetTimerDuration(intervalDuration);
      intervalTimer.Start();
      break;
    case Running:
      if (IsShipInside()) Push();
      break;
    case Finish:
      // The interval timer stays finished through the whole calm phase, so this test keeps the
      // wind timer from being started again at each update.
      if (windTimer.GetStatus() == NotStarted) {
        windTimer.SetTimerDuration(windDuration);
        windTimer.Start();
      }
      break;
  }
  if (windTimer.GetStatus() == Finish) {
    // Both timers are stopped together, because the next cycle needs each of them to read
    // NotStarted again.
    intervalTimer.Stop();
    windTimer.Stop();
  }
}
