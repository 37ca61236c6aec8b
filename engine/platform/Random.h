#pragma once

namespace Platform {

// The largest value Random() returns. Gameplay formulas are written against
// this range (the classic 15-bit rand), which glibc's rand() does not keep.
constexpr int RandomMax = 32767;

// Process-wide generator. The engine never seeds it; scripts may.
int Random();
void SeedRandom(unsigned int seed);

}  // namespace Platform
