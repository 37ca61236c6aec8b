// Scanning and loading a tree of 5,000 small JSON assets (three passes, each opening every file),
// against only reading the same files' bytes.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "assets/Asset.h"
#include "assets/AssetKindHelpers.h"
#include "assets/AssetManager.h"
#include "utilities/JsonTokenHandler.h"

using namespace VorrelEngine;

namespace {

// Times a full AssetManager load of a generated tree against a bare walk that opens and reads the
// same files, and relates the two as a ratio. Both benchmarks take their folder from Tree(), which
// writes the files on first use, so they share one tree. The load runs with the tree as its
// working directory and fills a map local to the benchmark, whose size is checked at the end.
constexpr int FolderCount = 50;
constexpr int AssetsPerFolder = 100;

class BenchAsset : public Asset {
public:
  // A key not matched here returns false and leaves the stream alone; a matched one returns
  // whatever the Json helper reports.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override {
    if (handler.IsKey("Name")) {
      return Json::ReadAsString(reader, stream, handler, name);
    }
    if (handler.IsKey("Rows")) {
      return Json::ReadAsInt(reader, stream, handler, rows);
    }
    if (handler.IsKey("Columns")) {
      return Json::ReadAsInt(reader, stream, handler, columns);
    }
    return false;
  }
  int rows = 0;
  int columns = 0;
};

// Resources/Folder<i>/Asset<j>.json, made once per run and removed at exit.
class AssetTree {
public:
  AssetTree()
      : root_(std::filesystem::temp_directory_path() / ("vorrel-bench-assets-" + std::to_string(getpid()))) {
    for (int f = 0; f < FolderCount; ++f) {
      const auto folder = root_ / "Resources" / ("Folder" + std::to_string(f));
      std::filesystem::create_directories(folder);
      for (int a = 0; a < AssetsPerFolder; ++a) {
        // The number runs on across folders, so no name repeats: folder 3, asset 7 gives Asset307,
        // and the last is Asset4999.
        const std::string name = "Asset" + std::to_string(f * AssetsPerFolder + a);
        std::ofstream(folder / (name + ".json"))
            << "{\n    \"Type\": \"BenchAsset\",\n    \"Name\": \"" << name
            << "\",\n    \"Rows\": 2,\n    \"Columns\": 3\n}";
      }
    }
  }
  ~AssetTree() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& Root() const { return root_; }

private:
  std::filesystem::path root_;
};

const AssetTree& Tree() {
  static AssetTree tree;
  return tree;
}

void BM_ScanAndLoadJsonAssets(benchmark::State& state) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(Tree().Root());
  // Declared before the manager because the registered lambda captures it by reference: locals die
  // in reverse order, so the map outlives the manager.
  AssetMap<BenchAsset> loaded;
  AssetManager manager;
  manager.GetKindRegistry() = AssetKindRegistry();
  manager.GetKindRegistry().RegisterJsonKind(
      "BenchAsset", AssetKinds::JsonKind<BenchAsset>(
                        0, "BenchAsset", [&loaded](AssetManager&) -> AssetMap<BenchAsset>& { return loaded; },
                        [] { return std::make_shared<BenchAsset>(); }));
  manager.Initialise();
  for (auto _ : state) {
    // Without this, assets from the previous round would still be counted, and the check below
    // could pass on a load that found nothing.
    loaded.clear();
    manager.LoadAllAssets();
    benchmark::DoNotOptimize(loaded.size());
  }
  if (loaded.size() != static_cast<std::size_t>(FolderCount * AssetsPerFolder)) {
    state.SkipWithError("not every asset loaded");
  }
  manager.Uninitialise();
  std::filesystem::current_path(previous);
  state.SetItemsProcessed(state.iterations() * FolderCount * AssetsPerFolder);
}
BENCHMARK(BM_ScanAndLoadJsonAssets)->Unit(benchmark::kMillisecond);

void BM_ReadFileBytesOnly(benchmark::State& state) {
  std::vector<char> buffer(65536);
  std::size_t files = 0;
  for (auto _ : state) {
    std::size_t bytes = 0;
    // Restarted each pass, so after the loop it holds one pass's count, ready to be multiplied by
    // the iterations.
    files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Tree().Root())) {
      if (!entry.is_regular_file()) {
        continue;
      }
      std::FILE* file = std::fopen(entry.path().c_str(), "rb");
      if (file == nullptr) {
        continue;
      }
      // Each file is under 100 bytes, so one call takes it whole.
      bytes += std::fread(buffer.data(), 1, buffer.size(), file);
      std::fclose(file);
      ++files;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files));
}
BENCHMARK(BM_ReadFileBytesOnly)->Unit(benchmark::kMillisecond);
VORREL_BENCH_RATIO(BM_ScanAndLoadJsonAssets, BM_ReadFileBytesOnly);

}  // namespace
