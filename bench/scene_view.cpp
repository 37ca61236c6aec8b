// The scene view's cost per editor frame: the first scene plus 1,000 or 10,000 objects with
// box colliders, seen through the editor tab (their outlines drawn, a drag selection across all
// of them made and finished every third frame) against the same frames on the game tab. Whole
// frames (render lists, every pass, the editor's frame; finished on the GPU). Run under xvfb-run
// with a 1280 x 720 screen.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchRatios.h"
#include "EditorManager.h"
#include "EditorSceneWindow.h"
#include "SceneViewWindow.h"
#include "StartEditor.h"
#include "collision/BoxCollider2D.h"
#include "collision/Collider2D.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "input/InputManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "platform/TestSeams.h"
#include "runtime/Application.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"
#include "window/Window.h"

using namespace VorrelEngine;
namespace fs = std::filesystem;

namespace {

std::vector<std::shared_ptr<GameObject>> placed;

void ShutDownOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  placed.clear();
  ShutDown();
}

// The game started in a copy of the asset tree with the editor over it, its first scene loaded.
bool StartOnce() {
  static bool ready = [] {
    const char* shipped = std::getenv("VORREL_ASSETS");
    const fs::path source = shipped ? fs::path(shipped) : fs::path(__FILE__).parent_path().parent_path() / "assets";
    const fs::path folder = fs::temp_directory_path() / ("vorrel-bench-scene-view-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    fs::current_path(folder);
    if (!StartUp()) return false;
    SceneManager::GetSceneManager()->ApplyStateChange();
    if (!VorrelEditor::StartEditor()) return false;
    // Before the first editor frame, which takes it as the wheel's target.
    VorrelEditor::EditorManager::GetEditorManager()->editorCamera->zoom = 1.0f;
    return true;
  }();
  return ready;
}

// Exactly `count` objects, spread over the editor camera's view.
void PlaceObjects(int count) {
  GameObjectManager& objects = *GameObjectManager::GetGameObjectManager();
  VorrelEditor::EditorManager::GetEditorManager()->selection.clear();
  while (static_cast<int>(placed.size()) > count) {
    objects.Destroy(placed.back());
    placed.pop_back();
  }
  objects.FlushDestroyed();
  while (static_cast<int>(placed.size()) < count) {
    const int i = static_cast<int>(placed.size());
    std::shared_ptr<GameObject> object = objects.Instantiate("Crate");
    object->GetTransform()->SetPosition(Vector2(-2.8f + 5.6f * static_cast<float>(i % 97) / 97.0f,
                                                -1.5f + 3.0f * static_cast<float>(i % 89) / 89.0f));
    object->GetTransform()->SetScale(Vector2(0.2f, 0.2f));
    object->AddComponent(std::static_pointer_cast<Collider2D>(std::make_shared<BoxCollider2D>()));
    placed.push_back(object);
  }
}

// One editor frame; `phase` presses at the image's top-left corner, drags to its bottom-right
// corner and releases there, so every third frame picks across every object.
void Frame(int phase) {
  std::shared_ptr<VorrelEditor::EditorManager> editor = VorrelEditor::EditorManager::GetEditorManager();
  auto& view = static_cast<VorrelEditor::SceneViewWindow&>(*editor->GetWindow(VorrelEditor::SceneViewWindowName));
  const VorrelEditor::EditorSceneWindow& scene = view.GetEditorScene();
  const float x0 = view.layout.position.x + scene.imageOffset.x;
  const float y0 = view.layout.position.y + scene.imageOffset.y;
  const bool first = phase == 0;
  Platform::InjectCursorPosition(Window::GetWindow()->GetHandle(),
                                 static_cast<int>(first ? x0 + 4.0f : x0 + scene.imageSize.x - 4.0f),
                                 static_cast<int>(first ? y0 + 4.0f : y0 + scene.imageSize.y - 4.0f));
  Window::GetWindow()->PumpMessages();
  VorrelEditor::EditorManager::OnMouseButton(1, phase == 2 ? 3 : 2);
  InputManager::GetInputManager()->Update();
  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  graphics->Update();
  graphics->Render();
  glFinish();
}

void Run(benchmark::State& state, int tab) {
  if (!StartOnce()) {
    state.SkipWithError("no display or OpenGL context, or the editor did not start (run under xvfb-run)");
    return;
  }
  PlaceObjects(static_cast<int>(state.range(0)));
  VorrelEditor::sceneViewTab = tab;
  // Two rounds: the first frame lays the image out, the second finds it.
  for (int i = 0; i < 6; ++i) Frame(i % 3);
  int phase = 0;
  for (auto _ : state) {
    Frame(phase);
    phase = (phase + 1) % 3;
  }
  // Registered after everything the run made, so it runs first at exit while all of it stands.
  std::atexit(ShutDownOnce);
  state.counters["selected"] = static_cast<double>(VorrelEditor::EditorManager::GetEditorManager()->selection.size());
}

void BM_SceneViewEditorTab(benchmark::State& state) { Run(state, 0); }
BENCHMARK(BM_SceneViewEditorTab)->Apply([](benchmark::internal::Benchmark* b) { BenchRatios::Sizes(b, {1000, 10000}); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SceneViewGameTab(benchmark::State& state) { Run(state, 1); }
BENCHMARK(BM_SceneViewGameTab)->Apply([](benchmark::internal::Benchmark* b) { BenchRatios::Sizes(b, {1000, 10000}); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
VORREL_BENCH_RATIO(BM_SceneViewEditorTab, BM_SceneViewGameTab);

}  // namespace
