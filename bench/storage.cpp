// Writing a 10,000-object tree as a scene lists it (every body in one array, parents as stored
// ids) and reading it back into new objects with the parents relinked, against stepping through
// the file's tokens alone. Each object carries a transform and a sprite renderer. Two shapes:
// every object with up to eight children (a level's usual depth), and one root holding all the
// others (the widest sibling list).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "transform/Transform.h"
#include "utilities/JsonFileReader.h"
#include "utilities/JsonFileWriter.h"

using namespace VorrelEngine;

namespace {

constexpr int ObjectCount = 10000;

struct Tree {
  Tree(int count, int branching) {
    LayerTagManager::GetLayerTagManager()->Initialise();
    for (int i = 0; i < count; ++i) {
      auto object = manager.Instantiate("Object " + std::to_string(i));
      object->AddComponent(std::string("SpriteRenderer"));
      object->SetComment("bench");
      object->GetTransform()->SetPosition({static_cast<float>(i), 1.5f});
      // Breadth first: object i hangs under object (i - 1) / branching.
      if (i > 0) {
        const auto& parent = objects[branching > 0 ? (i - 1) / branching : 0];
        object->GetTransform()->SetParent(parent->GetTransform(), true);
      }
      objects.push_back(object);
    }
    path = std::filesystem::temp_directory_path() / ("vorrel-bench-storage-" + std::to_string(getpid()) + ".json");
  }
  ~Tree() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }

  void Write() const {
    JsonFileWriter file(path);
    Json::Writer& writer = file.GetWriter();
    writer.StartObject();
    writer.Key("Game Objects");
    writer.StartArray();
    for (const auto& object : objects) object->Serialize(writer);
    writer.EndArray();
    writer.EndObject();
  }

  // Reads every body into a new object of `into`, then links the parents, as a scene load does.
  std::size_t Read(GameObjectManager& into) const {
    std::size_t read = 0;
    JsonFileReader file(path);
    file.Step();
    file.Step();
    file.Step();
    while (file.Step() && file.GetHandler().IsType("StartObject")) {
      auto object = into.Instantiate("Game Object");
      if (!object->Deserialize(file.GetReader(), file.GetStream(), file.GetHandler())) break;
      ++read;
    }
    Transform::LinkParentsById();
    return read;
  }

  GameObjectManager manager;
  std::vector<std::shared_ptr<GameObject>> objects;
  std::filesystem::path path;
};

// 8: up to eight children each; 0: one root with every other object as its child.
void Shapes(benchmark::internal::Benchmark* bench) { bench->Arg(8)->Arg(0); }

void BM_WriteTree(benchmark::State& state) {
  Tree tree(ObjectCount, static_cast<int>(state.range(0)));
  for (auto _ : state) tree.Write();
  state.SetItemsProcessed(state.iterations() * ObjectCount);
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(tree.path, ec));
}
BENCHMARK(BM_WriteTree)->Apply(Shapes)->Unit(benchmark::kMillisecond);

void BM_ReadTreeBack(benchmark::State& state) {
  Tree tree(ObjectCount, static_cast<int>(state.range(0)));
  tree.Write();
  for (auto _ : state) {
    auto loaded = std::make_unique<GameObjectManager>();
    if (tree.Read(*loaded) != ObjectCount) state.SkipWithError("the tree did not read back whole");
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_ReadTreeBack)->Apply(Shapes)->Unit(benchmark::kMillisecond);

// The floor under reading back: every token of the same file through the handler, no objects.
void BM_TokensOfTheTreeFile(benchmark::State& state) {
  Tree tree(ObjectCount, static_cast<int>(state.range(0)));
  tree.Write();
  for (auto _ : state) {
    JsonFileReader file(tree.path);
    std::size_t tokens = 0;
    while (file.Step() && !file.IsComplete()) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_TokensOfTheTreeFile)->Apply(Shapes)->Unit(benchmark::kMillisecond);

}  // namespace
