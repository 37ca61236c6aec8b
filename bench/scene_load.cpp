// Loading a scene file of 10,000 objects while playing, through the scene manager's Play load
// (the file read into new objects, parents relinked, then Awake, OnEnable and Start for each),
// against RapidJSON's own reader passing over the same file with a handler that keeps nothing.
// Each object carries a transform, a rigid body and a box collider; every tenth is a child of
// the one before it.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <rapidjson/filereadstream.h>
#include <rapidjson/reader.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "assets/AssetManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "runtime/ServiceHolders.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// A smoke run only shows that the program runs through, on a tenth of the objects.
const int ObjectCount = BenchRatios::SmokeRun() ? 1000 : 10000;
constexpr const char* SceneFile = "Resources/Scene/Big.json";

// A working folder holding the scene file, registered by the asset manager, for the whole run.
class SceneFolder {
public:
  static SceneFolder& Get() {
    static SceneFolder folder;
    return folder;
  }
  std::shared_ptr<SceneManager> NewManager() { return std::make_shared<SceneManager>(); }
  std::uintmax_t FileSize() const {
    std::error_code ec;
    return std::filesystem::file_size(root / SceneFile, ec);
  }

private:
  SceneFolder() {
    root = std::filesystem::temp_directory_path() / ("vorrel-bench-scene-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Resources/Scene");
    std::filesystem::current_path(root);
    LayerTagManager::GetLayerTagManager()->Initialise();
    gameObjectManagerHolder = objects;
    std::shared_ptr<GameObject> previous;
    for (int i = 0; i < ObjectCount; ++i) {
      auto object = objects->Instantiate("Object " + std::to_string(i));
      object->AddComponent(std::string("RigidBody"));
      object->AddComponent(std::string("BoxCollider2D"));
      object->GetTransform()->SetPosition({static_cast<float>(i), 2.5f});
      if (i % 10 == 9) object->GetTransform()->SetParent(previous->GetTransform(), true);
      previous = object;
    }
    auto scene = std::make_shared<Scene>(1, "Big.json");
    AssetManager::GetAssetManager()->SaveAssetToFile(scene, scene->name, "Resources/Scene/");
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
    AssetManager::GetAssetManager()->Initialise();
  }
  ~SceneFolder() {
    objects->DestroyAllExcept(0);
    gameObjectManagerHolder.reset();
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(root, ec);
  }

  std::filesystem::path root;
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
};

void BM_LoadSceneWhilePlaying(benchmark::State& state) {
  SceneFolder& folder = SceneFolder::Get();
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  auto manager = folder.NewManager();
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  for (auto _ : state) {
    state.PauseTiming();
    // The objects of the last load go outside the timing; a Restart makes the next Play reload.
    manager->Restart();
    manager->ApplyStateChange();
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
    state.ResumeTiming();
    manager->ApplyStateChange();
  }
  if (objects->GetAllGameObjects(0).size() != static_cast<std::size_t>(ObjectCount)) state.SkipWithError("the scene did not load whole");
  state.SetItemsProcessed(state.iterations() * ObjectCount);
  state.counters["bytes"] = static_cast<double>(folder.FileSize());
}
BENCHMARK(BM_LoadSceneWhilePlaying)->Unit(benchmark::kMillisecond);

void BM_RapidJsonReaderOverTheSameFile(benchmark::State& state) {
  SceneFolder& folder = SceneFolder::Get();
  std::unique_ptr<char[]> buffer(new char[65536]);
  for (auto _ : state) {
    std::FILE* file = std::fopen(SceneFile, "r");
    rapidjson::FileReadStream stream(file, buffer.get(), 65536);
    rapidjson::BaseReaderHandler<> handler;
    rapidjson::Reader reader;
    const bool parsed = !reader.Parse(stream, handler).IsError();
    std::fclose(file);
    if (!parsed) state.SkipWithError("RapidJSON refused the file");
  }
  state.SetItemsProcessed(state.iterations() * ObjectCount);
  state.counters["bytes"] = static_cast<double>(folder.FileSize());
}
BENCHMARK(BM_RapidJsonReaderOverTheSameFile)->Unit(benchmark::kMillisecond);
VORREL_BENCH_RATIO(BM_LoadSceneWhilePlaying, BM_RapidJsonReaderOverTheSameFile);

}  // namespace
