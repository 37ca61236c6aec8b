// The editor's cost per frame: whole frames (render lists, every pass, then the composite or the
// editor's frame; finished on the GPU) of the first scene plus 1,000 sprites, without the editor
// and then with it started (its five docked windows open, all still drawing nothing), and the
// editor's ImGui renderer against Dear ImGui's own OpenGL 3 renderer on the same draw data. Each
// editor's figure is printed as a ratio to its peer. Run under xvfb-run with a 1280 x 720 screen.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchRatios.h"
#include "EditorManager.h"
#include "ImGuiRenderer.h"
#include "StartEditor.h"
#include "assets/AssetManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Texture.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "runtime/Application.h"
#include "scene/SceneManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;
namespace fs = std::filesystem;

namespace {

constexpr int SpriteCount = 1000;

// The game started in a copy of the asset tree, its first scene loaded, 1,000 sprites added.
bool StartGame() {
  static bool ready = [] {
    const char* shipped = std::getenv("VORREL_ASSETS");
    const fs::path source = shipped ? fs::path(shipped) : fs::path(__FILE__).parent_path().parent_path() / "assets";
    const fs::path folder = fs::temp_directory_path() / ("vorrel-bench-editor-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    fs::current_path(folder);
    if (!StartUp()) return false;
    SceneManager::GetSceneManager()->ApplyStateChange();
    std::vector<unsigned char> pixels(64 * 64 * 4, 200);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::CreateFromPixels(pixels.data(), 64, 64);
    const std::shared_ptr<Shader> shader = AssetManager::GetAssetManager()->GetShader("Sprite2D.shader");
    GameObjectManager& objects = *GameObjectManager::GetGameObjectManager();
    for (int i = 0; i < SpriteCount; ++i) {
      std::shared_ptr<GameObject> object = objects.Instantiate("Sprite");
      object->GetTransform()->SetPosition(Vector2(-3.0f + 6.0f * static_cast<float>(i % 97) / 97.0f,
                                                  -1.7f + 3.4f * static_cast<float>(i % 89) / 89.0f));
      auto renderer = std::make_shared<SpriteRenderer>();
      renderer->sprite = sprite;
      renderer->shader = shader;
      renderer->dimensions = Vector2(0.25f, 0.25f);
      renderer->sortingOrder = i % 100;
      object->AddComponent(std::static_pointer_cast<Component>(renderer));
    }
    return true;
  }();
  return ready;
}

void ShutDownOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  ShutDown();
}

// Called as each benchmark ends: the latest registration runs first at exit, so the program
// shuts down as the game does while every service made so far still stands.
void ShutDownAtExit() { std::atexit(ShutDownOnce); }

bool StartEditorOnce() {
  static const bool started = VorrelEditor::StartEditor();
  return started;
}

void Frame() {
  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  graphics->Update();
  graphics->Render();
}

void BM_FrameWithoutEditor(benchmark::State& state) {
  if (!StartGame()) {
    state.SkipWithError("no display or OpenGL context (run under xvfb-run)");
    return;
  }
  Frame();
  glFinish();
  for (auto _ : state) {
    Frame();
    glFinish();
  }
  ShutDownAtExit();
}
BENCHMARK(BM_FrameWithoutEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameWithEditor(benchmark::State& state) {
  if (!StartGame()) {
    state.SkipWithError("no display or OpenGL context (run under xvfb-run)");
    return;
  }
  if (!StartEditorOnce()) {
    state.SkipWithError("the editor did not start");
    return;
  }
  Frame();
  glFinish();
  for (auto _ : state) {
    Frame();
    glFinish();
  }
  ShutDownAtExit();
}
BENCHMARK(BM_FrameWithEditor)->Unit(benchmark::kMillisecond)->UseRealTime();
VORREL_BENCH_RATIO(BM_FrameWithEditor, BM_FrameWithoutEditor);

// A busy ImGui frame of the editor's own context: the demo window and the metrics window.
ImDrawData* MakeBusyDrawData() {
  ImGui::SetCurrentContext(VorrelEditor::EditorManager::GetEditorManager()->GetContext());
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(1280.0f, 720.0f);
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  ImGui::SetNextWindowSize(ImVec2(600.0f, 680.0f));
  ImGui::ShowDemoWindow();
  ImGui::ShowMetricsWindow();
  ImGui::Render();
  return ImGui::GetDrawData();
}

// Made once, so both renderers draw the same lists.
ImDrawData* BusyDrawData() {
  static ImDrawData* data = MakeBusyDrawData();
  return data;
}

void BM_EditorRenderer(benchmark::State& state) {
  if (!StartGame() || !StartEditorOnce()) {
    state.SkipWithError("the editor did not start");
    return;
  }
  ImDrawData* data = BusyDrawData();
  VorrelEditor::ImGuiRenderer& renderer = VorrelEditor::EditorManager::GetEditorManager()->GetRenderer();
  for (auto _ : state) {
    renderer.RenderDrawData(data);
    glFinish();
  }
  ShutDownAtExit();
  state.counters["vertices"] = data->TotalVtxCount;
}
BENCHMARK(BM_EditorRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImGuiOpenGL3Renderer(benchmark::State& state) {
  if (!StartGame() || !StartEditorOnce()) {
    state.SkipWithError("the editor did not start");
    return;
  }
  ImDrawData* data = BusyDrawData();
  ImGuiIO& io = ImGui::GetIO();
  const ImTextureID editorAtlas = io.Fonts->TexID;
  if (!ImGui_ImplOpenGL3_Init("#version 330")) {
    state.SkipWithError("Dear ImGui's OpenGL 3 renderer did not start");
    return;
  }
  // Its shader and font texture; the draw data still names the editor's atlas, as the same.
  ImGui_ImplOpenGL3_NewFrame();
  for (auto _ : state) {
    ImGui_ImplOpenGL3_RenderDrawData(data);
    glFinish();
  }
  ImGui_ImplOpenGL3_Shutdown();
  io.Fonts->SetTexID(editorAtlas);
  ShutDownAtExit();
  state.counters["vertices"] = data->TotalVtxCount;
}
BENCHMARK(BM_ImGuiOpenGL3Renderer)->Unit(benchmark::kMillisecond)->UseRealTime();
VORREL_BENCH_RATIO(BM_EditorRenderer, BM_ImGuiOpenGL3Renderer);

}  // namespace
