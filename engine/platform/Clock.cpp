/*
 * Reads the steady clock as nanoseconds since its own epoch.
 */
#include "platform/Clock.h"

#include <chrono>

namespace Platform {

std::int64_t ClockNanoseconds() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace Platform
