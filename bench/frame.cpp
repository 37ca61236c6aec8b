// Whole frames (render-list update, every pass, the composite; finished on the GPU) of 1,000,
// 5,000 and 20,000 sprites from 10 sheets through one camera, and the render-list update that
// re-sorts them after their sorting orders changed, per sprite. Needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <GL/glew.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetManager.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Renderable.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Texture.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "platform/GLContext.h"
#include "platform/Window.h"
#include "runtime/ServiceHolders.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int SheetCount = 10;

// One window, context and asset load for the whole run; each benchmark builds its own sprites.
// The window and context stay held to the end, so leak checks of a run see them reachable.
bool SetUpGraphics() {
  static Platform::WindowHandle window;
  static auto context = decltype(Platform::CreateGLContext(window)){};
  static bool ready = [] {
    window = Platform::CreateWindow("Kethra", Width, Height);
    if (!window) return false;
    context = Platform::CreateGLContext(window);
    if (!context || !Platform::InitialiseGLFunctions()) return false;
    Texture::SetFlipImagesOnLoad(true);
    PixelsPerUnit = 256.0f;
    LayerTagManager::GetLayerTagManager()->Initialise();
    const char* assetsSetting = std::getenv("VORREL_ASSETS");
    const std::filesystem::path assets = assetsSetting != nullptr
                                             ? std::filesystem::path(assetsSetting)
                                             : std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(assets);
    AssetManager::GetAssetManager()->Initialise();
    std::filesystem::current_path(before);
    std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
    graphics->OnResize(Width, Height);
    graphics->Initialise();
    return true;
  }();
  return ready;
}

std::vector<std::shared_ptr<Sprite>> Sheets() {
  std::vector<std::shared_ptr<Sprite>> sheets;
  std::vector<unsigned char> pixels(64 * 64 * 4);
  for (int sheet = 0; sheet < SheetCount; ++sheet) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = static_cast<unsigned char>(40 + sheet * 20);
      pixels[i + 1] = static_cast<unsigned char>(i % 251);
      pixels[i + 2] = static_cast<unsigned char>(255 - sheet * 20);
      pixels[i + 3] = 255;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::CreateFromPixels(pixels.data(), 64, 64);
    sprite->SetRowsColumns(2, 2, true);
    sheets.push_back(sprite);
  }
  return sheets;
}

// A camera and `count` sprites spread over its view, from the sheets in turn.
struct Scene {
  explicit Scene(int count) {
    GameObjectManager& objects = *GameObjectManager::GetGameObjectManager();
    objects.DestroyAllExcept(0);
    std::shared_ptr<GameObject> eye = objects.Instantiate("Camera");
    eye->AddComponent(std::static_pointer_cast<Component>(std::make_shared<Camera>()));
    const std::vector<std::shared_ptr<Sprite>> sheets = Sheets();
    const std::shared_ptr<Shader> shader = AssetManager::GetAssetManager()->GetShader("Sprite2D.shader");
    for (int i = 0; i < count; ++i) {
      std::shared_ptr<GameObject> object = objects.Instantiate("Sprite");
      object->GetTransform()->SetPosition(Vector2(-3.0f + 6.0f * static_cast<float>(i % 97) / 97.0f,
                                                  -1.7f + 3.4f * static_cast<float>(i % 89) / 89.0f));
      object->GetTransform()->SetRotation(static_cast<float>(i % 360));
      auto renderer = std::make_shared<SpriteRenderer>();
      renderer->sprite = sheets[i % SheetCount];
      renderer->index = static_cast<std::uint32_t>(i % 4);
      renderer->shader = shader;
      renderer->dimensions = Vector2(0.25f, 0.25f);
      renderer->sortingOrder = (i * 7919) % 1000;
      object->AddComponent(std::static_pointer_cast<Component>(renderer));
      renderers.push_back(renderer);
    }
    GraphicsManager::GetGraphicsManager()->Update();
  }
  ~Scene() { GameObjectManager::GetGameObjectManager()->DestroyAllExcept(0); }

  std::vector<std::shared_ptr<SpriteRenderer>> renderers;
};

void Sizes(benchmark::internal::Benchmark* bench) { BenchRatios::Sizes(bench, {1000, 5000, 20000}); }

void BM_WholeFrame(benchmark::State& state) {
  if (!SetUpGraphics()) {
    state.SkipWithError("no display or OpenGL context (run under xvfb-run)");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  Scene scene(count);
  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  graphics->Update();
  graphics->Render();
  glFinish();
  for (auto _ : state) {
    graphics->Update();
    graphics->Render();
    glFinish();
  }
  state.counters["sprites"] = count;
  state.counters["per_sprite"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Wall time: the software rasteriser draws on threads of its own.
BENCHMARK(BM_WholeFrame)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderListUpdate(benchmark::State& state) {
  if (!SetUpGraphics()) {
    state.SkipWithError("no display or OpenGL context (run under xvfb-run)");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  Scene scene(count);
  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // New orders for everything, as after a frame in which every sprite's order changed.
    ++round;
    for (std::size_t i = 0; i < scene.renderers.size(); ++i) {
      scene.renderers[i]->sortingOrder = static_cast<std::int32_t>((i * 7919 + round * 104729) % 1000);
    }
    RenderablesDirty = true;
    state.ResumeTiming();
    graphics->Update();
  }
  state.counters["per_sprite"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderListUpdate)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
// The whole frame against its render-list update alone, at the same sprite count.
VORREL_BENCH_RATIO(BM_WholeFrame, BM_RenderListUpdate);

}  // namespace
