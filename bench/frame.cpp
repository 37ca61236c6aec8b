// Whole frames (render-list update, every pass, the composite; finished on the GPU) of 1,000,
// 5,000 and 20,000 sprites from 10 sheets through one camera, and the render-list update that
// re-sorts them after their sorting orders changed, per sprite. Beside them the workload of the
// LÖVE peer in bench/peers/love-sprites: at 800 x 600, sprites of 32 pixels from one 64 x 64
// sheet, moved and turned every frame and presented every frame, with the peer's own figure
// measured in the same run when `love` is installed. Needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include "BenchRatios.h"
#include "GLCallCounter.h"

#include <GL/glew.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
constexpr int PeerWidth = 800;
constexpr int PeerHeight = 600;

// One context and asset load for the whole run, and one window of each size the benchmarks
// draw at; each benchmark builds its own sprites. The windows and the context stay held to the
// end, so leak checks of a run see them reachable.
Platform::WindowHandle UseWindow(int width, int height) {
  // Never destroyed, so the windows stay reachable to the end.
  static auto* windows = new std::map<std::pair<int, int>, Platform::WindowHandle>();
  static Platform::GLContextHandle context = nullptr;
  static bool failed = false;
  if (failed) return nullptr;
  Platform::WindowHandle& window = (*windows)[{width, height}];
  if (!window) window = Platform::CreateWindow("Kethra", width, height);
  if (!window) {
    failed = true;
    return nullptr;
  }
  if (!context) {
    context = Platform::CreateGLContext(window);
    if (!context || !Platform::InitialiseGLFunctions()) {
      failed = true;
      return nullptr;
    }
    GLCallCounter::Install();
    // Every frame is presented as soon as it is drawn, as the peer's are.
    Platform::SetSwapInterval(0);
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
    graphics->OnResize(width, height);
    graphics->Initialise();
  } else if (!Platform::MakeGLContextCurrent(window, context)) {
    failed = true;
    return nullptr;
  }
  GraphicsManager::GetGraphicsManager()->OnResize(width, height);
  return window;
}

bool SetUpGraphics() { return UseWindow(Width, Height) != nullptr; }

// The frame's OpenGL calls since `before`, per frame and sprite (the passes and the composite
// included).
double GLCallsPerSprite(std::uint64_t before, const benchmark::State& state, int count) {
  const double frames = static_cast<double>(state.iterations());
  return frames > 0 ? static_cast<double>(GLCallCounter::Calls() - before) / (frames * count) : 0.0;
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
  const std::uint64_t callsBefore = GLCallCounter::Calls();
  for (auto _ : state) {
    graphics->Update();
    graphics->Render();
    glFinish();
  }
  state.counters["sprites"] = count;
  state.counters["gl_calls_per_sprite"] = GLCallsPerSprite(callsBefore, state, count);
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


// The peer's sheet: 64 x 64, red in every other 8-pixel column, green in every other row, half
// blue, cut into four cells of 32 pixels.
std::shared_ptr<Sprite> PeerSheet() {
  std::vector<unsigned char> pixels(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      unsigned char* pixel = &pixels[static_cast<std::size_t>(y * 64 + x) * 4];
      pixel[0] = x % 16 < 8 ? 255 : 0;
      pixel[1] = y % 16 < 8 ? 255 : 0;
      pixel[2] = 128;
      pixel[3] = 255;
    }
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::CreateFromPixels(pixels.data(), 64, 64);
  sprite->SetRowsColumns(2, 2, true);
  return sprite;
}

// The peer's scene in world units: the view is 6.25 units across, so at 800 pixels a unit is
// 128 pixels and a 32-pixel sprite is a quarter unit.
struct PeerScene {
  static constexpr float UnitPixels = PeerWidth / 6.25f;

  explicit PeerScene(int count) {
    GameObjectManager& objects = *GameObjectManager::GetGameObjectManager();
    objects.DestroyAllExcept(0);
    std::shared_ptr<GameObject> eye = objects.Instantiate("Camera");
    eye->AddComponent(std::static_pointer_cast<Component>(std::make_shared<Camera>()));
    const std::shared_ptr<Sprite> sheet = PeerSheet();
    const std::shared_ptr<Shader> shader = AssetManager::GetAssetManager()->GetShader("Sprite2D.shader");
    std::srand(1);
    const auto random = [] { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); };
    for (int i = 0; i < count; ++i) {
      std::shared_ptr<GameObject> object = objects.Instantiate("Sprite");
      auto renderer = std::make_shared<SpriteRenderer>();
      renderer->sprite = sheet;
      renderer->index = static_cast<std::uint32_t>(i % 4);
      renderer->shader = shader;
      renderer->dimensions = Vector2(32.0f / UnitPixels, 32.0f / UnitPixels);
      object->AddComponent(std::static_pointer_cast<Component>(renderer));
      sprites.push_back({object->GetTransform(), random() * PeerWidth, random() * PeerHeight, random() * 6.28f,
                         random() - 0.5f});
    }
    Step();
  }
  ~PeerScene() { GameObjectManager::GetGameObjectManager()->DestroyAllExcept(0); }

  // The peer's update: every sprite moves by its own speed along x, wrapping, and turns.
  void Step() {
    for (Moving& sprite : sprites) {
      sprite.x = std::fmod(sprite.x + sprite.speed + PeerWidth, static_cast<float>(PeerWidth));
      sprite.turn += 0.01f;
      sprite.transform->SetPosition(Vector2((sprite.x - PeerWidth / 2.0f) / UnitPixels,
                                            (PeerHeight / 2.0f - sprite.y) / UnitPixels));
      sprite.transform->SetRotation(-sprite.turn * 57.29578f);
    }
  }

  struct Moving {
    std::shared_ptr<Transform> transform;
    float x, y, turn, speed;
  };
  std::vector<Moving> sprites;
};

void BM_PeerWorkload(benchmark::State& state) {
  const Platform::WindowHandle window = UseWindow(PeerWidth, PeerHeight);
  if (!window) {
    state.SkipWithError("no display or OpenGL context (run under xvfb-run)");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  PeerScene scene(count);
  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  graphics->Update();
  graphics->Render();
  Platform::SwapWindowBuffers(window);
  glFinish();
  const std::uint64_t callsBefore = GLCallCounter::Calls();
  for (auto _ : state) {
    scene.Step();
    graphics->Update();
    graphics->Render();
    Platform::SwapWindowBuffers(window);
  }
  glFinish();
  state.counters["sprites"] = count;
  state.counters["gl_calls_per_sprite"] = GLCallsPerSprite(callsBefore, state, count);
}

// The peer's own milliseconds per frame, as it reports them, for the same workload; skipped in
// smoke runs and where `love` is not installed.
void BM_PeerLove(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path peer = std::filesystem::path(VORREL_BENCH_SOURCE_DIR) / "peers" / "love-sprites";
  double milliseconds = 0.0;
  if (BenchRatios::SmokeRun() || std::system("command -v love >/dev/null 2>&1") != 0) {
    state.SkipWithError("the LÖVE peer is not run (smoke run, or love is not installed)");
  } else {
    const int frames = count >= 20000 ? 100 : 200;
    const std::string command = "NSPRITES=" + std::to_string(count) + " NFRAMES=" + std::to_string(frames) +
                                " love '" + peer.string() + "' 2>/dev/null";
    if (FILE* output = popen(command.c_str(), "r")) {
      char line[256];
      while (std::fgets(line, sizeof(line), output) != nullptr) {
        int n = 0, f = 0;
        double ms = 0.0;
        if (std::sscanf(line, "N=%d frames=%d ms/frame=%lf", &n, &f, &ms) == 3) milliseconds = ms;
      }
      pclose(output);
    }
    if (milliseconds <= 0.0) state.SkipWithError("the LÖVE peer reported no frame time");
  }
  for (auto _ : state) state.SetIterationTime(milliseconds / 1000.0);
  state.counters["sprites"] = count;
}

// Each size runs the peer and this engine straight after it, so that on a busy machine both meet
// much the same load.
const bool peerBenchmarks = [] {
  const std::vector<std::int64_t> sizes =
      BenchRatios::SmokeRun() ? std::vector<std::int64_t>{1000} : std::vector<std::int64_t>{1000, 5000, 20000};
  for (const std::int64_t size : sizes) {
    benchmark::RegisterBenchmark("BM_PeerLove", BM_PeerLove)
        ->Arg(size)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_PeerWorkload", BM_PeerWorkload)
        ->Arg(size)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();
// This engine's frame of the peer's workload against the peer's, at the same sprite count.
VORREL_BENCH_RATIO(BM_PeerWorkload, BM_PeerLove);

}  // namespace
