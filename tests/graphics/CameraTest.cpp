/*
 * Checks cameras on live OpenGL: their matrices, their off-screen targets, their place in the
 * graphics manager's list, and storing and cloning. Attach sizes the window, places a new object
 * and only then adds the camera, so the render data can be read as soon as it returns. A setting
 * changed afterwards is taken up by Update, while a resize reaches attached cameras directly.
 * Framebuffers that cannot be completed log an error line each time they are made, and the tests
 * count these lines to see when targets are remade.
 */
#include <GL/glew.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/Camera.h"
#include "graphics/Framebuffer.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Shader.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerMask.h"
#include "object/LayerTagManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;
using GraphicsTests::ErrorLines;

namespace {

using Matrix = std::array<float, 16>;

class CameraTest : public GraphicsTests::GLTest {
protected:
  void SetUp() override {
    GLTest::SetUp();
    // Reading or cloning a mask goes through the layer registry, so the layers have to be there
    // before a test does either.
    LayerTagManager::GetLayerTagManager()->Initialise();
  }

  // A camera on a new object at `position`, attached with the manager at the given window size.
  std::shared_ptr<Camera> Attach(int width, int height, Vector2 position = {}, float rotation = 0.0f) {
    // The size has to be known before the camera is added, because attaching takes it over.
    // Cameras attached earlier in the test are resized too.
    graphics->OnResize(width, height);
    std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Camera");
    // Placed before the camera is added, so that its first view already has this position and
    // rotation.
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetRotation(rotation);
    auto camera = std::make_shared<Camera>();
    object->AddComponent(std::static_pointer_cast<Component>(camera));
    return camera;
  }

  // Asks OpenGL for the texture's real size instead of relying on what the target reports, and
  // leaves no texture bound.
  static std::array<int, 2> TextureSize(std::uint32_t texture) {
    std::array<int, 2> size{};
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size[1]);
    glBindTexture(GL_TEXTURE_2D, 0);
    return size;
  }

  // The log is not cleared here, so callers compare running totals.
  static std::size_t NotCompleteLines() {
    std::size_t count = 0;
    for (const std::string& line : ErrorLines()) count += line == "Post Processor Error: Not Complete" ? 1 : 0;
    return count;
  }

  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
};

// The matrix is stored column by column. A negative e5 turns y downwards, and e10 = -2 / 10 with
// e14 = -1 is an orthographic depth range from 0 to 10.
Matrix Projection(float e0, float e5) {
  Matrix m{};
  m[0] = e0;
  m[5] = e5;
  m[10] = -0.2f;
  m[14] = -1.0f;
  m[15] = 1.0f;
  return m;
}

void ExpectNear(const Matrix& actual, const Matrix& expected) {
  // The tolerance absorbs rounding, and a -0 matches a 0.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "e" << i;
}

TEST_F(CameraTest, ANewCameraHasItsDefaults) {
  Camera camera;
  EXPECT_EQ(camera.GetName(), "Camera");
  EXPECT_EQ(camera.GetTypeName(), std::string("Camera"));
  EXPECT_EQ(camera.ratioPosition, Vector2(0, 0));
  EXPECT_EQ(camera.ratioSize, Vector2(1, 1));
  EXPECT_EQ(camera.zoom, 1.0f);
  EXPECT_EQ(camera.clearColour, Colour(0, 0, 0, 1));
  EXPECT_EQ(camera.layerMask.GetName(), "Default");
  EXPECT_EQ(camera.layerMask.GetValue(), 1u);
  EXPECT_EQ(camera.sortingOrder, 0);
  EXPECT_FALSE(camera.postProcessor);
  EXPECT_EQ(camera.postProcessFloat, 0.0f);
  EXPECT_TRUE(camera.renderEnabled);
  // The render data exists from construction and points back to its camera; the targets come only
  // with attaching.
  EXPECT_FALSE(camera.GetRenderData().attached);
  EXPECT_FALSE(camera.GetRenderData().sceneTarget);
  EXPECT_EQ(camera.GetRenderData().camera, &camera);
}

TEST_F(CameraTest, TheProjectionShowsTheReferenceAreaAtPixelsPerUnitAndZoom) {
  struct Case {
    const char* label;
    int width, height;
    float zoom;
    Matrix expected;
  };
  // The view is 6.25 units wide at zoom 1, so e0 = 2 / 6.25 = 0.32. At 1920 x 1080 its height is
  // 6.25 x 1080 / 1920 = 3.515625, so e5 = -2 / 3.515625 = -0.5688889. Zoom multiplies both.
  const Case cases[] = {
      {"1920 x 1080 at zoom 1", 1920, 1080, 1.0f, Projection(0.32f, -0.5688889f)},
      {"any 16:9 window alike", 400, 225, 1.0f, Projection(0.32f, -0.5688889f)},
      {"zoom 2 halves both half-extents", 1920, 1080, 2.0f, Projection(0.64f, -1.1377778f)},
      {"a square window keeps the width", 800, 800, 1.0f, Projection(0.32f, -0.32f)},
      {"zoom -1 becomes 0.01", 1920, 1080, -1.0f, Projection(0.0032f, -0.005688889f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::shared_ptr<Camera> camera = Attach(c.width, c.height);
    camera->zoom = c.zoom;
    camera->Update();
    ExpectNear(camera->GetRenderData().projection, c.expected);
    // The corrected zoom is written back to the field, not just used for the matrix: 0.32 x 0.01 =
    // 0.0032.
    if (c.zoom <= 0.0f) {
      EXPECT_EQ(camera->zoom, 0.01f);
    }
  }
}

TEST_F(CameraTest, AZeroSizedWindowGivesAProjectionWithoutFiniteHeight) {
  // A height of 0 makes the view's height 0, and dividing by it gives infinity.
  std::shared_ptr<Camera> camera = Attach(100, 0);
  EXPECT_TRUE(std::isinf(camera->GetRenderData().projection[5]));
  // With both sides 0 the aspect ratio is 0 / 0, which is not a number. The resize alone brings
  // this to the camera, without an Update.
  graphics->OnResize(0, 0);
  EXPECT_TRUE(std::isnan(camera->GetRenderData().projection[5]));
  EXPECT_FALSE(camera->GetRenderData().sceneTarget->IsComplete());
}

TEST_F(CameraTest, TheViewFollowsTheObjectAndTurnsAboutItsOwnPosition) {
  std::shared_ptr<Camera> upright = Attach(1920, 1080, {2, 3});
  // The last four values are the translation. The third column adds z to the view's y, so it is
  // the point (2, 3, 1) that lands in the middle: 3 + 1 - 4 = 0.
  ExpectNear(upright->GetRenderData().view, {1, 0, 0, 0, -0, 1, 0, 0, 0, 1, -1, 0, -2, -4, -3, 1});
  // A quarter turn left: up is (-1, 0), and (2, 3) itself stays the view's centre.
  std::shared_ptr<Camera> turned = Attach(1920, 1080, {2, 3}, 90.0f);
  ExpectNear(turned->GetRenderData().view, {0, -1, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, -3, 1, -3, 1});
}

TEST_F(CameraTest, WorldToScreenGivesHalfUnitsOfTheViewWithYDown) {
  struct Case {
    const char* label;
    Vector2 position;
    float rotation;
    Vector2 point;
    Vector2 expected;
  };
  // These follow from the projection: 3.125 x 0.32 / 2 = 0.5 at the right edge, and 1.7578125 x
  // -0.5688889 / 2 = -0.5 at the top.
  const Case cases[] = {
      {"the camera's own position", {2, 3}, 0, {2, 3}, {0, 0}},
      {"3.125 units right is the right edge", {2, 3}, 0, {5.125f, 3}, {0.5f, 0}},
      {"half the view's height up is the top edge", {2, 3}, 0, {2, 3 + 1.7578125f}, {0, -0.5f}},
      {"a turned camera's own position", {2, 3}, 90, {2, 3}, {0, 0}},
      {"above a camera turned a quarter left lies to its right", {2, 3}, 90, {2, 6.125f}, {0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::shared_ptr<Camera> camera = Attach(1920, 1080, c.position, c.rotation);
    const Vector2 screen = camera->WorldToScreen(c.point);
    EXPECT_NEAR(screen.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(screen.y, c.expected.y, 1e-5f);
  }
}

TEST_F(CameraTest, TargetsHaveTheWindowsSizeAndAreRemadeOnlyWhenTheViewportChanges) {
  std::shared_ptr<Camera> camera = Attach(640, 360);
  // Half of 640 x 360 makes a viewport of 320 x 180, while the textures below keep the full window
  // size.
  camera->ratioSize = Vector2(0.5f, 0.5f);
  camera->Update();
  // A reference, so the later check of viewportX sees the values of the last update.
  CameraRenderData& data = camera->GetRenderData();
  EXPECT_EQ((std::vector<int>{data.viewportX, data.viewportY, data.viewportWidth, data.viewportHeight}),
            (std::vector<int>{0, 0, 320, 180}));
  ASSERT_TRUE(data.sceneTarget && data.postTarget);
  for (const auto& target : {data.sceneTarget, data.postTarget}) {
    EXPECT_TRUE(target->IsComplete());
    EXPECT_EQ(TextureSize(target->GetColourTexture()), (std::array<int, 2>{640, 360})) << "never the viewport's";
  }
  EXPECT_EQ(camera->GetRenderTexture(), data.postTarget->GetColourTexture());
  camera->SetEnabled(false);
  // 0 is OpenGL's name for no texture, so a disabled camera offers nothing to draw.
  EXPECT_EQ(camera->GetRenderTexture(), 0u);

  // Incomplete targets report each creation, which shows when they are made again.
  graphics->OnResize(640, 0);
  // With a height of 0 neither the scene nor the post target can be complete, which makes one line
  // each.
  EXPECT_EQ(NotCompleteLines(), 2u) << "a resize that changes the viewport remakes both";
  camera->Update();
  EXPECT_EQ(NotCompleteLines(), 2u) << "changing nothing remakes nothing";
  camera->ratioPosition = Vector2(0.25f, 0.0f);
  camera->Update();
  EXPECT_EQ(NotCompleteLines(), 4u) << "a new position remakes both, still at the window's size";
  // A quarter of the window's width: 0.25 x 640 = 160.
  EXPECT_EQ(data.viewportX, 160);
}

TEST_F(CameraTest, RemakingATargetReleasesTheNamesOfTheOldOneEvenWhenItWasIncomplete) {
  Framebuffer target(0, 0);
  EXPECT_FALSE(target.IsComplete());
  // OpenGL gives out names even when the result is incomplete, so there is something to release
  // although this target was never usable.
  const GLuint fbo = target.GetFramebuffer();
  const GLuint texture = target.GetColourTexture();
  const GLuint depth = target.GetDepthStencil();
  ASSERT_NE(fbo, 0u);
  target.Create(32, 32);
  EXPECT_TRUE(target.IsComplete());
  // A name may come back for the new target; otherwise it must be gone.
  EXPECT_TRUE(fbo == target.GetFramebuffer() || !glIsFramebuffer(fbo));
  EXPECT_TRUE(texture == target.GetColourTexture() || !glIsTexture(texture));
  EXPECT_TRUE(depth == target.GetDepthStencil() || !glIsRenderbuffer(depth));

  // Starts at a value no binding has, so a query that wrote nothing cannot pass for framebuffer 0.
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0) << "creation leaves the window's framebuffer bound";
  target.Bind();
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), target.GetFramebuffer());
  target.Unbind();
  // Unbind comes first, so the 0 read below shows that Bind left the binding alone.
  Framebuffer broken(0, 0);
  broken.Bind();
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0) << "an incomplete target is never bound";
}

TEST_F(CameraTest, AttachingRegistersOnceAndDetachingStopsTheUpdates) {
  std::shared_ptr<Camera> camera = Attach(640, 360, {1, 1});
  // A reference to the manager's own list, so the second count sees the removal.
  std::vector<std::shared_ptr<Camera>>& cameras = graphics->GetCameras();
  EXPECT_EQ(std::count(cameras.begin(), cameras.end(), camera), 1);
  EXPECT_EQ(camera->GetRenderData().windowWidth, 640);
  EXPECT_EQ(camera->GetRenderData().transform, camera->GetGameObject()->GetTransform());

  // Held separately because the object is still needed once the camera has been taken off it.
  std::shared_ptr<GameObject> owner = camera->GetGameObject();
  owner->RemoveComponent(std::static_pointer_cast<Component>(camera));
  EXPECT_EQ(std::count(cameras.begin(), cameras.end(), camera), 0);
  // A copy, so that it keeps the old view if the update below should change the camera's.
  const Matrix before = camera->GetRenderData().view;
  owner->GetTransform()->SetPosition(Vector2(5, 5));
  camera->Update();
  EXPECT_EQ(camera->GetRenderData().view, before);
  EXPECT_TRUE(camera->GetRenderData().sceneTarget) << "the targets stay";

  // The temporary has no shared pointer owning it, so asking it for one throws std::bad_weak_ptr.
  EXPECT_THROW(Camera().OnAttach(owner), std::bad_weak_ptr) << "a camera must be owned by a shared pointer";
}

TEST_F(CameraTest, StoredKeysRoundTripAndTheMaskComesBackThroughTheLayerRegistry) {
  // The shaders have to be loaded before GetShader can find them by name.
  GraphicsTests::LoadStandardAssets(dir.Path());
  Camera camera;
  camera.ratioPosition = Vector2(0.25f, 0.5f);
  camera.ratioSize = Vector2(0.5f, 0.25f);
  camera.zoom = 2.0f;
  camera.clearColour = Colour(0.5f, 0.25f, 1.0f, 0.0f);
  // Clears only the editor's bit, 4, out of 64 set bits: 18446744073709551615 - 4 is the number
  // looked for in the text below.
  camera.layerMask = LayerMask("", LayerMask::Everything().GetValue() & ~LayerMask::Editor().GetValue());
  camera.sortingOrder = -3;
  camera.postProcessor = AssetManager::GetAssetManager()->GetShader("Unlit2D.shader");
  camera.postProcessFloat = 0.75f;
  const std::string text = GraphicsTests::WriteComponentFile(camera, dir.Path() / "camera.json");
  std::vector<std::string> keys;
  // A top-level key follows a line break, four spaces and a quote, six characters in all, which is
  // why 6 is added. Deeper keys are indented further and do not match.
  for (std::size_t at = text.find("\n    \""); at != std::string::npos; at = text.find("\n    \"", at + 1)) {
    keys.push_back(text.substr(at + 6, text.find('"', at + 6) - at - 6));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Name", "Enabled", "Inherit Enabled", "Shown Order", "Hide Flags",
                                            "Ratio Position", "Ratio Size", "Zoom", "Colour Clear", "Mask",
                                            "Sorting Order", "Post Processor", "Post Process Float"}));
  EXPECT_NE(text.find("\"Mask\": 18446744073709551611"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Post Processor\": \"Unlit2D.shader\""), std::string::npos) << text;

  Camera read;
  ASSERT_TRUE(GraphicsTests::ReadComponentFile(read, dir.Path() / "camera.json"));
  EXPECT_EQ(read.ratioPosition, camera.ratioPosition);
  EXPECT_EQ(read.ratioSize, camera.ratioSize);
  EXPECT_EQ(read.zoom, 2.0f);
  EXPECT_EQ(read.clearColour, camera.clearColour);
  // Of the stored bits only those of registered layers survive reading, so the wide mask shrinks
  // to 1 + 8 + 16 + 32 + 64 = 121.
  EXPECT_EQ(read.layerMask.GetValue(), 1u | 8u | 16u | 32u | 64u) << "only the registered layers it holds";
  EXPECT_EQ(read.layerMask.GetName(), "Default");
  EXPECT_EQ(read.sortingOrder, -3);
  EXPECT_EQ(read.postProcessor, camera.postProcessor);
  EXPECT_EQ(read.postProcessFloat, 0.75f);

  camera.postProcessor = nullptr;
  GraphicsTests::WriteComponentFile(camera, dir.Path() / "plain.json");
  // Set beforehand to show that reading clears the shader; a reader that passed over the key would
  // leave this one in place.
  read.postProcessor = AssetManager::GetAssetManager()->GetShader("Shape.shader");
  ASSERT_TRUE(GraphicsTests::ReadComponentFile(read, dir.Path() / "plain.json"));
  EXPECT_FALSE(read.postProcessor) << "\"\" names no shader";
}

TEST_F(CameraTest, AClonesSettingsCarryOverButNotItsTargets) {
  std::shared_ptr<Camera> source = Attach(640, 360);
  // Only the pointer is compared, so the shader need not be usable.
  source->postProcessor = std::make_shared<Shader>("missing", "missing");
  source->postProcessFloat = 0.5f;
  source->sortingOrder = 7;
  // The mask is 26, but 2 belongs to no registered layer, so the clone ends up with 8 + 16 = 24.
  source->layerMask = LayerMask("Mixed", 8 | 16 | 2);
  source->renderEnabled = false;
  source->SetHideFlags(HideFlags(0x10));
  auto clone = std::dynamic_pointer_cast<Camera>(source->Clone());
  ASSERT_TRUE(clone);
  EXPECT_NE(clone->GetObjectID(), source->GetObjectID());
  EXPECT_EQ(clone->postProcessor, source->postProcessor);
  EXPECT_EQ(clone->postProcessFloat, 0.5f);
  EXPECT_EQ(clone->sortingOrder, 7);
  EXPECT_EQ(clone->layerMask.GetValue(), 8u | 16u) << "through the layer registry";
  // Hide flags are copied here, unlike in a clone of ParallaxBackground. The switched-off
  // renderEnabled is not: the clone is back at the default.
  EXPECT_EQ(clone->GetHideFlags(), HideFlags(0x10));
  EXPECT_TRUE(clone->renderEnabled);
  EXPECT_FALSE(clone->GetRenderData().sceneTarget);
  EXPECT_FALSE(clone->GetRenderData().attached);
}

TEST_F(CameraTest, InitialisingGraphicsMakesTheDefaultCameraSeeingAllButTheEditorLayer) {
  graphics->Initialise();
  std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->GetGameObjectByName("Camera");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->GetHideFlags(), HideFlags(0)) << "the first scene load removes it";
  auto camera = object->GetComponent<Camera>();
  ASSERT_TRUE(camera);
  // Each bit but the editor's 4 is set, registered or not, so this mask has not been narrowed by
  // the layer registry.
  EXPECT_EQ(camera->layerMask.GetValue(), ~std::uint64_t{4});
  EXPECT_EQ(camera->layerMask.GetName(), "");
  const auto& cameras = graphics->GetCameras();
  EXPECT_NE(std::find(cameras.begin(), cameras.end(), camera), cameras.end());
}

}  // namespace
