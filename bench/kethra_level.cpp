// The busiest moment of Kethra's level: the serpent in view, 30 enemies walking the waypoints
// and 100 bullets in flight; the calling thread's time for one whole frame of the main loop's
// work (physics, paths, input, the "Update" broadcast, the UI, late updates, render lists,
// render, the flush; with LP_NUM_THREADS=0 llvmpipe draws on that thread too). Against it, the
// same scene and prefab files with their Script components taken out: the engine's own floor.
// Enemies and bullets that the scripts destroy are topped up between frames, outside the
// timing, so both sides keep the same crowd. Prints the frame time against the 16.7 ms budget
// of 60 frames a second. Runs the whole program's start-up once, in a copy of the asset tree;
// needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "assets/AssetManager.h"
#include "graphics/GraphicsManager.h"
#include "input/InputManager.h"
#include "object/BroadcastToAllObjects.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "object/PlayState.h"
#include "object/Tag.h"
#include "pathfinding/PathManager.h"
#include "physics/PhysicsManager.h"
#include "physics/RigidBody.h"
#include "runtime/Application.h"
#include "runtime/ServiceHolders.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"
#include "scripting/lua/LuaState.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "ui/UIManager.h"

using namespace VorrelEngine;
namespace fs = std::filesystem;

namespace {

constexpr int EnemyCount = 30;
constexpr int BulletCount = 100;
constexpr double BudgetSeconds = 1.0 / 60.0;

fs::path SourceAssets() {
  const char* setting = std::getenv("VORREL_ASSETS");
  return setting ? fs::path(setting) : fs::path(VORREL_BENCH_SOURCE_DIR).parent_path() / "assets";
}

// Takes every "Script" entry out of a stored object's component list, and every script list
// out of the components built on the script component.
void StripScripts(rapidjson::Value& object) {
  if (!object.IsObject() || !object.HasMember("Components") || !object["Components"].IsArray()) return;
  rapidjson::Value& components = object["Components"];
  for (auto entry = components.Begin(); entry != components.End();) {
    if (entry->IsObject() && entry->HasMember("Name") && std::string((*entry)["Name"].GetString()) == "Script") {
      entry = components.Erase(entry);
      continue;
    }
    if (entry->IsObject() && entry->HasMember("Lua Scripts")) (*entry)["Lua Scripts"].Clear();
    ++entry;
  }
}

void StripFile(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  rapidjson::Document document;
  document.Parse(text.str().c_str());
  if (document.HasParseError() || !document.IsObject()) return;
  for (const char* list : {"Game Objects", "Game Object", "Child Game Object"}) {
    if (!document.HasMember(list) || !document[list].IsArray()) continue;
    for (auto& object : document[list].GetArray()) StripScripts(object);
  }
  rapidjson::StringBuffer out;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(out);
  document.Accept(writer);
  std::ofstream(path) << out.GetString();
}

// Two copies of the game's tree for the whole run: as shipped, and without scripts.
struct Trees {
  fs::path root = fs::temp_directory_path() / ("vorrel_bench_kethra_" + std::to_string(::getpid()));
  fs::path scripted = root / "scripted";
  fs::path stripped = root / "stripped";

  Trees() {
    for (const fs::path& tree : {scripted, stripped}) {
      fs::create_directories(tree / "LogHistory");
      fs::copy(SourceAssets() / "Resources", tree / "Resources", fs::copy_options::recursive);
    }
    for (const char* folder : {"Scene", "Prefabs"}) {
      for (const auto& file : fs::directory_iterator(stripped / "Resources" / folder)) StripFile(file.path());
    }
  }
  ~Trees() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

Trees& TheTrees() {
  static Trees trees;
  return trees;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// One frame in the main loop's order, without its frame limiter's wait.
void Frame() {
  SceneManager::GetSceneManager()->ApplyStateChange();
  std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  clock->StartFrame();
  PhysicsManager::GetPhysicsManager()->Update();
  PathManager::GetPathManager()->Update();
  if (inputManagerHolder) inputManagerHolder->Update();
  if (playing) BroadcastToAllObjects(&Message::Update);
  UIManager::GetUIManager()->Update();
  if (playing) {
    BroadcastToAllObjects(&Message::OnAnimatorMove);
    BroadcastToAllObjects(&Message::LateUpdate);
  }
  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  graphics->Update();
  graphics->Render();
  if (gameObjectManagerHolder) gameObjectManagerHolder->FlushDestroyed();
  clock->EndFrame();
}

// Started once for the whole run and never shut down: the graphics manager, which holds the
// GL context, is kept by a pointer that outlives the static destructors, so leak checks at exit
// see the context reachable, as the other benchmarks keep their windows.
bool StartedUp() {
  static const bool started = [] {
    fs::current_path(TheTrees().scripted);
    if (!StartUp()) return false;
    static auto* const kept = new std::shared_ptr<GraphicsManager>(GraphicsManager::GetGraphicsManager());
    (void)kept;
    FrameRateController::GetFrameRateController()->SetLimiterEnabled(false);
    return true;
  }();
  return started;
}

std::vector<std::shared_ptr<GameObject>> Tagged(const char* tag) {
  return GameObjectManager::GetGameObjectManager()->GetGameObjectsByTag(Tag(tag), PrefabTemplate);
}

std::shared_ptr<GameObject> Spawn(const char* prefabName, float x, float y, float vx, float vy) {
  const std::shared_ptr<Prefab> prefab = AssetManager::GetAssetManager()->GetPrefab(prefabName);
  const std::shared_ptr<GameObject> object = prefab ? prefab->CreateGameObject() : nullptr;
  if (!object) return nullptr;
  object->GetTransform()->SetPosition(Vector2(x, y));
  if (const auto body = object->GetComponent<RigidBody>()) body->SetVelocity(Vector2(vx, vy));
  return object;
}

// Enemies over the upper field and bullets spread over the whole of it, slow enough to stay in
// view for many frames; only what is missing is made.
void TopUp() {
  static const char* const enemies[] = {"ShooterEnemy.json", "ShieldBearerEnemy.json", "HomerEnemy.json"};
  for (int i = static_cast<int>(Tagged("Enemy").size()); i < EnemyCount; ++i) {
    Spawn(enemies[i % 3], -2.7f + 0.19f * static_cast<float>(i), 1.4f - 0.07f * static_cast<float>(i % 10), 0, 0);
  }
  const int bullets = static_cast<int>(Tagged("PlayerBullet").size() + Tagged("EnemyBullet").size());
  for (int i = bullets; i < BulletCount; ++i) {
    const bool player = i % 2 == 0;
    Spawn(player ? "PlayerBullet.json" : "EnemyBullet.json", -3.0f + 0.06f * static_cast<float>(i),
          -1.6f + 0.032f * static_cast<float>(i), 0, player ? 0.4f : -0.4f);
  }
}

// The level of the given tree, brought to its busiest moment: the serpent in, the ship unable
// to lose (so the level never ends under the benchmark) and the crowd made.
bool EnterLevel(const fs::path& tree) {
  fs::current_path(tree);
  AssetManager::GetAssetManager()->Initialise();
  // Asked again each frame until it shows: a request made while another is pending is dropped.
  const std::shared_ptr<SceneManager> scenes = SceneManager::GetSceneManager();
  const auto inLevel = [&] { return playing && scenes->GetCurrentScene()->GetBuildIndex() == 2; };
  for (int frame = 0; frame < 20 && !inLevel(); ++frame) {
    scenes->LoadSceneByIndex(2);
    Frame();
  }
  if (!inLevel()) return false;
  if (const auto lua = GetLuaState()) lua->RunString("if Kethra then Kethra.lives = 1000000 Kethra.bossPhase = true end");
  const auto boss = GameObjectManager::GetGameObjectManager()->GetGameObjectByTag(Tag("Boss"), PrefabTemplate);
  if (boss) boss->SetActive(true, true);
  TopUp();
  return true;
}

void LevelFrames(benchmark::State& state, const fs::path& tree) {
  if (!StartedUp()) {
    state.SkipWithError("no display or OpenGL context (run under xvfb-run)");
    return;
  }
  if (!EnterLevel(tree)) {
    state.SkipWithError("the level did not load");
    return;
  }
  double frameSeconds = 0.0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    Frame();
    const double seconds = ThreadSeconds() - start;
    frameSeconds += seconds;
    state.SetIterationTime(seconds);
    TopUp();
  }
  state.counters["enemies"] = static_cast<double>(Tagged("Enemy").size());
  state.counters["bullets"] = static_cast<double>(Tagged("PlayerBullet").size() + Tagged("EnemyBullet").size());
  // The mean frame as a share of the 16.7 ms budget, in per cent.
  state.counters["budget %"] = 100.0 * frameSeconds / static_cast<double>(state.iterations()) / BudgetSeconds;
}

// The calling thread's time: what llvmpipe's own threads draw is not in it. Two seconds of
// frames each; a smoke run keeps its single iteration.
void Timing(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)->UseManualTime();
  if (!BenchRatios::SmokeRun()) bench->MinTime(2.0);
}

void BM_LevelFrame(benchmark::State& state) { LevelFrames(state, TheTrees().scripted); }
void BM_LevelFrameWithoutScripts(benchmark::State& state) { LevelFrames(state, TheTrees().stripped); }

}  // namespace

VORREL_BENCH_RATIO(BM_LevelFrame, BM_LevelFrameWithoutScripts);
BENCHMARK(BM_LevelFrame)->Apply(Timing);
BENCHMARK(BM_LevelFrameWithoutScripts)->Apply(Timing);
