#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "component/ComponentInspectors.h"
#include "graphics/Renderable.h"
#include "graphics/particles/EmitterType.h"
#include "graphics/particles/Particle.h"
#include "graphics/particles/ParticleColourOption.h"
#include "math/Colour.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class LuaBindManager;
class Shader;
class Texture;

// The particle component: a fixed pool of particles spawned in bursts around its game object,
// aged and moved on the fixed step and drawn with one instanced draw. The settings are plain
// members that scripts read and write; a change reaches the next step or burst that reads it.
class Emitter : public Renderable {
public:
  static constexpr const char* TypeName = "Emitter";
  static constexpr int PoolSize = 512;
  static constexpr const char* ParticleShaderName = "ParticleShader.shader";
  static constexpr const char* FallbackTextureName = "InvalidSprite.dds";

  // Takes the shared particle shader. GL objects are made at the first draw: prototypes are
  // built where no context may exist.
  Emitter();
  ~Emitter() override;

  const char* GetTypeName() const override { return TypeName; }
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Attaching files the emitter with the graphics manager; detaching takes it out.
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // The settings, textures, blend mode and sorting order; a clone starts empty, enabled, playing,
  // with default hide flags and no owner.
  std::shared_ptr<Component> Clone() override;
  // The panel, then the editor preview: switching it off empties the pool, and while it is on
  // every draw runs one FixedUpdate.
  void DrawInspector() override;
  // The inspector's 32 fields, from "Blend Mode" to "Sorting Order".
  MetaObject::FieldList GetFields();

  void FixedUpdate() override;
  // Kills every particle and forgets the time gathered towards the next burst.
  void OnDisable() override;
  void Render() override;

  void Play() { playing = true; }
  void Stop() { playing = false; }
  // One burst now, whatever the emission state.
  void PlayOnce();

  const std::array<Particle, PoolSize>& GetParticles() const { return particles; }
  double GetSpawnAccumulator() const { return spawnAccumulator; }
  // What the last draw uploaded: column-major 4x4 model matrices and colours, zero for dead slots.
  const std::array<std::array<float, 16>, PoolSize>& GetInstanceMatrices() const { return instanceMatrices; }
  const std::array<Colour, PoolSize>& GetInstanceColours() const { return instanceColours; }
  // The GL names of the instance buffers, 0 before the first draw.
  std::uint32_t GetMatrixBuffer() const;
  std::uint32_t GetColourBuffer() const;

  // The shared particle shader, looked up by name on first need (empty when absent).
  static std::shared_ptr<Shader> GetParticleShader();
  // Forgets the shared shader and fallback texture (asset reloads, tests).
  static void ClearSharedAssets();

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  bool randomBetweenTwoStrength = false;
  std::int32_t baseStrength = 1;
  std::int32_t maxStrength = 1;
  float direction = 0.0f;      // degrees, added to the object's rotation
  float sprayAngle = 360.0f;   // degrees, counted from direction
  float particleRotation = 0.0f;
  float duration = 0.0f;       // stored only
  float emissionRate = 0.5f;   // seconds between bursts
  bool usingUnscaledDeltaTime = false;
  Vector2 particlePosition{0.0f, 0.0f};
  bool randomLifetime = false;
  Vector2 lifetime{1.0f, 0.0f};
  bool randomBetweenTwoAcceleration = false;
  Vector2 acceleration{0.0f, 0.0f};
  bool randomBetweenTwoSpeed = false;
  Vector2 speed{1.0f, 0.0f};
  bool randomBetweenTwoScales = false;
  Vector2 particleScale{1.0f, 0.0f};
  ParticleColourOption colourOption = SINGLE_COLOUR;
  Colour baseStartColour;
  Colour alternateStartColour;
  bool alphaBlend = false;
  Colour endColour;
  Vector2 boxSize{1.0f, 1.0f};  // x: circle radius or edge length
  EmitterType emitterType = CIRCLE_EMITTER;
  bool randomBetweenTwoTexture = false;  // stored only
  std::shared_ptr<Texture> texture1;
  std::shared_ptr<Texture> texture2;  // stored only
  bool spawnFromCenter = false;
  bool previewShown = false;
  bool preview = false;
  bool playing = true;
  bool playOnce = false;  // emission through PlayOnce alone

private:
  struct Burst;
  struct DrawState;

  Burst BeginBurst() const;
  int BurstCount() const;
  Particle* FreeSlot();
  int FreeSlotCount() const;
  void SpawnCircle();
  void SpawnEdge();
  void SpawnBox();
  void InitialiseParticle(Particle& particle);
  void SetupBuffers();
  void FillInstances();

  std::array<Particle, PoolSize> particles{};
  std::array<std::array<float, 16>, PoolSize> instanceMatrices{};
  std::array<Colour, PoolSize> instanceColours{};
  double spawnAccumulator = 0.0;
  std::unique_ptr<DrawState> draw;
};

}  // namespace VorrelEngine
