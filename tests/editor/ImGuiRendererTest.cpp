/*
 * Draws small hand-built draw lists through the editor's ImGui renderer on a real OpenGL context,
 * then checks pixels and GL state read back from it. A drawing test adds quads, adds commands that
 * use up their indices in order, calls Draw and samples the back buffer, which is never swapped.
 * The fixture sets up window, context, GL functions, shader, texture and renderer in that order,
 * because the later steps depend on the earlier ones. The last test instead checks the texture
 * made from a font atlas.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ImGuiRenderer.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"
#include "platform/GLContext.h"
#include "platform/Window.h"
#include "support/GLErrorCheck.h"

namespace {

using VorrelEditor::ImGuiRenderer;
using Rgb = std::array<int, 3>;

constexpr int Width = 200;
constexpr int Height = 100;

std::string ShippedShader(const char* file) {
  // Without the variable the path is relative to the working directory, as in
  // "assets/Resources/Shaders/EditorVertex.shader". The null check matters because a std::string
  // cannot be built from a null pointer.
  const char* assets = std::getenv("VORREL_ASSETS");
  return std::string(assets ? assets : "assets") + "/Resources/Shaders/" + file;
}

// Hand-made draw lists drawn by the renderer into a hidden window's back buffer, which starts
// black. The texture is two texels wide: black on the left, white on the right.
class ImGuiRendererTest : public ::testing::Test {
protected:
  // A failed ASSERT leaves this method at once and skips the test body, but TearDown still runs,
  // so it may find only part of the members set.
  void SetUp() override {
    window = Platform::CreateWindow("Kethra", Width, Height);
    ASSERT_NE(window, nullptr) << "needs a display";
    std::string failure;
    context = Platform::CreateGLContext(window, &failure);
    ASSERT_NE(context, nullptr) << failure;
    ASSERT_TRUE(Platform::InitialiseGLFunctions(&failure)) << failure;
    TestSupport::InstallGLErrorCheck();
    shader = std::make_shared<VorrelEngine::Shader>(ShippedShader("EditorVertex.shader").c_str(),
                                                     ShippedShader("EditorFragment.shader").c_str());
    ASSERT_TRUE(shader->IsCompiled());
    // Both texels are opaque. With opaque vertex colours too, the blend function below replaces
    // the background, so the tests can compare plain colours.
    const unsigned char texels[] = {0, 0, 0, 255, 255, 255, 255, 255};
    texture = VorrelEngine::Texture::CreateFromPixels(texels, 2, 1);
    renderer.Create(shader);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, Width, Height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void TearDown() override {
    // A null context means SetUp stopped before any GL object was made. Otherwise the buffers and
    // the fixture's references go first, since GL objects can only be deleted while their context
    // exists.
    if (context) {
      renderer.DeleteBuffers();
      texture.reset();
      shader.reset();
      glDebugMessageCallback(nullptr, nullptr);
      Platform::DeleteGLContext(context);
    }
    Platform::DestroyWindow(window);
  }

  // The GL texture name itself travels in the pointer-sized id; widening it through intptr_t first
  // gives the cast an integer of pointer size.
  ImTextureID TextureId() const {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture->GetId()));
  }

  // Two triangles over the rectangle, every vertex with the same texture coordinate and colour.
  static void AddQuad(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour, float u = 0.75f) {
    // Read before the corners are added, so the indices refer to this quad's own vertices: a
    // second quad has base 4 and gets 4, 5, 6, 4, 6, 7. The u values 0.75 and 0.25 are the centres
    // of the two texels, where filtering mixes in nothing of the neighbour.
    const auto base = static_cast<ImDrawIdx>(list.VtxBuffer.Size);
    for (const ImVec2& corner : {min, ImVec2(max.x, min.y), max, ImVec2(min.x, max.y)}) {
      list.VtxBuffer.push_back(ImDrawVert{corner, ImVec2(u, 0.5f), colour});
    }
    for (int index : {0, 1, 2, 0, 2, 3}) list.IdxBuffer.push_back(static_cast<ImDrawIdx>(base + index));
  }

  // The clip rectangle holds left, top, right and bottom in display coordinates, not a size. Six
  // elements are one quad. No index offset is set, so where a command starts follows from the
  // element counts before it.
  void AddCommand(ImDrawList& list, ImVec4 clip, unsigned int elements = 6) {
    ImDrawCmd command;
    command.ClipRect = clip;
    command.TextureId = TextureId();
    command.ElemCount = elements;
    list.CmdBuffer.push_back(command);
  }

  // Fills in by hand what ImGui::Render would produce. The data only points at `list` and the
  // local array, so it is valid for this one call.
  void Draw(ImDrawList& list, ImVec2 displayPosition = {0.0f, 0.0f}, ImVec2 displaySize = {Width, Height}) {
    ImDrawList* lists[] = {&list};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = list.VtxBuffer.Size;
    data.TotalIdxCount = list.IdxBuffer.Size;
    data.DisplayPos = displayPosition;
    data.DisplaySize = displaySize;
    data.FramebufferScale = ImVec2(1.0f, 1.0f);
    renderer.RenderDrawData(&data);
  }

  // x from the left, y from the top.
  static Rgb Pixel(int x, int y) {
    unsigned char pixel[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: y = 30 reads row 100 - 1 - 30 = 69.
    glReadPixels(x, Height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
  }

  static ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected) {
    for (int i = 0; i < 3; ++i) {
      // Each channel may be off by up to 3 of 255, which leaves room for rounding in the shader
      // and the framebuffer.
      if (std::abs(actual[i] - expected[i]) > 3) {
        return ::testing::AssertionFailure()
               << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ") instead of (" << expected[0]
               << ", " << expected[1] << ", " << expected[2] << ")";
      }
    }
    return ::testing::AssertionSuccess();
  }

  Platform::WindowHandle window = nullptr;
  Platform::GLContextHandle context = nullptr;
  std::shared_ptr<VorrelEngine::Shader> shader;
  std::shared_ptr<VorrelEngine::Texture> texture;
  ImGuiRenderer renderer;
  // A list without shared data works here because the tests push into its buffers directly;
  // ImGui's own shape helpers would need that data.
  ImDrawList list{nullptr};
};

const ImU32 Green = IM_COL32(0, 255, 0, 255);
const ImU32 Red = IM_COL32(255, 0, 0, 255);
const Rgb Black = {0, 0, 0};

TEST_F(ImGuiRendererTest, ACommandWhollyOutsideTheFramebufferDrawsNothingAndTheNextDrawsItsOwnIndices) {
  const ImVec4 outside[] = {
      {-60.0f, 0.0f, -1.0f, 100.0f},   // left of it
      {0.0f, -60.0f, 200.0f, -1.0f},   // above
      {200.0f, 0.0f, 260.0f, 100.0f},  // right of it, from its last column on
      {0.0f, 100.0f, 200.0f, 160.0f},  // below
  };
  for (const ImVec4& clip : outside) {
    glClear(GL_COLOR_BUFFER_BIT);
    ImDrawList drawn(nullptr);
    AddQuad(drawn, {10.0f, 10.0f}, {50.0f, 50.0f}, Green);
    AddQuad(drawn, {100.0f, 10.0f}, {140.0f, 50.0f}, Red);
    // This command owns indices 0 to 5, the green quad. If skipping it did not move the index
    // position on, the next command would draw green at (30, 30) and leave the red quad out.
    AddCommand(drawn, clip);
    AddCommand(drawn, {0.0f, 0.0f, Width, Height});
    Draw(drawn);
    EXPECT_TRUE(Near(Pixel(30, 30), Black)) << "the clipped-away command";
    EXPECT_TRUE(Near(Pixel(120, 30), {255, 0, 0})) << "the next command, from index 6";
  }
}

TEST_F(ImGuiRendererTest, TheClipRectangleCutsACommandWithYFromTheTop) {
  AddQuad(list, {100.0f, 10.0f}, {140.0f, 50.0f}, Red);
  // Of the quad, x 100 to 140 and y 10 to 50, this leaves x 100 to 120 and y 10 to 30. Measured
  // from the bottom, the clip would cover y 70 to 100 and (110, 20) would be black.
  AddCommand(list, {0.0f, 0.0f, 120.0f, 30.0f});
  Draw(list);
  EXPECT_TRUE(Near(Pixel(110, 20), {255, 0, 0}));
  EXPECT_TRUE(Near(Pixel(110, 40), Black)) << "below the clip rectangle";
  EXPECT_TRUE(Near(Pixel(130, 20), Black)) << "right of the clip rectangle";
}

TEST_F(ImGuiRendererTest, VerticesLandAtTheirPixelsMeasuredFromTheDisplayPosition) {
  // Colours are normalised bytes; the texture coordinate picks the white texel or the black one.
  AddQuad(list, {1010.0f, 505.0f}, {1030.0f, 525.0f}, IM_COL32(255, 128, 0, 255), 0.75f);
  AddQuad(list, {1050.0f, 505.0f}, {1070.0f, 525.0f}, IM_COL32(255, 255, 255, 255), 0.25f);
  // One command covers both quads with 12 indices. Its clip rectangle is shifted by the display
  // position like the vertices: 1000 to 1200 becomes 0 to 200, and the first quad lands on x 10 to
  // 30, y 5 to 25.
  AddCommand(list, {1000.0f, 500.0f, 1200.0f, 600.0f}, 12);
  Draw(list, {1000.0f, 500.0f});
  EXPECT_TRUE(Near(Pixel(20, 15), {255, 128, 0}));
  EXPECT_TRUE(Near(Pixel(5, 3), Black)) << "above and left of the quad";
  EXPECT_TRUE(Near(Pixel(20, 30), Black)) << "below it: y grows downwards";
  EXPECT_TRUE(Near(Pixel(60, 15), Black)) << "the black texel";
}

TEST_F(ImGuiRendererTest, RestoresTheViewportAndScissorBoxAndLeavesTheScissorTestOff) {
  glViewport(5, 6, 70, 80);
  glScissor(1, 2, 3, 4);
  glEnable(GL_SCISSOR_TEST);
  AddQuad(list, {10.0f, 10.0f}, {50.0f, 50.0f}, Red);
  AddCommand(list, {0.0f, 0.0f, Width, Height});
  Draw(list);
  std::array<GLint, 4> viewport{};
  std::array<GLint, 4> scissor{};
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  glGetIntegerv(GL_SCISSOR_BOX, scissor.data());
  EXPECT_EQ(viewport, (std::array<GLint, 4>{5, 6, 70, 80}));
  EXPECT_EQ(scissor, (std::array<GLint, 4>{1, 2, 3, 4}));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  GLint program = 0;
  // Starts at a value no binding has, so a query that wrote nothing cannot pass for 0.
  GLint vertexArray = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  EXPECT_EQ(static_cast<GLuint>(program), shader->GetProgramId()) << "the program stays bound";
  EXPECT_EQ(vertexArray, 0) << "the frame's vertex array is gone";
  glViewport(0, 0, Width, Height);
  glDisable(GL_SCISSOR_TEST);
  // The caller's scissor box covers only columns 1 to 3 and rows 2 to 5 from the bottom, so this
  // pixel is red only if the renderer set its own box.
  EXPECT_TRUE(Near(Pixel(30, 30), {255, 0, 0})) << "drawn over the whole framebuffer";
}

TEST_F(ImGuiRendererTest, ADisplayWithoutAreaDrawsNothingAndLeavesTheStateAsItWas) {
  // Covers no area in both directions, in each one alone, and a negative width.
  for (const ImVec2& size : {ImVec2(0.0f, 0.0f), ImVec2(Width, 0.0f), ImVec2(0.0f, Height), ImVec2(-5.0f, Height)}) {
    glViewport(5, 6, 70, 80);
    glScissor(1, 2, 3, 4);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(0);
    ImDrawList drawn(nullptr);
    AddQuad(drawn, {10.0f, 10.0f}, {50.0f, 50.0f}, Red);
    AddCommand(drawn, {0.0f, 0.0f, Width, Height});
    Draw(drawn, {0.0f, 0.0f}, size);
    std::array<GLint, 4> viewport{};
    std::array<GLint, 4> scissor{};
    GLint program = -1;
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    glGetIntegerv(GL_SCISSOR_BOX, scissor.data());
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(viewport, (std::array<GLint, 4>{5, 6, 70, 80}));
    EXPECT_EQ(scissor, (std::array<GLint, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST)) << "untouched, unlike after a drawn frame";
    EXPECT_EQ(program, 0);
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, Width, Height);
  // Nothing is cleared between the passes, so this one check would show a quad drawn in any of
  // them.
  EXPECT_TRUE(Near(Pixel(30, 30), Black));
}

TEST_F(ImGuiRendererTest, TheFontAtlasBecomesATextureWhoseNameIsTheAtlasTextureId) {
  ImGuiContext* imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(imgui);
  ImGuiIO& io = ImGui::GetIO();
  renderer.CreateFontTexture(io);
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  ASSERT_NE(renderer.GetFontTexture(), nullptr);
  EXPECT_EQ(renderer.GetFontTexture()->GetWidth(), width);
  EXPECT_EQ(renderer.GetFontTexture()->GetHeight(), height);
  EXPECT_NE(renderer.GetFontTexture()->GetId(), 0u);
  EXPECT_EQ(io.Fonts->TexID,
            reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(renderer.GetFontTexture()->GetId())));
  // The context owns the atlas, so `io` and `pixels` are invalid from here on and the comparisons
  // have to come first.
  ImGui::DestroyContext(imgui);
}

}  // namespace
