// Loading and clearing a scene whose objects form one chain, 100, 1,000 and 4,000 deep: the file
// read into new objects with the parents relinked root first, then every object destroyed as a
// scene change does. World matrices are composed afresh along the chain and every re-parenting
// updates the whole subtree below, so loading is quadratic and clearing root first cubic in the
// depth. The floor is stepping through the same file's tokens.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"
#include "SceneListFile.h"

#include <memory>
#include <string>
#include <vector>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// Each link a unit to the right of its parent, written once for each depth.
struct ChainFile {
  explicit ChainFile(int depth) {
    LayerTagManager::GetLayerTagManager()->Initialise();
    GameObjectManager maker;
    std::vector<std::shared_ptr<GameObject>> chain;
    for (int i = 0; i < depth; ++i) {
      auto link = maker.Instantiate("Link " + std::to_string(i));
      if (i > 0) {
        link->GetTransform()->SetParent(chain.back()->GetTransform(), true);
        link->GetTransform()->SetLocalPosition({1.0f, 0.0f});
      }
      chain.push_back(link);
    }
    file.Write(chain);
    // Leaf first, so that making the file costs no clear of its own.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->RemoveAllComponents();
  }
  BenchSupport::SceneListFile file{"deep-chain"};
};

void Sizes(benchmark::internal::Benchmark* bench) { BenchRatios::Sizes(bench, {100, 1000, 4000}); }

void Clear(GameObjectManager& objects) {
  objects.DestroyAllExcept(0);
  objects.FlushDestroyed();
}

void BM_LoadChain(benchmark::State& state) {
  const ChainFile chain(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    GameObjectManager objects;
    if (chain.file.Read(objects) != static_cast<std::size_t>(state.range(0))) state.SkipWithError("short read");
    state.PauseTiming();
    Clear(objects);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadChain)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_ClearChain(benchmark::State& state) {
  const ChainFile chain(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    GameObjectManager objects;
    chain.file.Read(objects);
    state.ResumeTiming();
    Clear(objects);
  }
}
BENCHMARK(BM_ClearChain)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_TokensOfTheChainFile(benchmark::State& state) {
  const ChainFile chain(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(chain.file.CountTokens());
}
BENCHMARK(BM_TokensOfTheChainFile)->Apply(Sizes)->Unit(benchmark::kMillisecond);
VORREL_BENCH_RATIO(BM_LoadChain, BM_TokensOfTheChainFile);
VORREL_BENCH_RATIO(BM_ClearChain, BM_TokensOfTheChainFile);

}  // namespace
