// Reading 10,000 stored Vector2 and Colour values: the engine's token reader (one token per step,
// values read by their own readers) against RapidJSON's push reader over the same file.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

#include <rapidjson/reader.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "math/Colour.h"
#include "math/Vector2.h"
#include "utilities/JsonFileReader.h"
#include "utilities/JsonFileWriter.h"

using namespace VorrelEngine;

namespace {

// Times four ways of reading one generated JSON file. ValueFile writes it once, on the first call
// to Values, and removes it at exit, so the benchmarks share the same bytes. Each iteration opens
// the file afresh and reads it to its end, so opening and buffering count on both sides. Two
// benchmarks pull tokens through the engine's reader, with and without building values, and two
// let RapidJSON push its events into a handler; the ratios at the end pair them by the work they
// do.
constexpr int ValueCount = 10000;

// {"Values": [ {"Position": [ {x, y} ]}, {"Colour": [ {r, g, b, a} ]}, ... ]}, as the engine writes it.
class ValueFile {
public:
  // The process id in the name keeps runs going on at the same time from sharing a file. The
  // writer is local to this constructor, so it is gone before a benchmark opens the path.
  ValueFile()
      : path_(std::filesystem::temp_directory_path() /
              ("vorrel-bench-values-" + std::to_string(getpid()) + ".json")) {
    JsonFileWriter file(path_);
    Json::Writer& w = file.GetWriter();
    w.StartObject();
    w.Key("Values");
    w.StartArray();
    for (int i = 0; i < ValueCount; ++i) {
      w.StartObject();
      // Even entries are positions and odd ones colours, 5,000 of each. Entry 4 holds (1, -6);
      // entry 1 holds (1/255, 0.5, 0.5, 1).
      if (i % 2 == 0) {
        w.Key("Position");
        Vector2(i * 0.25f, -i * 1.5f).Serialize(w);
      } else {
        w.Key("Colour");
        Colour((i % 256) / 255.0f, 0.5f, 1.0f / (1 + i % 7), 1.0f).Serialize(w);
      }
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  ~ValueFile() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::uintmax_t Size() const { return std::filesystem::file_size(path_); }

private:
  std::filesystem::path path_;
};

const ValueFile& Values() {
  static ValueFile file;
  return file;
}

void TokenReaderWithValueReaders(benchmark::State& state) {
  const ValueFile& values = Values();
  for (auto _ : state) {
    JsonFileReader file(values.Path());
    Vector2 position;
    Colour colour;
    int read = 0;
    // Stepping stops only at a key of interest; the value's own Deserialize then takes the reader,
    // stream and handler to read what follows, and the loop goes on from where it left off.
    while (file.Step() && !file.IsComplete()) {
      JsonTokenHandler& h = file.GetHandler();
      if (h.IsKey("Position")) {
        read += position.Deserialize(file.GetReader(), file.GetStream(), h);
      } else if (h.IsKey("Colour")) {
        read += colour.Deserialize(file.GetReader(), file.GetStream(), h);
      }
    }
    // Each Deserialize result is added to the count, so a value that fails or is missed leaves it
    // short of 10,000 and the figure is marked as an error.
    if (read != ValueCount) {
      state.SkipWithError("not every value was read");
    }
    benchmark::DoNotOptimize(position);
    benchmark::DoNotOptimize(colour);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * values.Size()));
}
BENCHMARK(TokenReaderWithValueReaders)->Unit(benchmark::kMillisecond);

void TokenReaderTokensOnly(benchmark::State& state) {
  const ValueFile& values = Values();
  for (auto _ : state) {
    JsonFileReader file(values.Path());
    std::size_t tokens = 0;
    // No key is compared and no value built, so numbers inside the values count as tokens here
    // too.
    while (file.Step() && !file.IsComplete()) {
      ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * values.Size()));
}
BENCHMARK(TokenReaderTokensOnly)->Unit(benchmark::kMillisecond);

// Counts values the way a SAX consumer would, doing the least RapidJSON allows.
struct CountingHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CountingHandler> {
  std::size_t doubles = 0;
  // Only numbers parsed as doubles are counted; other events fall to the base handler, which
  // accepts them. Returning false would end the parse with an error.
  bool Double(double) {
    ++doubles;
    return true;
  }
};

void RapidJsonReader(benchmark::State& state) {
  const ValueFile& values = Values();
  // Allocated once outside the timing and reused; it must outlive each stream, which reads the
  // file through it block by block.
  auto buffer = std::make_unique<char[]>(Json::FileBufferSize);
  for (auto _ : state) {
    std::FILE* f = std::fopen(values.Path().c_str(), "r");
    rapidjson::FileReadStream stream(f, buffer.get(), Json::FileBufferSize);
    rapidjson::Reader reader;
    CountingHandler handler;
    // 5,000 positions of two numbers and 5,000 colours of four make 30,000 doubles, that is 10,000
    // / 2 * 6.
    if (reader.Parse(stream, handler).IsError() || handler.doubles != ValueCount / 2 * 6) {
      state.SkipWithError("RapidJSON failed to read the file");
    }
    std::fclose(f);
    benchmark::DoNotOptimize(handler.doubles);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * values.Size()));
}
BENCHMARK(RapidJsonReader)->Unit(benchmark::kMillisecond);

// RapidJSON's reader feeding the same token handler: the cost of the handler's text forms.
void RapidJsonReaderIntoTokenHandler(benchmark::State& state) {
  const ValueFile& values = Values();
  auto buffer = std::make_unique<char[]>(Json::FileBufferSize);
  for (auto _ : state) {
    std::FILE* f = std::fopen(values.Path().c_str(), "r");
    rapidjson::FileReadStream stream(f, buffer.get(), Json::FileBufferSize);
    rapidjson::Reader reader;
    JsonTokenHandler handler;
    if (reader.Parse(stream, handler).IsError()) {
      state.SkipWithError("RapidJSON failed to read the file");
    }
    // FileReadStream does not own the FILE, so it is closed by hand in each iteration.
    std::fclose(f);
    benchmark::DoNotOptimize(handler.text);
  }
  // Bytes are iterations times file size, which gives all four benchmarks a comparable throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * values.Size()));
}
BENCHMARK(RapidJsonReaderIntoTokenHandler)->Unit(benchmark::kMillisecond);
VORREL_BENCH_RATIO(TokenReaderWithValueReaders, RapidJsonReader);
VORREL_BENCH_RATIO(TokenReaderTokensOnly, RapidJsonReaderIntoTokenHandler);

}  // namespace
