#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <thread>

TEST(Clock, IsMonotonicInNanoseconds) {
  auto a = Platform::ClockNanoseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  auto b = Platform::ClockNanoseconds();
  EXPECT_GE(b - a, 2'000'000);
  EXPECT_EQ(Platform::ClockFrequency(), 1'000'000'000);
}
