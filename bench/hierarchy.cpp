// The hierarchy window's cost: editor frames (finished on the GPU) with 1,000 and 10,000
// objects (roots of 9 children each, every root drawn open), with the hierarchy open and with it
// closed; and a Shift range selection over every object against appending the same pointers.
// Each figure is printed as a ratio to its peer. Run under xvfb-run with a 1920 x 1080 screen.
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchRatios.h"
#include "EditorManager.h"
#include "EditorWindow.h"
#include "HierachyWindow.h"
#include "HierarchyRows.h"
#include "StartEditor.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "runtime/Application.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;
using VorrelEditor::EditorManager;
namespace fs = std::filesystem;

namespace {

constexpr int ChildrenPerRoot = 9;

// The game and the editor started in a copy of the asset tree without its scenes, so the empty
// built-in scene stays and no game script adds or removes objects while the figures are taken.
bool StartEditorOnce() {
  static bool ready = [] {
    const char* shipped = std::getenv("VORREL_ASSETS");
    const fs::path source = shipped ? fs::path(shipped) : fs::path(__FILE__).parent_path().parent_path() / "assets";
    const fs::path folder = fs::temp_directory_path() / ("vorrel-bench-hierarchy-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    fs::remove_all(folder / "Resources" / "Scene");
    fs::current_path(folder);
    if (!StartUp()) return false;
    SceneManager::GetSceneManager()->ApplyStateChange();
    return VorrelEditor::StartEditor();
  }();
  return ready;
}

void ShutDownOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  ShutDown();
}

void ShutDownAtExit() { std::atexit(ShutDownOnce); }

// The editor's own frame: its ImGui frame, every window, and its draw lists drawn.
void Frame() {
  EditorManager::GetEditorManager()->Render();
  glFinish();
}

// Replaces the last tree with `count` objects: roots of 9 children each.
std::vector<std::shared_ptr<GameObject>>& Tree(int count) {
  static std::vector<std::shared_ptr<GameObject>> tree;
  static int made = 0;
  if (made == count) return tree;
  GameObjectManager& objects = *GameObjectManager::GetGameObjectManager();
  for (const auto& object : tree) objects.Destroy(object);
  objects.FlushDestroyed();
  tree.clear();
  for (int i = 0; i < count / (ChildrenPerRoot + 1); ++i) {
    std::shared_ptr<GameObject> root = objects.Instantiate("Root");
    tree.push_back(root);
    for (int c = 0; c < ChildrenPerRoot; ++c) {
      std::shared_ptr<GameObject> child = objects.Instantiate("Child");
      child->GetTransform()->SetParent(root->GetTransform(), true);
      tree.push_back(child);
    }
  }
  made = count;
  return tree;
}

// The tree made and every root drawn open: a selected child opens its parent, which then stays
// open once the selection is gone.
void OpenTree(int count, bool hierarchyOpen) {
  std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
  editor->OpenWindow("Hierachy Window");
  const auto& tree = Tree(count);
  editor->selection.clear();
  for (std::size_t i = 1; i < tree.size(); i += ChildrenPerRoot + 1) editor->selection.push_back(tree[i]);
  Frame();
  editor->selection.clear();
  Frame();
  if (!hierarchyOpen) editor->CloseWindow("Hierachy Window");
  Frame();
}

void EditorFrames(benchmark::State& state, bool hierarchyOpen) {
  if (!StartEditorOnce()) {
    state.SkipWithError("no display, OpenGL context or editor (run under xvfb-run)");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  OpenTree(count, hierarchyOpen);
  const auto hierarchy = std::dynamic_pointer_cast<VorrelEditor::HierachyWindow>(
      EditorManager::GetEditorManager()->GetWindow("Hierachy Window"));
  for (auto _ : state) Frame();
  state.counters["rows"] = hierarchyOpen ? static_cast<double>(hierarchy->GetShownObjects().size()) : 0.0;
  ShutDownAtExit();
}

void Sizes(benchmark::internal::Benchmark* bench) { BenchRatios::Sizes(bench, {1000, 10000}); }

void BM_EditorFrameHierarchyOpen(benchmark::State& state) { EditorFrames(state, true); }
BENCHMARK(BM_EditorFrameHierarchyOpen)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorFrameHierarchyClosed(benchmark::State& state) { EditorFrames(state, false); }
BENCHMARK(BM_EditorFrameHierarchyClosed)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
VORREL_BENCH_RATIO(BM_EditorFrameHierarchyOpen, BM_EditorFrameHierarchyClosed);

// The objects a Shift range walks, all shown, without a display.
const std::vector<std::shared_ptr<GameObject>>& RangeObjects(std::size_t count) {
  static std::vector<std::shared_ptr<GameObject>> objects;
  while (objects.size() < count) objects.push_back(std::make_shared<GameObject>("Object"));
  return objects;
}

void BM_ShiftRangeSelection(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<std::shared_ptr<GameObject>> objects(RangeObjects(count).begin(), RangeObjects(count).begin() + count);
  std::vector<std::shared_ptr<GameObject>> selection;
  for (auto _ : state) {
    selection.clear();
    VorrelEditor::AppendRange(selection, objects, 0, static_cast<int>(count) - 1);
    benchmark::DoNotOptimize(selection.data());
  }
}
BENCHMARK(BM_ShiftRangeSelection)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_AppendPointers(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<std::shared_ptr<GameObject>> objects(RangeObjects(count).begin(), RangeObjects(count).begin() + count);
  std::vector<std::shared_ptr<GameObject>> selection;
  for (auto _ : state) {
    selection.clear();
    for (const auto& object : objects) selection.push_back(object);
    benchmark::DoNotOptimize(selection.data());
  }
}
BENCHMARK(BM_AppendPointers)->Apply(Sizes)->Unit(benchmark::kMillisecond);
VORREL_BENCH_RATIO(BM_ShiftRangeSelection, BM_AppendPointers);

}  // namespace
