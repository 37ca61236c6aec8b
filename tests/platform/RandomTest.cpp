/*
 * Checks that Random stays between 0 and RandomMax, comes near both ends, and repeats its sequence
 * for the same seed.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Random, StaysWithinFifteenBits) {
  Platform::SeedRandom(7);
  // Each bound starts at the opposite end, so the first draw replaces it.
  int lo = Platform::RandomMax, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    int v = Platform::Random();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, Platform::RandomMax);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // The whole range is reached, not just a corner of it.
  EXPECT_LT(lo, 100);
  EXPECT_GT(hi, Platform::RandomMax - 100);
}

TEST(Random, SameSeedRepeatsTheSequence) {
  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 32; ++i) v.push_back(Platform::Random());
    return v;
  };
  Platform::SeedRandom(1234);
  auto first = draw();
  Platform::SeedRandom(1234);
  EXPECT_EQ(first, draw());
  // Even a neighbouring seed must give a different sequence.
  Platform::SeedRandom(1235);
  EXPECT_NE(first, draw());
}
