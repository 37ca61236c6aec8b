#pragma once
#include <cstdint>

namespace Platform {

// Monotonic high-resolution counter; never goes backwards, unrelated to wall time.
std::int64_t ClockNanoseconds();
constexpr std::int64_t ClockFrequency() { return 1000000000; }

}  // namespace Platform
