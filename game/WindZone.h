#pragma once
#include <cstdint>
#include <memory>

#include "component/Component.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"
#include "time/Timer.h"

namespace VorrelEngine {
class AudioSource;
class Emitter;
class GameObject;
class Transform;
}  // namespace VorrelEngine

// A band in front of its object's parent that pushes the player's ship ("Ship") while the
// ship is inside it, with a looping wind sound, optionally blowing in intervals. At Start it
// also dresses an emitter among the parent's children as the wind's particles.
//
// The band runs along the zone's own up direction from the parent's position: up to 4 size.y
// ahead and 2 size.x to either side. Nothing behind the parent is inside.
class WindZone : public VorrelEngine::Component {
public:
  static constexpr const char* TypeName = "WindZone";
  static constexpr const char* SoundName = "ambience_wind.ogg";

  WindZone();
  ~WindZone() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Interval", "Lerp", "Size", "Direction", "Velocity", "Strength",
  // "Wind Duration", "Interval Duration", "Strength Multiplier". Timers and references are not
  // stored.
  void Serialize(VorrelEngine::Json::Writer& writer) override;
  bool Deserialize(VorrelEngine::Json::Reader& reader, VorrelEngine::Json::ReadStream& stream,
                   VorrelEngine::JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<VorrelEngine::GameObject> owner) override;
  // The settings but not the velocity; no references, default timers, sound not started. The
  // enabled state and hide flags are not copied.
  std::shared_ptr<Component> Clone() override;
  // The panel, then the zone's object moved to (0, size.y² / 2) unless the panel removed it.
  void DrawInspector() override;
  // The inspector's fields, from "Interval" to "Strength Multiplier".
  VorrelEngine::MetaObject::FieldList GetFields();

  // Finds the ship, the parent, the emitter and the sound source, each only while it is still
  // missing, so a later Start keeps what an earlier one found.
  void Start() override;
  void Update() override;

  // Also starts the wind sound on entering and pauses it on leaving. A ship that has lost its
  // transform (destroyed in play) is outside.
  bool IsShipInside();

  // (log10(2 n))^2 for n controllers, n taken as 1 when none is connected.
  static float BonusFor(int controllers);
  // The bonus all zones push with, and the controller count it was computed for.
  static float controllerBonus;
  static std::int32_t controllerCount;

  bool interval = false;
  bool lerp = false;  // stored and edited only
  VorrelEngine::Vector2 size;
  // Replaced by the zone's up direction at every inside test.
  VorrelEngine::Vector2 direction;
  VorrelEngine::Vector2 velocity;  // stored and edited only
  float strength = 0.0f;
  // In interval mode, the calm phase ("Wind Duration") and the blowing phase ("Interval Duration").
  float windDuration = 0.0f;
  float intervalDuration = 0.0f;
  float strengthMultiplier = 0.25f;

  std::shared_ptr<VorrelEngine::GameObject> ship;
  std::shared_ptr<VorrelEngine::Transform> parentTransform;
  std::shared_ptr<VorrelEngine::Emitter> particleSystem;
  std::shared_ptr<VorrelEngine::AudioSource> audioSource;
  bool soundPlaying = false;
  VorrelEngine::Timer intervalTimer;
  VorrelEngine::Timer windTimer;

private:
  void RefreshControllerBonus();
  void FindShip();
  void FindParticleSystem();
  void FindAudioSource();
  // Adds to the ship body's velocity; a ship without a body is not pushed.
  void Push();
  void UpdateIntervals();
};
