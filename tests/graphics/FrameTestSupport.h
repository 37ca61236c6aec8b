#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/SpriteRenderer.h"
#include "math/Colour.h"
#include "math/Vector2.h"
#include "object/GameObject.h"

namespace GraphicsTests {

// Whole frames at a fixed window size: the standard and sprite shaders loaded, the graphics
// manager initialised (its default camera removed), and helpers for cameras, sprites and the
// window's pixels. The manager has no window of its own here, so Render leaves the composite in
// the back buffer instead of swapping.
class FrameTest : public GLTest {
protected:
  static constexpr int Width = 400;
  static constexpr int Height = 225;

  FrameTest() : GLTest(Width, Height) {}
  void SetUp() override;
  void TearDown() override;

  // A camera object at `position`; the camera keeps its defaults otherwise.
  std::shared_ptr<VorrelEngine::Camera> AddCamera(VorrelEngine::Vector2 position = {}, std::int32_t sortingOrder = 0,
                                                  VorrelEngine::Colour clear = {0.0f, 0.0f, 0.0f, 1.0f});
  // A sprite object drawing a 1 x 1 picture of `colour` through "Sprite2D.shader".
  std::shared_ptr<VorrelEngine::SpriteRenderer> AddSprite(VorrelEngine::Colour colour, VorrelEngine::Vector2 position,
                                                          std::uint64_t layer = 1, std::int32_t sortingOrder = 0);
  // A sprite whose texture is the given RGBA pixels, rows top first, loaded as a PNG file is.
  std::shared_ptr<VorrelEngine::Sprite> PictureSprite(int width, int height, const std::vector<unsigned char>& rgba);
  std::shared_ptr<VorrelEngine::Shader> LoadedShader(const std::string& name);

  // Update and Render, `count` times.
  void Frame(int count = 1);
  // The window's pixel at x from the left and y from the top.
  Rgba WindowPixel(int x, int y);

  std::shared_ptr<VorrelEngine::GraphicsManager> graphics = VorrelEngine::GraphicsManager::GetGraphicsManager();
};

// Channels equal to within a few steps of 255.
::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 3);

}  // namespace GraphicsTests
