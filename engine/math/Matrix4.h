#pragma once

namespace VorrelEngine {

// Sixteen floats, all zero on construction; a per-instance record with no operations of its own.
struct Matrix4 {
  float m[16] = {};
};

}  // namespace VorrelEngine
