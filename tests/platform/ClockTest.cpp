#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>

namespace {

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Each reading falls between two readings of the system's monotonic clock in nanoseconds
// taken around it, so it is that clock at that unit, whatever time passes in between.
TEST(Clock, IsTheMonotonicClockInNanoseconds) {
  for (int i = 0; i < 3; ++i) {
    const std::int64_t before = MonotonicNanoseconds();
    const std::int64_t read = Platform::ClockNanoseconds();
    const std::int64_t after = MonotonicNanoseconds();
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
    EXPECT_GE(Platform::ClockNanoseconds(), read) << "never goes backwards";
  }
  EXPECT_EQ(Platform::ClockFrequency(), 1'000'000'000);
}

}  // namespace
