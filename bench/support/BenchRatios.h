#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>

// Every benchmark program's main (BenchMain.cpp) runs its benchmarks and then prints, on a line
// of its own, each registered ratio: the measured benchmark's real time per iteration over its
// floor's, for every argument both ran with. With VORREL_BENCH_SMOKE set the program is a smoke
// run: one iteration of each benchmark at its smallest size, as the test run does.
namespace BenchRatios {

// Registers a ratio; returns true so that it can initialise a static.
bool Ratio(const char* measured, const char* floor);
// The sizes a benchmark runs at: all of them, or only the smallest in a smoke run.
void Sizes(benchmark::internal::Benchmark* bench, std::initializer_list<std::int64_t> sizes);
bool SmokeRun();

}  // namespace BenchRatios

#define VORREL_BENCH_JOIN2(a, b) a##b
#define VORREL_BENCH_JOIN(a, b) VORREL_BENCH_JOIN2(a, b)
#define VORREL_BENCH_RATIO(measured, floor) \
  static const bool VORREL_BENCH_JOIN(benchRatio, __LINE__) = BenchRatios::Ratio(#measured, #floor)
