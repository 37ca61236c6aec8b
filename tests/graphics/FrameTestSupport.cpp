/*
 * Puts a GL test into a state where whole frames can be drawn, builds cameras and sprites as game
 * objects, and reads the finished composite back. A sprite's colour takes the full asset route:
 * AddSprite turns it into bytes, PictureSprite writes them to a PNG and loads that as a texture,
 * and a shader from the asset manager draws it. SetUp has to load the assets before it initialises
 * the graphics manager, which looks up its standard shaders among them.
 */
#include "FrameTestSupport.h"

#include <GL/glew.h>

#include <cstdlib>

#include "assets/AssetManager.h"
#include "graphics/Renderable.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "object/GameObjectManager.h"
#include "object/LayerMask.h"
#include "object/LayerTagManager.h"
#include "transform/Transform.h"
#include "window/Window.h"

using namespace VorrelEngine;

namespace GraphicsTests {

void FrameTest::SetUp() {
  GLTest::SetUp();
  // A fatal failure in the base SetUp returns only from that function, so without this check the
  // rest would run without a working context.
  if (HasFatalFailure()) return;
  LayerTagManager::GetLayerTagManager()->Initialise();
  LoadStandardAssets(dir.Path());
  graphics->Initialise();
  // The default camera would draw over every test's own cameras.
  GameObjectManager::GetGameObjectManager()->DestroyAllExcept(0);
  // Lighting settings are globals that tests change, so each test starts from the same values.
  AmbientColour = Colour(0.0f, 0.0f, 0.0f, 1.0f);
  LightingEnabled = true;
}

void FrameTest::TearDown() {
  // Drops the global resize handler, so that no resize after this test is passed on to its
  // graphics manager.
  WindowResizeHandler = nullptr;
  GLTest::TearDown();
}

std::shared_ptr<Camera> FrameTest::AddCamera(Vector2 position, std::int32_t sortingOrder, Colour clear) {
  std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Camera");
  object->GetTransform()->SetPosition(position);
  auto camera = std::make_shared<Camera>();
  // The fields are set before AddComponent, so the object takes on a camera that is already
  // configured.
  camera->sortingOrder = sortingOrder;
  camera->clearColour = clear;
  object->AddComponent(std::static_pointer_cast<Component>(camera));
  return camera;
}

std::shared_ptr<SpriteRenderer> FrameTest::AddSprite(Colour colour, Vector2 position, std::uint64_t layer,
                                                     std::int32_t sortingOrder) {
  std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Sprite");
  object->SetLayer(LayerMask("", layer));
  object->GetTransform()->SetPosition(position);
  auto renderer = std::make_shared<SpriteRenderer>();
  // Rounds to the nearest byte: 0.5 gives 128 and 1.0 gives 255. Channels must lie between 0 and
  // 1, since nothing is clamped here.
  const auto channel = [](float value) { return static_cast<unsigned char>(value * 255.0f + 0.5f); };
  renderer->sprite =
      PictureSprite(1, 1, {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)});
  renderer->shader = LoadedShader("Sprite2D.shader");
  renderer->sortingOrder = sortingOrder;
  object->AddComponent(std::static_pointer_cast<Component>(renderer));
  return renderer;
}

std::shared_ptr<Sprite> FrameTest::PictureSprite(int width, int height, const std::vector<unsigned char>& rgba) {
  // Counts across all tests in the process, so no two pictures share a file name.
  static int pictures = 0;
  const auto path = dir.Path() / ("picture" + std::to_string(++pictures) + ".png");
  WritePng(path, width, height, 4, rgba);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(path.string(), false);
  sprite->path = "Resources/Sprites/";
  return sprite;
}

std::shared_ptr<VorrelEngine::Shader> FrameTest::LoadedShader(const std::string& name) {
  std::shared_ptr<VorrelEngine::Shader> shader = AssetManager::GetAssetManager()->GetShader(name);
  // An ASSERT cannot be used in a function that returns a value, so a missing shader is reported
  // here and null still goes back to the caller.
  EXPECT_TRUE(shader && shader->IsCompiled()) << name << ::testing::PrintToString(ErrorLines());
  return shader;
}

void FrameTest::Frame(int count) {
  for (int i = 0; i < count; ++i) {
    graphics->Update();
    graphics->Render();
  }
}

Rgba FrameTest::WindowPixel(int x, int y) {
  unsigned char pixel[4] = {};
  // Framebuffer 0 is the window; drawing may have left another one bound for reading.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom, so y = 0 at the top reads row 224.
  glReadPixels(x, Height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance) {
  for (int i = 0; i < 4; ++i) {
    // The tolerance is inclusive: with 3, a channel of 252 passes for 255 and 251 does not.
    if (std::abs(actual[i] - expected[i]) > tolerance) {
      return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not near "
                                           << ::testing::PrintToString(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace GraphicsTests
