#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "math/Vector2.h"

namespace VorrelEngine {

class Camera;
class Framebuffer;
class Transform;

// What a camera computes for the frame: its viewport in window pixels, its two matrices (the
// camera block's contents) and its two targets. Targets always have the window's size.
struct CameraRenderData {
  Camera* camera = nullptr;
  std::shared_ptr<Transform> transform;
  // Unset (-1) until the first computation after attaching, which therefore always stores a
  // viewport and makes both targets.
  std::int32_t viewportX = -1;
  std::int32_t viewportY = -1;
  std::int32_t viewportWidth = -1;
  std::int32_t viewportHeight = -1;
  Vector2 lastRatioPosition;
  Vector2 lastRatioSize;
  std::int32_t windowWidth = 0;
  std::int32_t windowHeight = 0;
  std::int32_t lastWindowWidth = -1;
  std::int32_t lastWindowHeight = -1;
  // Column-major mat4 elements e0 to e15, as the camera block holds them.
  std::array<float, 16> projection{};
  std::array<float, 16> view{};
  std::shared_ptr<Framebuffer> sceneTarget;
  std::shared_ptr<Framebuffer> postTarget;
  bool attached = false;
};

}  // namespace VorrelEngine
