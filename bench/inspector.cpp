// The inspector's cost per frame on emitters (32 fields): one emitter's panel drawn with 1, 10
// and 100 emitters selected (a fresh field list for the drawn one and one for every other
// selected emitter, each changed field copied), against drawing the same 32 widgets once, bound
// straight to one emitter's fields without models. Dear ImGui only: no window, no GL.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>
#include <vector>

#include "BenchRatios.h"
#include "EditorManager.h"
#include "EditorRegistration.h"
#include "graphics/particles/Emitter.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/MetaObject.h"

using namespace VorrelEngine;
using MetaObject::FieldWidget;

namespace {

// A context of the benchmark's own, current for the whole run.
ImGuiContext* Context() {
  static ImGuiContext* context = [] {
    ImGuiContext* made = ImGui::CreateContext();
    ImGui::SetCurrentContext(made);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280.0f, 720.0f);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    VorrelEditor::RegisterWithEngine();
    return made;
  }();
  return context;
}

template <typename Draw>
void Frame(Draw draw) {
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(1280.0f, 720.0f));
  ImGui::Begin("Inspector");
  draw();
  ImGui::End();
  ImGui::Render();
}

// `count` objects with an emitter each, all selected; the first is the one drawn.
std::vector<std::shared_ptr<Emitter>> SelectEmitters(int count) {
  auto objects = GameObjectManager::GetGameObjectManager();
  auto editor = VorrelEditor::EditorManager::GetEditorManager();
  editor->selection.clear();
  std::vector<std::shared_ptr<Emitter>> emitters;
  for (int i = 0; i < count; ++i) {
    auto object = objects->Instantiate("Sparks");
    emitters.push_back(std::dynamic_pointer_cast<Emitter>(object->AddComponent("Emitter")));
    editor->selection.push_back(object);
  }
  return emitters;
}

void Release(const std::vector<std::shared_ptr<Emitter>>& emitters) {
  auto objects = GameObjectManager::GetGameObjectManager();
  VorrelEditor::EditorManager::GetEditorManager()->selection.clear();
  for (const auto& emitter : emitters) objects->Destroy(emitter->GetGameObject());
  objects->FlushDestroyed();
}

void BM_EmitterPanel(benchmark::State& state) {
  Context();
  const auto emitters = SelectEmitters(static_cast<int>(state.range(0)));
  for (auto _ : state) Frame([&] { emitters.front()->DrawInspector(); });
  Release(emitters);
}
BENCHMARK(BM_EmitterPanel)->Apply([](auto* bench) { BenchRatios::Sizes(bench, {1, 10, 100}); })
    ->Unit(benchmark::kMillisecond);

template <typename T>
void Widget(const char* label, T& value) {
  FieldWidget<T>::draw(label, value);
}

// The same widgets in the same order, without models, copies or the panel's frame.
void BM_EmitterWidgets(benchmark::State& state) {
  Context();
  const auto emitters = SelectEmitters(1);
  Emitter& e = *emitters.front();
  for (auto _ : state) {
    Frame([&] {
      Widget("Blend Mode", e.blendMode);
      Widget("Preview", e.preview);
      Widget("Controlled Emission", e.playOnce);
      Widget("Random Strength", e.randomBetweenTwoStrength);
      Widget("Min. Strength", e.baseStrength);
      Widget("Max. Strength", e.maxStrength);
      Widget("Direction", e.direction);
      Widget("Spray Angle", e.sprayAngle);
      Widget("Particle Rotation", e.particleRotation);
      Widget("Emitter Duration", e.duration);
      Widget("Emission Rate", e.emissionRate);
      Widget("Using Unscaled Delta Time", e.usingUnscaledDeltaTime);
      Widget("Particle Position", e.particlePosition);
      Widget("Random Lifetime", e.randomLifetime);
      Widget("Particle Lifetime", e.lifetime);
      Widget("Random Acceleration", e.randomBetweenTwoAcceleration);
      Widget("Particle Acceleration", e.acceleration);
      Widget("Random Speed", e.randomBetweenTwoSpeed);
      Widget("Particle Speed", e.speed);
      Widget("Random Scale", e.randomBetweenTwoScales);
      Widget("Particle Scale", e.particleScale);
      Widget("Colour Option", e.colourOption);
      Widget("Gradient Colour Begin", e.baseStartColour);
      Widget("Gradient Colour End", e.alternateStartColour);
      Widget("Alpha Blend", e.alphaBlend);
      Widget("End Colour", e.endColour);
      Widget("Spawn from Center", e.spawnFromCenter);
      Widget("Emitter Type", e.emitterType);
      Widget("Circle Radius/Box Size/Line Size", e.boxSize);
      Widget("Random Between Two Texture", e.randomBetweenTwoTexture);
      Widget("Texture", e.texture1);
      Widget("Sorting Order", e.sortingOrder);
    });
  }
  Release(emitters);
}
BENCHMARK(BM_EmitterWidgets)->Apply([](auto* bench) { BenchRatios::Sizes(bench, {1, 10, 100}); })
    ->Unit(benchmark::kMillisecond);

VORREL_BENCH_RATIO(BM_EmitterPanel, BM_EmitterWidgets);

}  // namespace
