/*
 * Compiles the standard shaders from the source assets, draws a quad with them into a 64 x 64
 * framebuffer and compares single pixels with expected colours. A draw clears the target, makes
 * the program current, sets its uniforms, draws and reads the pixels back, in that order. The
 * tests cover the uniforms and blocks the programs offer, the placement and turning of a picture,
 * shapes in screen units, and shapes seen through a camera buffer. Pixel rows count from the
 * bottom, as OpenGL returns them.
 */
#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "graphics/LightData.h"
#include "graphics/Mesh.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"

using namespace VorrelEngine;
using GraphicsTests::PixelAt;
using GraphicsTests::Rgba;

namespace {

// The sampled coordinates in the tests are worked out for 64 pixels, so a change here means new
// coordinates there.
constexpr int TargetSize = 64;
// Alpha 0 tells an untouched pixel from one that was drawn in opaque black.
const Rgba Clear{0, 0, 0, 0};

// Draws the standard shaders from the asset tree into a small target and reads it back.
class StandardShaderTest : public GraphicsTests::GLTest {
protected:
  void SetUp() override {
    GLTest::SetUp();
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TargetSize, TargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has only its base level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    // Ends the set-up if the target cannot be drawn to; the pixels read later would mean nothing.
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, TargetSize, TargetSize);
    // Corners of a 2 x 2 picture, OpenGL's first row (the bottom) first.
    const unsigned char corners[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    picture = Texture::CreateFromPixels(corners, 2, 2);
  }
  // The GL objects, the picture among them, are released before the base tear-down, while the
  // context they belong to is still there.
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    glDeleteTextures(1, &colour);
    picture.reset();
    GLTest::TearDown();
  }

  static std::shared_ptr<Shader> Load(const std::string& name) {
    const auto folder = GraphicsTests::SourceAssets() / "Resources" / "Shaders";
    auto shader = std::make_shared<Shader>((folder / (name + "Vertex.shader")).c_str(),
                                           (folder / (name + "Fragment.shader")).c_str());
    // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns void. A
    // shader that failed to compile is therefore still returned to the test.
    EXPECT_TRUE(shader->IsCompiled()) << name << ::testing::PrintToString(GraphicsTests::ErrorLines());
    return shader;
  }

  // Gives -1 for a name that is not active. GL ignores a glUniform call on -1 without an error, so
  // a misspelt name in these helpers goes unnoticed.
  static GLint Location(const Shader& shader, const char* name) {
    return glGetUniformLocation(shader.GetProgramId(), name);
  }
  static void Set2(const Shader& shader, const char* name, float x, float y) {
    glUniform2f(Location(shader, name), x, y);
  }

  // Draws the two triangles of a one-cell quad with whatever program and uniforms are current. The
  // null pointer is an offset into the index buffer that belongs to the vertex array.
  void Draw() {
    glBindVertexArray(Mesh::GetQuad(1, 1, 2)->GetVertexArray());
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
  }
  // Binds the target again before clearing, so the draw and the read that follow use it as well.
  void ClearTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  std::vector<unsigned char> Read() {
    // Four bytes a pixel, bottom row first: 64 x 64 x 4 is 16384 bytes.
    std::vector<unsigned char> pixels(TargetSize * TargetSize * 4);
    glReadPixels(0, 0, TargetSize, TargetSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  // The picture laid by a pass shader at `position` and `size` with the pass uniforms.
  std::vector<unsigned char> Pass(Shader& shader, float px, float py, float sx, float sy, float culled = 0.0f) {
    ClearTarget();
    // The uniforms below go to the program in use, so this has to come before them.
    EXPECT_TRUE(shader.Use());
    // The sampler reads from unit 0, which is where the picture is bound below.
    glUniform1i(Location(shader, "screen"), 0);
    Set2(shader, "position", px, py);
    Set2(shader, "size", sx, sy);
    glUniform1f(Location(shader, "culledHeight"), culled);
    glUniform4f(Location(shader, "color"), 1, 1, 1, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture->GetId());
    Draw();
    return Read();
  }

  GLuint target = 0;
  GLuint colour = 0;
  std::shared_ptr<Texture> picture;
};

// The picture's four corners in the order of its bytes: bottom left, bottom right, top left, top
// right.
const Rgba Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};

TEST_F(StandardShaderTest, PassShadersAcceptTheUniformsTheFrameSets) {
  struct Expect {
    const char* shader;
    std::vector<const char*> uniforms;
    bool screenSpace;
    bool cameraBlock;
  };
  const Expect expectations[] = {
      {"Unlit2D", {"position", "size", "culledHeight", "color", "screen"}, true, false},
      {"UnlitScreen2D", {"position", "size", "culledHeight", "color", "screen"}, true, false},
      {"Shape", {"position", "size", "shape", "outlined", "isWorld", "zoomSize", "color"}, false, true},
  };
  for (const Expect& e : expectations) {
    auto shader = Load(e.shader);
    // A location of -1 means that the linked program does not use the name, and a value set for it
    // would be dropped silently.
    for (const char* uniform : e.uniforms) EXPECT_NE(Location(*shader, uniform), -1) << e.shader << " " << uniform;
    EXPECT_EQ(shader->IsScreenSpace(), e.screenSpace) << e.shader;
    EXPECT_EQ(shader->HasCameraBlock(), e.cameraBlock) << e.shader;
    EXPECT_FALSE(shader->HasLightingBlock()) << e.shader;
    // Shaders and meshes have to agree on the attribute slots, since a quad's vertex array is used
    // with different programs.
    EXPECT_EQ(glGetAttribLocation(shader->GetProgramId(), "vertexPosition"), 0) << e.shader;
  }
  auto shape = Load("Shape");
  const GLuint block = glGetUniformBlockIndex(shape->GetProgramId(), "Camera");
  GLint binding = -1;
  GLint size = -1;
  glGetActiveUniformBlockiv(shape->GetProgramId(), block, GL_UNIFORM_BLOCK_BINDING, &binding);
  glGetActiveUniformBlockiv(shape->GetProgramId(), block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
  // A buffer bound at slot 0 feeds this block, and its size must equal the constant used on the
  // C++ side, or the two would disagree on the layout.
  EXPECT_EQ(binding, 0);
  EXPECT_EQ(size, static_cast<GLint>(CameraBlockSize));
  auto unlit = Load("Unlit2D");
  EXPECT_EQ(glGetAttribLocation(unlit->GetProgramId(), "vertexTexCoord"), 2);
  EXPECT_EQ(glGetAttribLocation(unlit->GetProgramId(), "vertexTileSize"), 3);
}

TEST_F(StandardShaderTest, Unlit2DPlacesThePictureAsItIsAndUnlitScreen2DTurnsItOver) {
  auto unlit = Load("Unlit2D");
  auto screen = Load("UnlitScreen2D");
  // 16 and 48 lie in the middle of each half of the target, well away from the borders between the
  // picture's four pixels.
  const int low = TargetSize / 4;
  const int high = TargetSize * 3 / 4;

  std::vector<unsigned char> full = Pass(*unlit, 0, 0, 1, 1);
  EXPECT_EQ(PixelAt(full, TargetSize, low, low), Red);
  EXPECT_EQ(PixelAt(full, TargetSize, high, low), Green);
  EXPECT_EQ(PixelAt(full, TargetSize, low, high), Blue);
  EXPECT_EQ(PixelAt(full, TargetSize, high, high), White);

  // The same quad with top and bottom exchanged: red moves from the bottom left to the top left,
  // while left and right stay as they were.
  std::vector<unsigned char> upright = Pass(*screen, 0, 0, 1, 1);
  EXPECT_EQ(PixelAt(upright, TargetSize, low, low), Blue);
  EXPECT_EQ(PixelAt(upright, TargetSize, high, low), White);
  EXPECT_EQ(PixelAt(upright, TargetSize, low, high), Red);
  EXPECT_EQ(PixelAt(upright, TargetSize, high, high), Green);

  // A viewport rectangle: the right half of the side the position is measured from, shown
  // whole; composited, that side comes out on top.
  std::vector<unsigned char> quarter = Pass(*unlit, 0.5f, 0, 0.5f, 0.5f);
  // The rectangle covers x from 32 to 63 and y from 0 to 31. The point (40, 8) is in its lower
  // left quarter and (56, 24) in its upper right, while (24, 8) lies to its left and (40, 40)
  // above it.
  EXPECT_EQ(PixelAt(quarter, TargetSize, 40, 8), Red);
  EXPECT_EQ(PixelAt(quarter, TargetSize, 56, 24), White);
  EXPECT_EQ(PixelAt(quarter, TargetSize, 24, 8), Clear);
  EXPECT_EQ(PixelAt(quarter, TargetSize, 40, 40), Clear);
  std::vector<unsigned char> composited = Pass(*screen, 0.5f, 0, 0.5f, 0.5f);
  // The same position and size now fill y from 32 to 63, with the picture's first row uppermost:
  // red at 56 and blue at 40.
  EXPECT_EQ(PixelAt(composited, TargetSize, 40, 56), Red);
  EXPECT_EQ(PixelAt(composited, TargetSize, 40, 40), Blue);
  EXPECT_EQ(PixelAt(composited, TargetSize, 40, 24), Clear);

  // Culling half the height leaves the half nearer the picture's first row.
  std::vector<unsigned char> culled = Pass(*unlit, 0, 0, 1, 1, 0.5f);
  EXPECT_EQ(PixelAt(culled, TargetSize, low, low), Red);
  EXPECT_EQ(PixelAt(culled, TargetSize, low, high), Clear);
}

TEST_F(StandardShaderTest, ShapesInScreenUnitsTakeTheirSelectorAndOutline) {
  auto shape = Load("Shape");
  struct Case {
    const char* label;
    int shape, outlined;
    Rgba centre, corner, edge;
  };
  const Rgba yellow{255, 255, 0, 255};
  // The centre separates filled from outlined, and the corner separates a rectangle from an
  // ellipse, which does not reach it. The middle of the left edge is on the shape in all four
  // cases.
  const Case cases[] = {{"rectangle", 0, 0, yellow, yellow, yellow},
                        {"ellipse", 1, 0, yellow, Clear, yellow},
                        {"outlined rectangle", 0, 1, Clear, yellow, yellow},
                        {"outlined ellipse", 1, 1, Clear, Clear, yellow}};
  for (const Case& c : cases) {
    ClearTarget();
    ASSERT_TRUE(shape->Use());
    // Half the target's extent across, centred.
    Set2(*shape, "position", 0, 0);
    // Half of 64 pixels, centred, spans 16 to 47. That makes (16, 16) the corner, (16, 32) the
    // middle of the left edge, and (8, 32) a point outside.
    Set2(*shape, "size", 0.5f, 0.5f);
    glUniform1i(Location(*shape, "shape"), c.shape);
    glUniform1i(Location(*shape, "outlined"), c.outlined);
    // Screen units leave the camera out, so no camera buffer is bound in this test.
    glUniform1i(Location(*shape, "isWorld"), 0);
    glUniform1f(Location(*shape, "zoomSize"), 1.0f);
    glUniform4f(Location(*shape, "color"), 1, 1, 0, 1);
    Draw();
    const std::vector<unsigned char> pixels = Read();
    EXPECT_EQ(PixelAt(pixels, TargetSize, 32, 32), c.centre) << c.label;
    EXPECT_EQ(PixelAt(pixels, TargetSize, 16, 16), c.corner) << c.label;
    EXPECT_EQ(PixelAt(pixels, TargetSize, 16, 32), c.edge) << c.label;
    EXPECT_EQ(PixelAt(pixels, TargetSize, 8, 32), Clear) << c.label;
  }
}

TEST_F(StandardShaderTest, WorldShapesAreSeenThroughTheCameraBlock) {
  // The camera block of a camera at the origin looking up its y axis, zoom 1, 256 pixels a
  // unit, a 16:9 window: 6.25 units across.
  float matrices[32] = {};
  // A view 6.25 units wide maps onto the 2 units of clip space, and 2 / 6.25 is 0.32. The y factor
  // is that times 16/9, about 0.569, with its sign turned.
  matrices[0] = 0.32f;
  matrices[5] = -0.5688889f;
  matrices[10] = -0.2f;
  matrices[14] = -1.0f;
  matrices[15] = 1.0f;
  // The block holds two matrices one after the other, so the view matrix starts at the seventeenth
  // float. Both are stored by columns, so entries 12 to 14 of each are its translation.
  float* view = matrices + 16;
  view[0] = 1;
  view[5] = 1;
  view[9] = 1;
  view[10] = -1;
  view[13] = -1;
  view[14] = -3;
  view[15] = 1;
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_UNIFORM_BUFFER, buffer);
  glBufferData(GL_UNIFORM_BUFFER, sizeof matrices, matrices, GL_DYNAMIC_DRAW);
  // Slot 0 is the binding of the Camera block in the Shape shader.
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffer);

  auto shape = Load("Shape");
  ClearTarget();
  ASSERT_TRUE(shape->Use());
  // A unit square a quarter of the view to the right of the camera.
  Set2(*shape, "position", 1.5625f, 0.0f);
  Set2(*shape, "size", 1.0f, 1.0f);
  glUniform1i(Location(*shape, "shape"), 0);
  glUniform1i(Location(*shape, "outlined"), 0);
  glUniform1i(Location(*shape, "isWorld"), 1);
  glUniform4f(Location(*shape, "color"), 0, 1, 1, 1);
  Draw();
  const std::vector<unsigned char> pixels = Read();
  const Rgba cyan{0, 255, 255, 255};
  // The centre is at 1.5625 x 0.32 = 0.5 in clip space, which is pixel 48. Half a unit upwards is
  // 0.5 x 0.569 = 0.284, about 9 pixels, so the square spans roughly rows 23 to 41: 26 and 38 are
  // inside, 20 and 44 outside. Across it is about 5 pixels either way, which leaves column 32
  // clear.
  EXPECT_EQ(PixelAt(pixels, TargetSize, 48, 32), cyan);
  EXPECT_EQ(PixelAt(pixels, TargetSize, 48, 26), cyan);
  EXPECT_EQ(PixelAt(pixels, TargetSize, 48, 38), cyan);
  EXPECT_EQ(PixelAt(pixels, TargetSize, 32, 32), Clear);
  EXPECT_EQ(PixelAt(pixels, TargetSize, 48, 44), Clear);
  EXPECT_EQ(PixelAt(pixels, TargetSize, 48, 20), Clear);
  // Empties the slot before the buffer is deleted, so that no later draw finds this camera there.
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
  glDeleteBuffers(1, &buffer);
}

}  // namespace
