// One "Update" each of 100 snakes and 100 tentacles of 10 joints chasing moving targets, against
// a floor of the same transforms' position and rotation writes, the ones the solvers make; and a
// snake's frame at rest (time scale 0) early and late, which the trail's bound keeps level.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ik/IKJoint.h"
#include "ik/IKSnake.h"
#include "ik/IKTentacle.h"
#include "object/GameObject.h"
#include "runtime/ServiceHolders.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// Times the snake and tentacle solvers on generated chains and sets that against bare transform
// writes. BenchClock stands in for the engine's frame clock, MakeChain builds a root with its
// solver and joints, and Herd holds equal numbers of both kinds; each timed iteration steps the
// clock first and then goes through the chains. The clock is declared before the chains, so it is
// destroyed after them and stays installed while they are torn down. The rest benchmarks drive a
// single snake through the same steps.
constexpr int JointCount = 10;

void Sizes(benchmark::internal::Benchmark* bench) { BenchRatios::Sizes(bench, {100, 10}); }

// The engine's frame clock replaced by one advancing a sixtieth of a second per frame.
class BenchClock {
public:
  BenchClock() : saved(frameRateControllerHolder) {
    // The lambda reads `now` through `this`, so a BenchClock must stay where it was built and
    // outlive any use of its controller.
    clock = std::make_shared<FrameRateController>([this] { return now; });
    frameRateControllerHolder = clock;
  }
  // Puts back the controller found at construction, so a later benchmark is not left with one
  // whose lambda points at a destroyed object.
  ~BenchClock() { frameRateControllerHolder = saved; }
  void Frame(double timeScale) {
    // Time moves on before StartFrame, so the frame that begins already has the new time; 60
    // frames add up to 1,000,000,020.
    now += 16666667;
    clock->StartFrame();
    clock->SetTimeScale(timeScale);
  }

private:
  std::shared_ptr<FrameRateController> saved;
  std::shared_ptr<FrameRateController> clock;
  std::int64_t now = 0;
};

// Holds the solver by its base type, so one loop can drive both kinds. Of the bones only the
// transforms are kept; their objects are reached back through GetGameObject.
struct Chain {
  std::shared_ptr<GameObject> root;
  std::shared_ptr<IKChain> solver;
  std::vector<std::shared_ptr<Transform>> joints;
};

template <typename Solver>
Chain MakeChain(float x) {
  Chain chain;
  chain.root = std::make_shared<GameObject>("Root");
  chain.root->AddComponent(std::make_shared<Transform>());
  chain.root->GetTransform()->SetPosition({x, 0});
  auto solver = std::make_shared<Solver>();
  chain.solver = solver;
  chain.root->AddComponent(std::static_pointer_cast<Component>(solver));
  for (int i = 0; i < JointCount; ++i) {
    auto bone = std::make_shared<GameObject>("Bone");
    bone->AddComponent(std::make_shared<Transform>());
    // Joint i is put at (x, i) before it is parented, and the first one shares the root's
    // position. All ten hang directly from the root rather than from one another.
    bone->GetTransform()->SetPosition({x, static_cast<float>(i)});
    bone->GetTransform()->SetParent(chain.root->GetTransform(), true);
    bone->AddComponent(std::make_shared<IKJoint>());
    chain.joints.push_back(bone->GetTransform());
  }
  // Start comes last, once the solver and all the bones with their IKJoint are attached.
  solver->Start();
  return chain;
}

struct Herd {
  explicit Herd(int count) {
    // Roots stand 50 units apart, so index 2 is at x = 100; the snake and the tentacle of one
    // index share that place.
    for (int i = 0; i < count; ++i) snakes.push_back(MakeChain<IKSnake>(static_cast<float>(i) * 50.0f));
    for (int i = 0; i < count; ++i) tentacles.push_back(MakeChain<IKTentacle>(static_cast<float>(i) * 50.0f));
  }
  ~Herd() {
    for (auto* list : {&snakes, &tentacles}) {
      for (Chain& chain : *list) {
        for (const auto& joint : chain.joints) joint->GetGameObject()->RemoveAllComponents();
        chain.root->RemoveAllComponents();
      }
    }
  }
  std::vector<Chain> snakes;
  std::vector<Chain> tentacles;
};

// A circle of radius 100 around the scene's origin, wherever the chain stands, with neighbouring
// chains one radian apart. Frame 20 for chain 0 gives t = 1 and about (54, 84); a full turn takes
// about 126 frames.
Vector2 MovingTarget(std::int64_t frame, std::size_t index) {
  const float t = static_cast<float>(frame) * 0.05f + static_cast<float>(index);
  return {std::cos(t) * 100.0f, std::sin(t) * 100.0f};
}

void BM_IKUpdate(benchmark::State& state) {
  BenchClock clock;
  Herd herd(static_cast<int>(state.range(0)));
  std::int64_t frame = 0;
  for (auto _ : state) {
    clock.Frame(1.0);
    ++frame;
    for (auto* list : {&herd.snakes, &herd.tentacles}) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        Chain& chain = (*list)[i];
        chain.solver->SetTarget(MovingTarget(frame, i));
        chain.solver->Update();
      }
    }
    benchmark::ClobberMemory();
  }
  // One item is one solver update: a count of 100 gives 200 per iteration, as in the peer
  // benchmark.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_IKUpdate)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The writes alone: the snake turns its root, places its head locally and every body joint in
// the scene; the tentacle turns its base and places and turns every other joint.
void BM_IKTransformWrites(benchmark::State& state) {
  BenchClock clock;
  Herd herd(static_cast<int>(state.range(0)));
  std::int64_t frame = 0;
  for (auto _ : state) {
    clock.Frame(1.0);
    ++frame;
    // The angle differs from one frame to the next, running up to 359 and then back to 0.
    const float f = static_cast<float>(frame % 360);
    for (std::size_t i = 0; i < herd.snakes.size(); ++i) {
      Chain& chain = herd.snakes[i];
      const Vector2 target = MovingTarget(frame, i);
      chain.root->GetTransform()->SetRotation(f);
      chain.joints[0]->SetLocalPosition({target.x * 0.01f, 0});
      chain.joints[0]->SetLocalRotation(0);
      // A snake takes 21 writes (one for the root, two for the head, 18 for the body) and a
      // tentacle 19, so a count of 100 makes 4,000 per iteration.
      for (std::size_t j = 1; j < chain.joints.size(); ++j) {
        chain.joints[j]->SetPosition({target.x, static_cast<float>(j)});
        chain.joints[j]->SetRotation(f);
      }
    }
    for (std::size_t i = 0; i < herd.tentacles.size(); ++i) {
      Chain& chain = herd.tentacles[i];
      const Vector2 target = MovingTarget(frame, i);
      chain.joints[0]->SetLocalRotation(f);
      for (std::size_t j = 1; j < chain.joints.size(); ++j) {
        chain.joints[j]->SetPosition({target.y, static_cast<float>(j)});
        chain.joints[j]->SetLocalRotation(f);
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_IKTransformWrites)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
VORREL_BENCH_RATIO(BM_IKUpdate, BM_IKTransformWrites);

// A snake swaying for a second, then held at time scale 0 until frame `startFrame`; each
// iteration is one more frame at rest.
void SnakeAtRest(benchmark::State& state, int startFrame) {
  BenchClock clock;
  Chain snake = MakeChain<IKSnake>(0);
  snake.solver->SetTarget({100, 0});
  for (int frame = 0; frame < startFrame; ++frame) {
    // With a startFrame of 10 every lead-in frame still moves and rest begins in the timed loop;
    // with 10,000, 60 frames move and 9,940 rest.
    clock.Frame(frame < 60 ? 1.0 : 0.0);
    snake.solver->Update();
  }
  for (auto _ : state) {
    clock.Frame(0.0);
    snake.solver->Update();
    benchmark::ClobberMemory();
  }
  // The cast holds because the chain was built by MakeChain<IKSnake>. The size is read after the
  // timed frames, so it shows how long the trail ended up.
  state.counters["trail"] = static_cast<double>(std::static_pointer_cast<IKSnake>(snake.solver)->GetTrail().size());
  for (const auto& joint : snake.joints) joint->GetGameObject()->RemoveAllComponents();
  snake.root->RemoveAllComponents();
}

void BM_SnakeAtRestFrame10(benchmark::State& state) { SnakeAtRest(state, 10); }
// A fixed iteration count keeps the early case early: its timed frames are the 2,000 right after
// frame 10, however fast they run.
BENCHMARK(BM_SnakeAtRestFrame10)->Iterations(BenchRatios::SmokeRun() ? 1 : 2000)->Unit(benchmark::kNanosecond);
void BM_SnakeAtRestFrame10000(benchmark::State& state) { SnakeAtRest(state, BenchRatios::SmokeRun() ? 100 : 10000); }
BENCHMARK(BM_SnakeAtRestFrame10000)->Iterations(BenchRatios::SmokeRun() ? 1 : 2000)->Unit(benchmark::kNanosecond);
VORREL_BENCH_RATIO(BM_SnakeAtRestFrame10000, BM_SnakeAtRestFrame10);

}  // namespace
