/*
 * Simulates a fixed pool of particles and draws the whole pool with one instanced call.
 * FixedUpdate moves and ages the live particles, then turns elapsed time into bursts; PlayOnce
 * sends each burst to the spawn method of the emitter type, which places particles in free slots
 * and has InitialiseParticle fill in the rest. Render turns the slots into matrices and colours
 * and uploads them. The alive flag joins the two halves: spawning sets it, ageing and OnDisable
 * clear it, and dead slots are drawn without area. The particle shader and fallback texture are
 * shared between emitters until ClearSharedAssets.
 */
#include "graphics/particles/Emitter.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "assets/AssetManager.h"
#include "graphics/GLResource.h"
#include "graphics/Mesh.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"
#include "object/GameObject.h"
#include "platform/Random.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

// Pi / 180: angles are kept mostly in degrees, while std::cos and std::sin take radians.
constexpr float DegreesToRadians = 0.017453292f;

// Returned by reference so that GetParticleShader can fill the cache and ClearSharedAssets can
// empty it.
std::shared_ptr<Shader>& ParticleShaderCache() {
  static std::shared_ptr<Shader> cache;
  return cache;
}

// Looked up once by the first draw of any emitter and held from then on.
std::shared_ptr<Texture>& FallbackTexture() {
  static std::shared_ptr<Texture> texture;
  return texture;
}
// Kept apart from the pointer so that a lookup that yields null is not repeated on every draw.
bool& FallbackLookedUp() {
  static bool lookedUp = false;
  return lookedUp;
}

// Uniform in [lo, hi) over the 15-bit generator, the rule scripts' "random" follows too.
float RandomBetween(float a, float b) {
  // The limits may come in either order: for 5 and 2, lo is 2 and the range 3, so a draw at half
  // of RandomMax gives 3.5.
  const float lo = std::min(a, b);
  const float range = std::max(a, b) - lo;
  // Equal limits would make the divisor below infinite; returning here also uses up no random
  // number.
  if (range == 0.0f) return lo;
  return lo + static_cast<float>(Platform::Random()) / (static_cast<float>(Platform::RandomMax) / range);
}

// Works on its own copy, so the emitter's or particle's stored colour stays as it was.
Colour ToHSV(Colour colour) {
  colour.ToHSV();
  return colour;
}

// Blends each channel on its own, t = 0 giving `from` and t = 1 giving `to`; t is not clamped.
// Callers pass HSV colours and convert the result back themselves.
Colour Interpolate(const Colour& from, const Colour& to, float t) {
  return Colour(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t);
}

}  // namespace

// Where a burst starts: the owner's world position, its rotation and the turned spawn offset.
struct Emitter::Burst {
  float tx = 0.0f;
  float ty = 0.0f;
  float rotation = 0.0f;  // degrees
  float c = 1.0f;
  float s = 0.0f;
  Vector2 offset;
  float base = 0.0f;  // degrees: rotation + direction
};

// The emitter's GL objects, made at its first draw and deleted with it (or at graphics shut-down).
struct Emitter::DrawState : public GLResource {
  std::shared_ptr<Mesh> quad;
  GLuint matrixBuffer = 0;
  GLuint colourBuffer = 0;

  // Virtual dispatch in a destructor stops at the class being destroyed, so the call names that
  // class outright.
  ~DrawState() override { DrawState::ReleaseGL(); }

  void ReleaseGL() override {
    if (matrixBuffer != 0) glDeleteBuffers(1, &matrixBuffer);
    if (colourBuffer != 0) glDeleteBuffers(1, &colourBuffer);
    // Zeroing the names makes a second release harmless, such as shut-down followed by
    // destruction, and tells Render to build the buffers again.
    matrixBuffer = 0;
    colourBuffer = 0;
  }
};

Emitter::Emitter() : Renderable(TypeName) {
  for (auto& colour : instanceColours) colour = Colour();
  shader = GetParticleShader();
}

Emitter::~Emitter() = default;

void Emitter::OnAttach(std::shared_ptr<GameObject> newOwner) { AttachDrawable(std::move(newOwner)); }

void Emitter::OnDetach(std::shared_ptr<GameObject>) { DetachDrawable(); }

std::shared_ptr<Component> Emitter::Create(std::shared_ptr<GameObject>) { return std::make_shared<Emitter>(); }

std::shared_ptr<Component> Emitter::Clone() {
  // Settings are copied one by one, so a new setting has to be added here too. Live particles,
  // accumulated time and GL objects are left out: the copy starts with an empty pool and makes its
  // own buffers when first drawn.
  auto copy = std::make_shared<Emitter>();
  copy->randomBetweenTwoStrength = randomBetweenTwoStrength;
  copy->baseStrength = baseStrength;
  copy->maxStrength = maxStrength;
  copy->direction = direction;
  copy->sprayAngle = sprayAngle;
  copy->particleRotation = particleRotation;
  copy->duration = duration;
  copy->emissionRate = emissionRate;
  copy->usingUnscaledDeltaTime = usingUnscaledDeltaTime;
  copy->particlePosition = particlePosition;
  copy->randomLifetime = randomLifetime;
  copy->lifetime = lifetime;
  copy->randomBetweenTwoAcceleration = randomBetweenTwoAcceleration;
  copy->acceleration = acceleration;
  copy->randomBetweenTwoSpeed = randomBetweenTwoSpeed;
  copy->speed = speed;
  copy->randomBetweenTwoScales = randomBetweenTwoScales;
  copy->particleScale = particleScale;
  copy->colourOption = colourOption;
  copy->baseStartColour = baseStartColour;
  copy->alternateStartColour = alternateStartColour;
  copy->alphaBlend = alphaBlend;
  copy->endColour = endColour;
  copy->boxSize = boxSize;
  copy->emitterType = emitterType;
  copy->randomBetweenTwoTexture = randomBetweenTwoTexture;
  copy->texture1 = texture1;
  copy->texture2 = texture2;
  copy->spawnFromCenter = spawnFromCenter;
  copy->playOnce = playOnce;
  copy->blendMode = blendMode;
  copy->sortingOrder = sortingOrder;
  copy->previousSortingOrder = sortingOrder;
  return copy;
}

void Emitter::FixedUpdate() {
  auto clock = FrameRateController::GetFrameRateController();
  double wide = clock->GetFixedDeltaTime();
  // The unscaled option takes the fixed step as it is, so the time scale affects neither motion
  // nor emission.
  if (!usingUnscaledDeltaTime) wide *= clock->GetTimeScale();
  const float step = static_cast<float>(wide);

  // Existing particles move before new ones are spawned, so a new particle is first drawn where it
  // was placed and moves from the next step on.
  for (Particle& particle : particles) {
    if (!particle.alive) continue;
    if (particle.remaining > 0.0f) {
      // Acceleration is relative growth per second, not a force: velocity 10 with acceleration 0.5
      // and a step of 0.02 becomes 10.1. A negative value slows the particle down, and one at rest
      // stays at rest.
      particle.velocity.x += particle.velocity.x * particle.acceleration * step;
      particle.velocity.y += particle.velocity.y * particle.acceleration * step;
      particle.position.x += particle.velocity.x * step;
      particle.position.y += particle.velocity.y * step;
      particle.remaining -= step;
    } else {
      // Death comes one step after the time ran out, so a particle can be drawn once more with
      // `remaining` at or just below zero.
      particle.alive = false;
    }
  }

  // Only spawning stops here; particles already in flight were moved above.
  if (!playing || playOnce || emissionRate <= 0.0f) return;
  // emissionRate is the number of seconds between bursts, not bursts per second. At 0.05 with
  // steps of 0.02, the third step reaches 0.06, bursts once and carries over 0.01.
  spawnAccumulator += step;
  // A step bursts at most once per free slot and stops when the pool is full: later bursts could
  // show nothing, and a tiny interval would otherwise repeat them for ever (1e-20 is lost when
  // subtracted) or by the hundred thousand.
  int bursts = FreeSlotCount();
  // The count matters when a burst fills no slot, for instance with strength 0: a free slot then
  // remains, and only the count ends the loop.
  while (spawnAccumulator >= emissionRate && bursts-- > 0 && FreeSlot() != nullptr) {
    PlayOnce();
    spawnAccumulator -= emissionRate;
  }
  if (spawnAccumulator >= emissionRate) {
    // Drops the missed bursts but keeps the phase: 0.23 left at an interval of 0.05 becomes 0.03.
    // The fmod of an infinite value is NaN, which would stop emission for good, hence the reset to
    // zero.
    spawnAccumulator = std::isfinite(spawnAccumulator) ? std::fmod(spawnAccumulator, double(emissionRate)) : 0.0;
  }
}

int Emitter::FreeSlotCount() const {
  return static_cast<int>(std::count_if(particles.begin(), particles.end(), [](const Particle& p) { return !p.alive; }));
}

void Emitter::OnDisable() {
  // Clearing the pool means that an emitter enabled again starts empty instead of resuming frozen
  // particles.
  for (Particle& particle : particles) particle.alive = false;
  spawnAccumulator = 0.0;
}

// Emits a single burst, whatever the playOnce setting; FixedUpdate calls it for its timed bursts
// as well.
void Emitter::PlayOnce() {
  switch (emitterType) {
    case CIRCLE_EMITTER: SpawnCircle(); break;
    case EDGE_EMITTER: SpawnEdge(); break;
    case BOX_EMITTER: SpawnBox(); break;
    default: break;
  }
}

// An emitter without a game object (made by a script and never attached) bursts at the origin.
Emitter::Burst Emitter::BeginBurst() const {
  Burst burst;
  if (gameObject && gameObject->GetTransform()) {
    const auto transform = gameObject->GetTransform();
    const Vector2 position = transform->GetPosition();
    burst.tx = position.x;
    burst.ty = position.y;
    burst.rotation = transform->GetRotation();
  }
  const float radians = burst.rotation * DegreesToRadians;
  burst.c = std::cos(radians);
  burst.s = std::sin(radians);
  // Turns the spawn offset with the owner: at 90 degrees an offset of (1, 0) becomes (0, 1). The
  // owner's scale plays no part.
  burst.offset = Vector2(particlePosition.x * burst.c - particlePosition.y * burst.s,
                         particlePosition.y * burst.c + particlePosition.x * burst.s);
  burst.base = burst.rotation + direction;
  return burst;
}

int Emitter::BurstCount() const {
  if (!randomBetweenTwoStrength) return baseStrength;
  // The 64-bit type keeps hi - lo + 1 from overflowing when the strengths lie far apart. Strengths
  // 3 and 6, in either order, give a remainder of 0 to 3 and so a count of 3 to 6.
  const std::int64_t lo = std::min(baseStrength, maxStrength);
  const std::int64_t hi = std::max(baseStrength, maxStrength);
  return static_cast<int>(lo + Platform::Random() % (hi - lo + 1));
}

// The slot is not reserved: it counts as free until InitialiseParticle sets `alive`, so each spawn
// has to finish one particle before asking for the next. The pointer leads into the pool and is
// null when the pool is full.
Particle* Emitter::FreeSlot() {
  for (Particle& particle : particles) {
    if (!particle.alive) return &particle;
  }
  return nullptr;
}

void Emitter::SpawnCircle() {
  const Burst burst = BeginBurst();
  const int count = BurstCount();
  for (int i = 0; i < count; ++i) {
    Particle* particle = FreeSlot();
    // With a full pool the remaining rounds do nothing; live particles are not replaced.
    if (particle == nullptr) continue;
    if (!spawnFromCenter) {
      // Scatters the start over a sector of radius boxSize.x that opens from the base angle by
      // sprayAngle. The launch direction is drawn separately below, so a particle need not fly
      // straight away from the centre.
      const float distance = RandomBetween(0.0f, boxSize.x);
      const float arc = RandomBetween(0.0f, sprayAngle);
      const float theta = (arc + burst.base) * DegreesToRadians;
      particle->position = Vector2(std::cos(theta) * distance + (burst.tx + burst.offset.x),
                                   std::sin(theta) * distance + (burst.ty + burst.offset.y));
    } else {
      particle->position = Vector2(burst.tx + burst.offset.x, burst.ty + burst.offset.y);
      const std::string owner = gameObject ? gameObject->GetName() : std::string();
      const Vector2 objectPosition(burst.tx, burst.ty);
      Debug::Log(System_Debug, owner, ", position : ", objectPosition, " | ", objectPosition);
      Debug::Log(System_Debug, owner, ", particle position : ", particle->position);
    }
    // The direction is stored in radians and the rotation in degrees; InitialiseParticle and
    // FillInstances rely on that difference.
    particle->direction = RandomBetween(burst.base, burst.base + sprayAngle) * DegreesToRadians;
    particle->rotation = burst.rotation + particleRotation;
    InitialiseParticle(*particle);
  }
}

void Emitter::SpawnEdge() {
  const Burst burst = BeginBurst();
  const int count = BurstCount();
  for (int i = 0; i < count; ++i) {
    Particle* particle = FreeSlot();
    if (particle == nullptr) continue;
    particle->direction = RandomBetween(burst.base, burst.base + sprayAngle) * DegreesToRadians;
    // Picks a point on a line of length boxSize.x centred on the spawn point and turned with the
    // owner. With length 4 and rotation 90, along = 2 lies at (0, 2) from the centre.
    const float along = RandomBetween(boxSize.x * 0.5f, boxSize.x * -0.5f);
    particle->position = Vector2(along * burst.c + burst.tx + burst.offset.x, along * burst.s + burst.ty + burst.offset.y);
    particle->rotation = burst.rotation + particleRotation;
    InitialiseParticle(*particle);
  }
}

void Emitter::SpawnBox() {
  // Wraps the stored direction itself, and before BeginBurst, which reads it for the base angle:
  // 370 becomes 10, and -450 becomes -90 and then 270. Exactly 360 is left alone.
  if (direction < 0.0f || direction > 360.0f) {
    direction = std::fmod(direction, 360.0f);
    if (direction < 0.0f) direction += 360.0f;
  }
  const Burst burst = BeginBurst();
  const int count = BurstCount();
  for (int i = 0; i < count; ++i) {
    Particle* particle = FreeSlot();
    if (particle == nullptr) continue;
    particle->direction = RandomBetween(burst.base, burst.base + sprayAngle) * DegreesToRadians;
    particle->position = Vector2(burst.tx + burst.offset.x, burst.ty + burst.offset.y);
    particle->rotation = burst.rotation + particleRotation;
    InitialiseParticle(*particle);
  }
}

// Expects direction, position and rotation to be set by the spawn method. For ranged settings, x
// alone is the value when the random option is off.
void Emitter::InitialiseParticle(Particle& particle) {
  // A unit vector for now; the speed is multiplied in further down.
  particle.velocity = Vector2(std::cos(particle.direction), std::sin(particle.direction));
  particle.acceleration = randomBetweenTwoAcceleration ? RandomBetween(acceleration.x, acceleration.y) : acceleration.x;
  particle.lifetime = randomLifetime ? RandomBetween(lifetime.x, lifetime.y) : lifetime.x;
  particle.remaining = particle.lifetime;
  const float size = randomBetweenTwoScales ? RandomBetween(particleScale.x, particleScale.y) : particleScale.x;
  particle.scale = Vector2(size, size);

  switch (colourOption) {
    case SINGLE_COLOUR: particle.startColour = baseStartColour; break;
    case RANDOM_BETWEEN_TWO_GRADIENT: {
      const float u = static_cast<float>(Platform::Random()) / static_cast<float>(Platform::RandomMax);
      // Mixing in HSV passes through the hues between the two colours, where mixing in RGB would
      // tend towards grey.
      Colour mixed = Interpolate(ToHSV(baseStartColour), ToHSV(alternateStartColour), u);
      mixed.FromHSV();
      particle.startColour = mixed;
      break;
    }
    case RANDOM_BETWEEN_TWO_COLOUR:
      particle.startColour = (Platform::Random() % 2 == 1) ? baseStartColour : alternateStartColour;
      break;
    default: particle.startColour = Colour(0.0f, 0.0f, 0.0f, 0.0f); break;
  }

  // Needs the start colour chosen above: the particle keeps that colour through its life and only
  // its alpha moves to the end colour's.
  if (alphaBlend) {
    particle.endColour = particle.startColour;
    particle.endColour.a = endColour.a;
  } else {
    particle.endColour = endColour;
  }

  const float startSpeed = randomBetweenTwoSpeed ? RandomBetween(speed.x, speed.y) : speed.x;
  particle.velocity = particle.velocity * startSpeed;
  particle.alive = true;
}

std::shared_ptr<Shader> Emitter::GetParticleShader() {
  auto& cache = ParticleShaderCache();
  // A null result is not kept as final: the next call asks the asset manager again.
  if (!cache) cache = AssetManager::GetAssetManager()->GetShader(ParticleShaderName);
  return cache;
}

void Emitter::ClearSharedAssets() {
  ParticleShaderCache().reset();
  FallbackTexture().reset();
  // Cleared together with the texture, or the next draw would take the empty pointer for a
  // finished lookup.
  FallbackLookedUp() = false;
}

// Zero until the first draw has made the buffers, and again once they have been released.
std::uint32_t Emitter::GetMatrixBuffer() const { return draw ? draw->matrixBuffer : 0; }
std::uint32_t Emitter::GetColourBuffer() const { return draw ? draw->colourBuffer : 0; }

void Emitter::FillInstances() {
  for (std::size_t i = 0; i < particles.size(); ++i) {
    const Particle& particle = particles[i];
    auto& matrix = instanceMatrices[i];
    if (!particle.alive) {
      // An all-zero matrix collapses the quad to a single point, so dead slots cover no pixels and
      // the draw call can always take the whole pool.
      matrix.fill(0.0f);
      instanceColours[i] = Colour(0.0f, 0.0f, 0.0f, 0.0f);
      continue;
    }
    const float radians = particle.rotation * DegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // T x R x S, laid out as the 4x4 column-major model matrix with the particle at z = 1.
    matrix = {c * particle.scale.x, s * particle.scale.x, 0.0f, 0.0f,
              -s * particle.scale.y, c * particle.scale.y, 0.0f, 0.0f,
              0.0f, 0.0f, 1.0f, 0.0f,
              particle.position.x, particle.position.y, 1.0f, 1.0f};
    // The share of life left: lifetime 2 with 0.5 remaining gives 0.25, a colour three quarters of
    // the way to the end colour. A zero lifetime would divide by zero, so it shows the start
    // colour.
    const float t = particle.lifetime != 0.0f ? particle.remaining / particle.lifetime : 1.0f;
    Colour colour = Interpolate(ToHSV(particle.endColour), ToHSV(particle.startColour), t);
    colour.FromHSV();
    instanceColours[i] = colour;
  }
}

void Emitter::SetupBuffers() {
  draw = std::make_unique<DrawState>();
  draw->quad = Mesh::CreateQuad();
  // The vertex array must be bound first, because it records the attribute setup that follows.
  glBindVertexArray(draw->quad->GetVertexArray());

  glGenBuffers(1, &draw->matrixBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, draw->matrixBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(instanceMatrices), instanceMatrices.data(), GL_STREAM_DRAW);
  for (GLuint column = 0; column < 4; ++column) {
    // A 4x4 matrix attribute fills four consecutive locations, here 5 to 8, one column each;
    // column 2 starts at byte 32 of the 64-byte matrix.
    const GLuint location = 5 + column;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(column * 4 * sizeof(float))));
    // A divisor of 1 advances the attribute once per instance, so the four corners of a quad share
    // one matrix.
    glVertexAttribDivisor(location, 1);
  }

  glGenBuffers(1, &draw->colourBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, draw->colourBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(instanceColours), instanceColours.data(), GL_STREAM_DRAW);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribDivisor(4, 1);

  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
}

void Emitter::Render() {
  // An emitter without a shader of its own is skipped before the shared one is fetched.
  if (!shader) return;
  if (!FallbackLookedUp()) {
    FallbackTexture() = AssetManager::GetAssetManager()->GetTexture(FallbackTextureName);
    FallbackLookedUp() = true;
  }
  // Every draw uses the shared particle shader, whatever shader the stored keys named.
  shader = GetParticleShader();
  if (!shader) return;

  if (!PrepareDraw()) return;
  // Particles add light.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);

  // Also after graphics shut-down released the names, should a later context draw again.
  if (!draw || draw->matrixBuffer == 0) SetupBuffers();
  if (draw->quad->IsBuilt()) glBindVertexArray(draw->quad->GetVertexArray());
  glActiveTexture(GL_TEXTURE0);
  const std::shared_ptr<Texture>& texture = texture1 ? texture1 : FallbackTexture();
  glBindTexture(GL_TEXTURE_2D, texture ? texture->GetId() : 0);

  // Must come before the uploads, which send these arrays whole.
  FillInstances();
  glBindBuffer(GL_ARRAY_BUFFER, draw->matrixBuffer);
  // Giving the buffer a new store each frame lets the driver avoid waiting for a draw that still
  // reads the old one.
  glBufferData(GL_ARRAY_BUFFER, sizeof(instanceMatrices), instanceMatrices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, draw->colourBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(instanceColours), instanceColours.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // Six indices make the quad's two triangles. The null pointer is an offset of zero into the
  // index buffer that the bound vertex array holds.
  glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, PoolSize);
  glBindVertexArray(0);
}

}  // namespace VorrelEngine
