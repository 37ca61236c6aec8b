// The file explorer's frame (its ImGui window built, drawn by the editor's renderer and finished
// on the GPU) showing one folder of 5,000 sprites, whose grid is drawn whole, against the same
// frame showing an empty folder; and "Refresh Assets" over the shipped tree plus those 5,000
// JSON assets against start-up's load of the same tree (the two should be about equal). A smoke
// run uses 100 sprites. Run under xvfb-run with a 1280 x 720 screen.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <imgui.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchRatios.h"
#include "EditorManager.h"
#include "FileExplorerWindow.h"
#include "ImGuiRenderer.h"
#include "StartEditor.h"
#include "assets/AssetManager.h"
#include "assets/Folder.h"
#include "runtime/Application.h"
#include "scene/SceneManager.h"

using namespace VorrelEngine;
namespace fs = std::filesystem;

namespace {

// Measures the explorer window's frame for a full and an empty folder, and a refresh of all assets
// against the start-up load. StartExplorer prepares the tree, game and editor once, and the four
// benchmarks share that state through two runners, RunExplorerFrames and RunLoads. A runner that
// completes registers the shutdown, which closes the game before deleting the tree.
int SpriteCount() { return BenchRatios::SmokeRun() ? 100 : 5000; }

fs::path& TreeFolder() {
  static fs::path folder = fs::temp_directory_path() / ("vorrel-bench-explorer-" + std::to_string(getpid()));
  return folder;
}

// A copy of the shipped tree with Resources/Bench holding the sprites and Resources/Empty
// nothing, the game started in it and the editor over it.
std::shared_ptr<VorrelEditor::FileExplorerWindow> StartExplorer() {
  // The lambda runs once per process and its result is kept even when null, so a failed start is
  // not tried again and later calls get the same null.
  static std::shared_ptr<VorrelEditor::FileExplorerWindow> explorer = [] {
    std::shared_ptr<VorrelEditor::FileExplorerWindow> made;
    const char* shipped = std::getenv("VORREL_ASSETS");
    // Without the setting, the path goes two steps up from this source file, so
    // bench/file_explorer.cpp leads to the assets folder beside bench. A relative path resolves
    // only because the copy comes before the change of working directory.
    const fs::path source = shipped ? fs::path(shipped) : fs::path(__FILE__).parent_path().parent_path() / "assets";
    const fs::path& folder = TreeFolder();
    // The recursive copy below fails on files that already exist, so leftovers go first.
    fs::remove_all(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    fs::create_directories(folder / "Resources" / "Bench");
    fs::create_directories(folder / "Resources" / "Empty");
    // Written before StartUp, so that the sprites are already in place for the start-up load.
    for (int i = 0; i < SpriteCount(); ++i) {
      const std::string name = "BenchSprite" + std::to_string(i) + ".json";
      std::ofstream(folder / "Resources" / "Bench" / name)
          << "{\n    \"Type\": \"Sprite\",\n    \"Name\": \"" << name
          << "\",\n    \"Texture\": \"Ship.png\",\n    \"Rows\": 1,\n    \"Columns\": 1\n}";
    }
    fs::current_path(folder);
    if (!StartUp()) return made;
    SceneManager::GetSceneManager()->ApplyStateChange();
    if (!VorrelEditor::StartEditor()) return made;
    // The cast also gives null when the window is of another type, which callers take as a failed
    // start.
    made = std::dynamic_pointer_cast<VorrelEditor::FileExplorerWindow>(
        VorrelEditor::EditorManager::GetEditorManager()->GetWindow("File Explorer Window"));
    return made;
  }();
  return explorer;
}

std::shared_ptr<Folder> SubFolder(const std::string& name) {
  auto& folders = AssetManager::GetAssetManager()->GetFolders();
  const auto top = folders.find("/Resources");
  if (top == folders.end()) return nullptr;
  // Only direct children are searched, and the names carry their leading slash, as in "/Bench".
  for (const auto& sub : top->second->subFolders) {
    if (sub->name == name) return sub;
  }
  return nullptr;
}

void ShutDownOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  ShutDown();
  std::error_code ec;
  // The process leaves the tree before deleting it. The error codes keep both calls from throwing
  // out of an exit handler, which would terminate the program.
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(TreeFolder(), ec);
}

// Exit handlers and static destructors run in reverse order of registration, so a call at the end
// of a benchmark puts the shutdown ahead of the destructors of statics built before it,
// TreeFolder's path among them. Later registrations add nothing, since done lets one run through.
void ShutDownAtExit() { std::atexit(ShutDownOnce); }

void ExplorerFrame(VorrelEditor::FileExplorerWindow& explorer) {
  std::shared_ptr<VorrelEditor::EditorManager> editor = VorrelEditor::EditorManager::GetEditorManager();
  ImGui::SetCurrentContext(editor->GetContext());
  ImGuiIO& io = ImGui::GetIO();
  // Both values are set before NewFrame, which reads them; the fixed step keeps frames alike
  // however long the last one took.
  io.DisplaySize = ImVec2(1280.0f, 720.0f);
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  explorer.Draw();
  ImGui::Render();
  editor->GetRenderer().RenderDrawData(ImGui::GetDrawData());
  glFinish();
}

void RunExplorerFrames(benchmark::State& state, const char* folderName, std::size_t expected) {
  std::shared_ptr<VorrelEditor::FileExplorerWindow> explorer = StartExplorer();
  if (!explorer) {
    state.SkipWithError("no display or OpenGL context, or the editor did not start (run under xvfb-run)");
    return;
  }
  std::shared_ptr<Folder> folder = SubFolder(folderName);
  // A partly loaded folder would make the full case look cheap, so the count must match exactly:
  // 5,000, or 100 in a smoke run, and 0 for the empty folder.
  if (!folder || folder->assets.size() != expected) {
    state.SkipWithError("the folder does not hold the expected assets");
    return;
  }
  explorer->ShowFolder(folder);
  // One frame outside the timing takes the first-use costs of the newly shown folder.
  ExplorerFrame(*explorer);
  for (auto _ : state) ExplorerFrame(*explorer);
  explorer->ShowFolder(nullptr);
  ShutDownAtExit();
  state.counters["assets"] = static_cast<double>(expected);
}

void BM_ExplorerFrameFullFolder(benchmark::State& state) {
  RunExplorerFrames(state, "/Bench", static_cast<std::size_t>(SpriteCount()));
}
BENCHMARK(BM_ExplorerFrameFullFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExplorerFrameEmptyFolder(benchmark::State& state) { RunExplorerFrames(state, "/Empty", 0); }
BENCHMARK(BM_ExplorerFrameEmptyFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
VORREL_BENCH_RATIO(BM_ExplorerFrameFullFolder, BM_ExplorerFrameEmptyFolder);

void RunLoads(benchmark::State& state, bool refresh) {
  if (!StartExplorer()) {
    state.SkipWithError("no display or OpenGL context, or the editor did not start (run under xvfb-run)");
    return;
  }
  std::shared_ptr<AssetManager> assets = AssetManager::GetAssetManager();
  for (auto _ : state) {
    if (refresh) {
      assets->LoadAllAssets();
    } else {
      assets->Initialise();
    }
    // OpenGL work queued by the load is finished here, so it counts in the same iteration.
    glFinish();
  }
  // At least this many, not exactly, since the shipped tree can hold sprites of its own.
  if (assets->GetSprites().size() < static_cast<std::size_t>(SpriteCount())) state.SkipWithError("sprites missing");
  ShutDownAtExit();
}

void BM_RefreshAssets(benchmark::State& state) { RunLoads(state, true); }
BENCHMARK(BM_RefreshAssets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpAssetLoad(benchmark::State& state) { RunLoads(state, false); }
BENCHMARK(BM_StartUpAssetLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
VORREL_BENCH_RATIO(BM_RefreshAssets, BM_StartUpAssetLoad);

}  // namespace
