#include "platform/Random.h"

#include <cstdint>

namespace Platform {
namespace {
// A 32-bit linear congruential step whose bits 16..30 are the result: the
// 0..32767 range of the Windows runtime's rand(), repeating after a seed.
std::uint32_t state = 1;
}  // namespace

int Random() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7fffu);
}

void SeedRandom(unsigned int seed) { state = seed; }

}  // namespace Platform
