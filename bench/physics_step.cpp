// One fixed step of the physics manager while playing (sort, copy, pair tests, integration,
// transform writes) with 500 dynamic circle bodies and 500 box colliders without bodies, laid
// out so that no pair touches (374,750 pair tests), and with 50 of the body pairs touching
// (events to a counting component, manifolds). The floor is a plain loop over flat arrays of
// the same circles and boxes doing the same closest-point and squared-distance tests in the
// same pair order and the same integration arithmetic.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/ColliderManager.h"
#include "component/Component.h"
#include "object/BroadcastToAllObjects.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/PlayState.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// The two counts fix the pair total: 500 * 500 body-box tests plus 500 * 499 / 2 = 124,750
// body-body tests make 374,750.
constexpr int BodyCount = 500;
constexpr int BoxCount = 500;
constexpr float Spacing = 3.0f;

// The argument is the number of touching pairs, not the number of objects, which stays the same in
// both runs.
void Sizes(benchmark::internal::Benchmark* bench) { BenchRatios::Sizes(bench, {0, 50}); }

// Gives contact events a receiver with almost no work of its own. Enter and stay both add to one
// count, so a pair that keeps touching goes on counting.
class ContactCounter : public Component {
public:
  ContactCounter() : Component("ContactCounter") {}
  const char* GetTypeName() const override { return "ContactCounter"; }
  void Serialize(Json::Writer& writer) override { Object::Serialize(writer); }
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override {
    return Object::Deserialize(reader, stream, handler);
  }
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject>) override { return std::make_shared<ContactCounter>(); }
  // A clone starts again at zero events; the count is not carried over.
  std::shared_ptr<Component> Clone() override { return std::make_shared<ContactCounter>(); }
  void DrawInspector() override {}
  void OnCollisionEnter(CollisionInfo2D) override { ++events; }
  void OnCollisionStay(CollisionInfo2D) override { ++events; }

  long events = 0;
};

// Body i at (3i, 0); with `touching` pairs, body 2k+1 sits 0.8 from body 2k. Boxes 1 x 1 at
// (3i, 100).
Vector2 BodyPosition(int i, int touching) {
  // With touching = 50, body 3 has 3 / 2 = 1 < 50 and lands at 3 * 2 + 0.8 = 6.8, next to body 2
  // at 6. Body 101 has 101 / 2 = 50, which fails the test, so it stays at 303.
  if (i % 2 == 1 && i / 2 < touching) return Vector2(Spacing * static_cast<float>(i - 1) + 0.8f, 0.0f);
  return Vector2(Spacing * static_cast<float>(i), 0.0f);
}
Vector2 BoxPosition(int i) { return Vector2(Spacing * static_cast<float>(i), 100.0f); }

// Fills the shared managers with the scene and empties them again on destruction, so the next run
// starts without these objects. Because the managers are shared, two Worlds must not exist at the
// same time.
struct World {
  explicit World(int touching) {
    SceneManager::GetSceneManager();  // made first: making it clears the playing flag
    gameObjectManagerHolder = objects;
    ColliderManager::GetColliderManager()->Uninitialise();
    physics->Uninitialise();
    for (int i = 0; i < BodyCount; ++i) {
      auto object = objects->Instantiate("Body " + std::to_string(i));
      object->GetTransform()->SetPosition(BodyPosition(i, touching));
      // The cast hands AddComponent a pointer to Collider2D, where the rigid body and the counter
      // go in as Component.
      object->AddComponent(std::static_pointer_cast<Collider2D>(std::make_shared<CircleCollider2D>()));
      object->AddComponent(std::static_pointer_cast<Component>(std::make_shared<RigidBody>()));
      object->AddComponent(std::static_pointer_cast<Component>(std::make_shared<ContactCounter>()));
    }
    for (int i = 0; i < BoxCount; ++i) {
      auto object = objects->Instantiate("Box " + std::to_string(i));
      object->GetTransform()->SetPosition(BoxPosition(i));
      object->AddComponent(std::static_pointer_cast<Collider2D>(std::make_shared<BoxCollider2D>()));
    }
    playing = true;
    physics->stepMode = true;  // joins the bodies without a step
    // One full step's worth of time, matching the 0.02 that the benchmark passes to Step.
    fixedStepAccumulator = 0.02f;
    physics->Update();
    physics->stepMode = false;
    BroadcastToAllObjects(&Message::Update);
  }
  // Playing is switched off before anything is destroyed, and the destroyed objects are flushed
  // before the physics and collider managers are cleared. The holder is released last.
  ~World() {
    playing = false;
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
    physics->Uninitialise();
    ColliderManager::GetColliderManager()->Uninitialise();
    gameObjectManagerHolder.reset();
  }
  // Initialised before the constructor body runs, which relies on both. They also keep the
  // managers alive until the destructor body has finished.
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  std::shared_ptr<PhysicsManager> physics = PhysicsManager::GetPhysicsManager();
};

void BM_PhysicsStep(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  // Step is called directly, so neither the accumulator nor stepMode has a part in the timed work.
  for (auto _ : state) world.physics->Step(0.02f);
  // Time divided by all pair tests made: a step of 3.7475 ms over 374,750 pairs comes out as 10
  // ns.
  state.counters["ns_per_pair"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (BodyCount * BoxCount + BodyCount * (BodyCount - 1) / 2),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Real seconds spent per simulated second. A step that takes 2 ms gives 0.002 / 0.02 = 0.1, a
  // tenth of the time available.
  state.counters["share_of_step"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Holds the same layout as World, one array per coordinate. Boxes are stored as edges, half a unit
// either side of the centre, so the loop needs no transform.
struct Flat {
  explicit Flat(int touching) {
    for (int i = 0; i < BodyCount; ++i) {
      const Vector2 p = BodyPosition(i, touching);
      cx.push_back(p.x);
      cy.push_back(p.y);
      vx.push_back(0.0f);
      vy.push_back(0.0f);
    }
    for (int i = 0; i < BoxCount; ++i) {
      const Vector2 p = BoxPosition(i);
      minX.push_back(p.x - 0.5f);
      minY.push_back(p.y - 0.5f);
      maxX.push_back(p.x + 0.5f);
      maxY.push_back(p.y + 0.5f);
    }
  }
  std::vector<float> cx, cy, vx, vy, minX, minY, maxX, maxY;
  long contacts = 0;
};

void BM_FlatArrayStep(benchmark::State& state) {
  Flat flat(static_cast<int>(state.range(0)));
  const float r = 0.5f;
  const float dt = 0.02f;
  // Computed once, as dt never changes. The factor is about 0.986 per step, which halves a
  // velocity over the 50 steps of one second.
  const float damping = std::pow(0.5f, dt);
  for (auto _ : state) {
    for (int i = 0; i < BodyCount; ++i) {
      for (int b = 0; b < BoxCount; ++b) {
        // Clamping the centre to the box gives the box's closest point. For circle 0 and box 0
        // that is (0, 99.5), so the squared distance is 9900.25 against a limit of 0.25.
        const float px = std::clamp(flat.cx[i], flat.minX[b], flat.maxX[b]);
        const float py = std::clamp(flat.cy[i], flat.minY[b], flat.maxY[b]);
        const float dx = flat.cx[i] - px;
        const float dy = flat.cy[i] - py;
        if (dx * dx + dy * dy < r * r) ++flat.contacts;
      }
      // Starting at i + 1 tests each pair once and never a body against itself.
      for (int j = i + 1; j < BodyCount; ++j) {
        const float dx = flat.cx[i] - flat.cx[j];
        const float dy = flat.cy[i] - flat.cy[j];
        // A touching pair gives 0.8 * 0.8 = 0.64 < 1 and counts; neighbours at the normal spacing
        // give 9 and do not.
        if (dx * dx + dy * dy < (r + r) * (r + r)) ++flat.contacts;
      }
    }
    for (int i = 0; i < BodyCount; ++i) {
      // Velocities start at zero and nothing here pushes them, so positions stay put and every
      // iteration finds the same contacts.
      flat.cx[i] += dt * flat.vx[i];
      flat.cy[i] += dt * flat.vy[i];
      flat.vx[i] = std::clamp(flat.vx[i], -5.0f, 5.0f) * damping;
      flat.vy[i] = std::clamp(flat.vy[i], -5.0f, 5.0f) * damping;
    }
    // Makes the contact count observable, so the compiler cannot drop the tests that feed it.
    benchmark::DoNotOptimize(flat.contacts);
  }
}
BENCHMARK(BM_FlatArrayStep)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

VORREL_BENCH_RATIO(BM_PhysicsStep, BM_FlatArrayStep);

}  // namespace
