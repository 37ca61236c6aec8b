#pragma once
#include <cstdint>

namespace VorrelEngine {

// Which spawn rule a burst uses. Stored and read as plain numbers, so any value may arrive; the
// unknown ones spawn nothing.
enum EmitterType : std::int32_t {
  CIRCLE_EMITTER = 0,
  EDGE_EMITTER = 1,
  BOX_EMITTER = 2,
};

}  // namespace VorrelEngine
