/*
 * Checks the graphics manager's own state: the GL settings, buffers, shaders and quad that
 * Initialise prepares, the debug shape queue, the light slots that Render uploads, and the making
 * and releasing of a context. The fixture's tests run on the context of the test base, while the
 * GraphicsManagerContext tests have the manager make one on a window. Log histories are shared, so
 * they are cleared before a step whose exact lines are compared. Shutdown must release GL objects
 * even while their owners are still referenced.
 */
#include <GL/glew.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/GLResource.h"
#include "graphics/GraphicsManager.h"
#include "graphics/LightData.h"
#include "graphics/Mesh.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "platform/GLContext.h"
#include "utilities/Debug.h"
#include "window/Window.h"

using namespace VorrelEngine;
using GraphicsTests::ErrorLines;
using GraphicsTests::SystemLines;

namespace {

// Matches a whole line exactly, for cases where other lines may have been logged as well.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class GraphicsManagerTest : public GraphicsTests::GLTest {
protected:
  void TearDown() override {
    // Initialise installs this global handler, so it is dropped before the next test can trigger
    // it.
    WindowResizeHandler = nullptr;
    GLTest::TearDown();
  }

  static GLint IndexedBinding(GLenum what, GLuint index) {
    // A failed query writes nothing, so -1 comes back and matches no expected value. The 64-bit
    // call is the one GL provides for buffer offsets and sizes.
    GLint64 value = -1;
    glGetInteger64i_v(what, index, &value);
    return static_cast<GLint>(value);
  }
  static GLint BufferUsage(GLuint buffer) {
    GLint usage = -1;
    // Binding to the general target leaves the numbered binding points alone, so this does not
    // disturb the ones being checked.
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_USAGE, &usage);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    return usage;
  }
  static GLint ScreenSampler(const Shader& shader) {
    // If the shader has no such uniform, the query fails and leaves -1, which cannot be mistaken
    // for texture unit 0.
    GLint unit = -1;
    glGetUniformiv(shader.GetProgramId(), glGetUniformLocation(shader.GetProgramId(), "screen"), &unit);
    return unit;
  }

  std::shared_ptr<GraphicsManager> manager = GraphicsManager::GetGraphicsManager();
};

TEST_F(GraphicsManagerTest, InitialiseSetsUpTheSharedStateOfEveryFrame) {
  GraphicsTests::LoadStandardAssets(dir.Path());
  AssetManager& assets = *AssetManager::GetAssetManager();
  // Loading the assets may log too; clearing here leaves only the lines Initialise writes.
  Debug::ClearHistories();
  EXPECT_TRUE(manager->Initialise());
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"Graphics Manager: Initialised successfully."});
  EXPECT_TRUE(ErrorLines().empty()) << ::testing::PrintToString(ErrorLines());

  ASSERT_EQ(manager->GetUnlitShader(), assets.GetShader("Unlit2D.shader"));
  ASSERT_EQ(manager->GetScreenShader(), assets.GetShader("UnlitScreen2D.shader"));
  ASSERT_EQ(manager->GetShapeShader(), assets.GetShader("Shape.shader"));
  // Two null pointers would also pass the comparisons above, so this makes sure there is a shader
  // before it is dereferenced.
  ASSERT_TRUE(manager->GetUnlitShader());
  EXPECT_EQ(ScreenSampler(*manager->GetUnlitShader()), 0);
  EXPECT_EQ(ScreenSampler(*manager->GetScreenShader()), 0);

  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

  struct Block {
    GLuint binding;
    GLuint buffer;
    GLint size;
    GLint usage;
  };
  // Shaders read these blocks through their binding points, camera at 0 and lighting at 1, so a
  // change to a number or a size must be matched in the shader code.
  for (const Block& b : {Block{0, manager->GetCameraBuffer(), 128, GL_DYNAMIC_DRAW},
                         Block{1, manager->GetLightingBuffer(), 768, GL_STATIC_DRAW}}) {
    ASSERT_NE(b.buffer, 0u);
    EXPECT_EQ(static_cast<GLuint>(IndexedBinding(GL_UNIFORM_BUFFER_BINDING, b.binding)), b.buffer);
    EXPECT_EQ(IndexedBinding(GL_UNIFORM_BUFFER_START, b.binding), 0);
    EXPECT_EQ(IndexedBinding(GL_UNIFORM_BUFFER_SIZE, b.binding), b.size);
    EXPECT_EQ(BufferUsage(b.buffer), b.usage);
  }
  GLint bound = -1;
  glGetIntegerv(GL_UNIFORM_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);

  // Comparing pointers shows that the screen quad is the shared cached mesh and not one of its
  // own.
  EXPECT_EQ(manager->GetScreenQuad(), Mesh::GetQuad(1, 1, 2));
  EXPECT_EQ(Mesh::GetQuadCache().count("Mesh1x1x1"), 1u);

  ASSERT_TRUE(WindowResizeHandler);
  WindowResizeHandler(640, 360);
  EXPECT_EQ(manager->GetWidth(), 640);
  EXPECT_EQ(manager->GetHeight(), 360);
  // The callback reaches the manager through the same handler. A width of 0 is stored as given, so
  // code that uses the size cannot assume it is positive.
  ResizeCallback(0, 10);
  EXPECT_EQ(manager->GetWidth(), 0);
  EXPECT_EQ(manager->GetHeight(), 10);
}

TEST_F(GraphicsManagerTest, TheDebugShapeQueueHoldsAThousandAndTwentyFourShapesAFrame) {
  manager->Initialise();
  EXPECT_EQ(manager->GetDebugShapeCount(), 0u);
  const DebugShape fresh;
  EXPECT_EQ(fresh.colour, Colour(1, 1, 1, 1));
  EXPECT_EQ(fresh.position, Vector2(0, 0));
  EXPECT_FALSE(fresh.isWorld);

  DebugShape shape;
  for (std::size_t i = 0; i < MaxDebugShapes; ++i) {
    // Numbers each shape by its place in the queue, so that slot 1023 can be checked for the right
    // one afterwards.
    shape.shape = static_cast<std::int32_t>(i);
    ASSERT_TRUE(manager->QueueDebugShape(shape)) << i;
  }
  EXPECT_FALSE(manager->QueueDebugShape(shape)) << "the 1025th is dropped";
  EXPECT_EQ(manager->GetDebugShapeCount(), MaxDebugShapes);
  EXPECT_EQ(manager->GetDebugShapes()[1023].shape, 1023);

  // This test loads no standard assets, so the queue must empty even when there is no shape shader
  // to draw with.
  manager->Render();
  EXPECT_EQ(manager->GetDebugShapeCount(), 0u) << "the queue empties every frame";
  EXPECT_TRUE(manager->QueueDebugShape(shape));
  manager->Render();
}

TEST_F(GraphicsManagerTest, RenderWritesEveryEmptyLightSlotIntoTheLightingBlock) {
  manager->Initialise();
  // A manager built here has light slots that no Render has touched, so it shows their starting
  // values.
  GraphicsManager fresh;
  EXPECT_EQ(std::vector<float>(fresh.GetLightData()[7].specular, fresh.GetLightData()[7].specular + 4),
            (std::vector<float>{1, 1, 1, 1}))
      << "records start white";
  std::array<LightData, MaxLights>& lights = manager->GetLightData();
  // No light exists in the scene, yet one slot gets a type and another is marked active. Render
  // must reset the active mark and leave the type.
  lights[2].type = 3;
  lights[5].active = 1;
  manager->Render();

  std::array<LightData, MaxLights> uploaded;
  glBindBuffer(GL_UNIFORM_BUFFER, manager->GetLightingBuffer());
  // The bytes go straight into the array, so LightData must match the memory layout of the
  // lighting block, and LightingBlockSize must not exceed the array.
  glGetBufferSubData(GL_UNIFORM_BUFFER, 0, LightingBlockSize, uploaded.data());
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  for (std::size_t i = 0; i < MaxLights; ++i) {
    const LightData& slot = uploaded[i];
    EXPECT_EQ(slot.active, 0) << i;
    EXPECT_EQ(std::vector<float>(slot.diffuse, slot.diffuse + 4), (std::vector<float>{0, 0, 0, 1})) << i;
    EXPECT_EQ(std::vector<float>(slot.specular, slot.specular + 4), (std::vector<float>{0, 0, 0, 1})) << i;
    EXPECT_EQ(slot.radius, 0.0f) << i;
    // Since an old type can remain in an empty slot, a reader has to look at active before
    // trusting the type.
    EXPECT_EQ(slot.type, i == 2 ? 3 : 0) << i << ": an empty slot keeps its type";
  }
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The viewport comes back as x, y, width and height, so index 2 is the width, which Render
  // leaves at the manager's full size.
  EXPECT_EQ(viewport[2], manager->GetWidth());
}

TEST_F(GraphicsManagerTest, MissingStandardShadersAreReportedAndSkipped) {
  // No assets are loaded, so each lookup fails, yet Initialise still reports success. The list is
  // compared whole, so the order of the lookups counts too.
  EXPECT_TRUE(manager->Initialise());
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"Graphics Error: Missing standard shader Unlit2D.shader",
                                                    "Graphics Error: Missing standard shader UnlitScreen2D.shader",
                                                    "Graphics Error: Missing standard shader Shape.shader"}));
  EXPECT_FALSE(manager->GetUnlitShader());
  EXPECT_NE(manager->GetCameraBuffer(), 0u) << "the rest is set up all the same";
  // Drawing a frame must cope with null shaders.
  manager->Render();
}

// The manager's own context on the game window, as start-up makes it.
TEST(GraphicsManagerContext, IsMadeOnTheWindowAndShutDownReleasesEveryGLObjectFirst) {
  // There is no fixture here, so the test clears the log itself and puts the window and resize
  // handler away at the end.
  Debug::ClearHistories();
  std::shared_ptr<Window> window = Window::GetWindow();
  ASSERT_TRUE(window->Create()) << "needs a display (run under xvfb-run)";
  std::shared_ptr<GraphicsManager> manager = GraphicsManager::GetGraphicsManager();
  // Turned off first, so that the flipped image below can only be the work of CreateContext.
  Texture::SetFlipImagesOnLoad(false);
  ASSERT_TRUE(manager->CreateContext(window));
  EXPECT_TRUE(manager->HasContext());
  EXPECT_EQ(manager->GetWindow(), window);
  EXPECT_TRUE(Contains(SystemLines(), "Graphics Manager: Initialised context successfully."));
  GraphicsTests::InstallGLErrorCheck();

  TestSupport::TempDir dir;
  // Decoded images come out bottom row first from here on.
  GraphicsTests::WritePng(dir.Path() / "TopWhite.png", 1, 2, 1, {255, 0});
  {
    // The block ends this texture's life while the context still exists. The file has white above
    // black, and the read gives black first, which shows that the rows were flipped.
    Texture image((dir.Path() / "TopWhite.png").string(), false);
    EXPECT_EQ(GraphicsTests::ReadTextureRgba(image.GetId(), 1, 2),
              (std::vector<unsigned char>{0, 0, 0, 255, 255, 255, 255, 255}));
  }
  GraphicsTests::LoadStandardAssets(dir.Path());
  manager->Initialise();
  EXPECT_EQ(manager->GetWidth(), window->GetWidth());
  EXPECT_EQ(manager->GetHeight(), window->GetHeight());
  manager->Render();

  // Objects the engine keeps beyond the assets: a component's texture, the quads, the
  // fallback textures, the invalid sprite, a shader held outside the asset manager.
  const unsigned char pixel[] = {1, 2, 3, 4};
  std::shared_ptr<Texture> held = Texture::CreateFromPixels(pixel, 1, 1);
  std::shared_ptr<Shader> shader = manager->GetShapeShader();
  std::shared_ptr<Mesh> quad = Mesh::GetQuad(2, 2, 1);
  std::shared_ptr<Texture> empty = Sprite::GetEmptySpriteTexture();
  std::shared_ptr<Sprite> invalid = AssetManager::GetAssetManager()->GetInvalidSprite();
  ASSERT_TRUE(empty && invalid && shader);
  // The asset manager lets go first. What remains is held by the pointers above or the engine's
  // own caches, and the graphics manager has to release the GL side of it without being handed any
  // of it.
  AssetManager::GetAssetManager()->Uninitialise();

  // Only the lines of the shutdown itself are to be compared.
  Debug::ClearHistories();
  EXPECT_TRUE(manager->Uninitialise());
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"Graphics Manager: Uninitialised successfully."});
  EXPECT_TRUE(ErrorLines().empty()) << ::testing::PrintToString(ErrorLines());
  EXPECT_FALSE(manager->HasContext());
  // The C++ objects outlive the context. An id of 0 means they no longer name a GL object, so
  // nothing is left for them to delete when they go.
  EXPECT_EQ(held->GetId(), 0u);
  EXPECT_FALSE(held->IsValid());
  EXPECT_EQ(shader->GetProgramId(), 0u);
  EXPECT_FALSE(quad->IsBuilt());
  EXPECT_EQ(empty->GetId(), 0u);
  ASSERT_TRUE(invalid->texture);
  EXPECT_EQ(invalid->texture->GetId(), 0u);
  // The cache must be emptied too, or a later GetQuad could return a mesh whose buffers are gone.
  EXPECT_TRUE(Mesh::GetQuadCache().empty());
  EXPECT_EQ(manager->GetCameraBuffer(), 0u);
  EXPECT_FALSE(manager->GetScreenQuad());
  WindowResizeHandler = nullptr;
  // The window goes last, after the context that was made on it.
  window->Destroy();
}

TEST(GraphicsManagerContext, FailsWithGraphicsErrorsWithoutAWindow) {
  Debug::ClearHistories();
  // Create is never called on this window, so there is nothing to make a context on.
  auto unopened = std::make_shared<Window>();
  std::shared_ptr<GraphicsManager> manager = GraphicsManager::GetGraphicsManager();
  EXPECT_FALSE(manager->CreateContext(unopened));
  EXPECT_FALSE(manager->HasContext());
  const std::vector<std::string> errors = ErrorLines();
  // Stops here if nothing was logged, because errors[0] on an empty vector is undefined. Only the
  // first line is compared, so further details may follow it.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "Graphics Error: Failed to create context.");
  EXPECT_FALSE(Contains(SystemLines(), "Graphics Manager: Initialised context successfully."));
  // Shutdown succeeds even when no context was ever made, so a failed start can be cleaned up in
  // the usual way.
  EXPECT_TRUE(manager->Uninitialise());
}

}  // namespace
