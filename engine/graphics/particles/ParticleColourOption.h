#pragma once
#include <cstdint>

namespace VorrelEngine {

// How a new particle's start colour is chosen. Unknown stored values give a transparent black start.
enum ParticleColourOption : std::int32_t {
  SINGLE_COLOUR = 0,
  RANDOM_BETWEEN_TWO_GRADIENT = 1,
  RANDOM_BETWEEN_TWO_COLOUR = 2,
};

}  // namespace VorrelEngine
