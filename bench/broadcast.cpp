// An "Update" broadcast over 10,000 game objects with three components each (the transform and
// two counters), against a plain loop of the same virtual calls over the same components; and
// making and destroying 10,000 objects through the game-object manager.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <memory>
#include <string>
#include <vector>

#include "component/Component.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/PlayState.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// Measures what the manager's broadcast costs beside calling Update directly, and separately the
// cost of an object's whole life. Scene builds the same objects for both update benchmarks: one
// goes through the manager, the other through component pointers gathered while building.
// Counter's Update only adds one, which keeps its own work small beside the cost of reaching it.
constexpr int ObjectCount = 10000;

void Sizes(benchmark::internal::Benchmark* bench) { BenchRatios::Sizes(bench, {ObjectCount, 1000}); }

// typeName_ keeps the pointer, not a copy, so the text must outlive the component and its clones,
// as the literals used here do. Create and Clone pass on the name but start updates from zero.
class Counter : public Component {
public:
  explicit Counter(const char* typeName) : Component(typeName), typeName_(typeName) {}
  const char* GetTypeName() const override { return typeName_; }
  void Serialize(Json::Writer& writer) override { Object::Serialize(writer); }
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override {
    return Object::Deserialize(reader, stream, handler);
  }
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject>) override { return std::make_shared<Counter>(typeName_); }
  std::shared_ptr<Component> Clone() override { return std::make_shared<Counter>(typeName_); }
  void DrawInspector() override {}
  void Update() override { ++updates; }

  long updates = 0;

private:
  const char* typeName_;
};

struct Scene {
  explicit Scene(int count) {
    for (int i = 0; i < count; ++i) {
      auto object = manager.Instantiate("Object " + std::to_string(i));
      object->AddComponent(std::static_pointer_cast<Component>(std::make_shared<Counter>("CounterA")));
      object->AddComponent(std::static_pointer_cast<Component>(std::make_shared<Counter>("CounterB")));
      for (const auto& component : object->GetAllComponents()) components.push_back(component.get());
    }
  }
  GameObjectManager manager;
  // Borrowed pointers, valid only while manager keeps the objects, so nothing may be destroyed
  // between building and looping.
  std::vector<Component*> components;
};

void BM_BroadcastUpdate(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.manager.BroadcastMessage(&Message::Update);
    // Makes the compiler treat memory as observed, so the counters' increments cannot be optimised
    // away.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.components.size()));
}
// 10,000 objects is the measured case; 1,000 shows the same walk with everything in cache.
BENCHMARK(BM_BroadcastUpdate)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_PlainUpdateLoop(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (Component* component : scene.components) component->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.components.size()));
}
BENCHMARK(BM_PlainUpdateLoop)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
VORREL_BENCH_RATIO(BM_BroadcastUpdate, BM_PlainUpdateLoop);

void BM_InstantiateAndDestroy(benchmark::State& state) {
  GameObjectManager manager;
  std::vector<std::shared_ptr<GameObject>> objects;
  // Room is set aside up front so that growing the vector is not timed.
  objects.reserve(ObjectCount);
  for (auto _ : state) {
    for (int i = 0; i < ObjectCount; ++i) objects.push_back(manager.Instantiate("Enemy"));
    for (const auto& object : objects) manager.Destroy(object);
    manager.FlushDestroyed();
    // These shared pointers keep the objects alive past the flush, so their freeing can come no
    // earlier than here, inside the timing. Left uncleared, the next round would destroy the old
    // objects a second time.
    objects.clear();
  }
  state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMillisecond);

}  // namespace
