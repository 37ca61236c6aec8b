// Writing a 10,000-object tree as a scene lists it (every body in one array, parents as stored
// ids) and reading it back into new objects with the parents relinked, against stepping through
// the file's tokens alone. Each object carries a transform and a sprite renderer. Two shapes:
// every object with up to eight children (a level's usual depth), and one root holding all the
// others (the widest sibling list).
#include <benchmark/benchmark.h>

#include "BenchRatios.h"
#include "SceneListFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// A smoke run only shows that the program runs through, on a tenth of the objects.
const int ObjectCount = BenchRatios::SmokeRun() ? 1000 : 10000;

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
  }

  void Write() const { file.Write(objects); }
  std::size_t Read(GameObjectManager& into) const { return file.Read(into); }

  GameObjectManager manager;
  std::vector<std::shared_ptr<GameObject>> objects;
  BenchSupport::SceneListFile file{"storage"};
};

// 8: up to eight children each; 0: one root with every other object as its child.
void Shapes(benchmark::internal::Benchmark* bench) { bench->Arg(8)->Arg(0); }

void BM_WriteTree(benchmark::State& state) {
  Tree tree(ObjectCount, static_cast<int>(state.range(0)));
  for (auto _ : state) tree.Write();
  state.SetItemsProcessed(state.iterations() * ObjectCount);
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(tree.file.Path(), ec));
}
BENCHMARK(BM_WriteTree)->Apply(Shapes)->Unit(benchmark::kMillisecond);

void BM_ReadTreeBack(benchmark::State& state) {
  Tree tree(ObjectCount, static_cast<int>(state.range(0)));
  tree.Write();
  for (auto _ : state) {
    auto loaded = std::make_unique<GameObjectManager>();
    if (tree.Read(*loaded) != static_cast<std::size_t>(ObjectCount)) state.SkipWithError("the tree did not read back whole");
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
    benchmark::DoNotOptimize(tree.file.CountTokens());
  }
  state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_TokensOfTheTreeFile)->Apply(Shapes)->Unit(benchmark::kMillisecond);
VORREL_BENCH_RATIO(BM_ReadTreeBack, BM_TokensOfTheTreeFile);
VORREL_BENCH_RATIO(BM_WriteTree, BM_TokensOfTheTreeFile);

}  // namespace
