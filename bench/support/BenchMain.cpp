#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "BenchRatios.h"

namespace BenchRatios {

namespace {

std::vector<std::pair<std::string, std::string>>& Ratios() {
  static std::vector<std::pair<std::string, std::string>> ratios;
  return ratios;
}

// Keeps each run's real seconds per iteration under "<function>/<arguments>" while the console
// report goes on as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  // Colour codes would run into the ratio lines of a log.
  RecordingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
      seconds[Key(run.run_name.function_name, run.run_name.args)] =
          run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  static std::string Key(const std::string& function, const std::string& args) {
    return args.empty() ? function : function + "/" + args;
  }
  std::map<std::string, double> seconds;
};

void PrintRatios(const RecordingReporter& reporter) {
  for (const auto& [measured, floor] : Ratios()) {
    for (const auto& [key, time] : reporter.seconds) {
      if (key.compare(0, measured.size(), measured) != 0) continue;
      const std::string args = key.substr(measured.size());
      if (!args.empty() && args.front() != '/') continue;
      const auto floorTime = reporter.seconds.find(floor + args);
      if (floorTime == reporter.seconds.end() || floorTime->second <= 0.0) continue;
      std::printf("ratio %s to %s: %.2f\n", key.c_str(), (floor + args).c_str(), time / floorTime->second);
    }
  }
}

}  // namespace

bool Ratio(const char* measured, const char* floor) {
  Ratios().emplace_back(measured, floor);
  return true;
}

bool SmokeRun() { return std::getenv("VORREL_BENCH_SMOKE") != nullptr; }

void Sizes(benchmark::internal::Benchmark* bench, std::initializer_list<std::int64_t> sizes) {
  if (SmokeRun()) {
    bench->Arg(std::min(sizes));
    return;
  }
  for (std::int64_t size : sizes) bench->Arg(size);
}

}  // namespace BenchRatios

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  // One iteration is enough to show that a benchmark runs to its end.
  static char smokeTime[] = "--benchmark_min_time=0.000001";
  if (BenchRatios::SmokeRun()) args.insert(args.begin() + 1, smokeTime);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  BenchRatios::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  BenchRatios::PrintRatios(reporter);
  // Leak checks end the process without flushing the standard streams.
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
