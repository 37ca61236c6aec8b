/*
 * Draws particle emitters into a 64 by 64 offscreen texture and checks both the pixels and the GL
 * objects behind them. Most tests make a still emitter, release a burst with PlayOnce and call
 * Render, then read back the instance buffers, the vertex attributes or the target. Emitters share
 * a particle shader through static state, so the fixture clears that state on both sides of each
 * test, and tests that replace or remove the shader clear it again before asking for it.
 */
#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/GLResource.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"
#include "graphics/particles/Emitter.h"
#include "time/FrameRateController.h"

using namespace VorrelEngine;
using GraphicsTests::PixelAt;
using GraphicsTests::Rgba;

namespace {

constexpr int TargetSize = 64;

// The standard assets loaded, a small colour target bound, and a camera block of identity
// matrices, so that world units are the target's normalised coordinates.
class EmitterDrawTest : public GraphicsTests::GLTest {
protected:
  void SetUp() override {
    GLTest::SetUp();
    // Cleared before the assets load, so that nothing shared from an earlier test is used in place
    // of the newly loaded assets.
    Emitter::ClearSharedAssets();
    GraphicsTests::LoadStandardAssets(dir.Path());
    auto clock = FrameRateController::GetFrameRateController();
    // The clock is reached through a static getter and a test changes its step, so the old value
    // is kept for TearDown to put back.
    savedStep = clock->GetFixedDeltaTime();

    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TargetSize, TargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has level 0 only.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, TargetSize, TargetSize);

    // Two 4 by 4 matrices, 128 bytes in all, bound to uniform block binding point 0.
    const float identity[32] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glGenBuffers(1, &cameraBlock);
    glBindBuffer(GL_UNIFORM_BUFFER, cameraBlock);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(identity), identity, GL_STATIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, cameraBlock);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    // Only the switch is set here. The fixture picks no blend function, so the additive result
    // tested below doesn't come from it.
    glEnable(GL_BLEND);
  }
  void TearDown() override {
    FrameRateController::GetFrameRateController()->SetFixedDeltaTime(savedStep);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    glDeleteTextures(1, &colour);
    glDeleteBuffers(1, &cameraBlock);
    Emitter::ClearSharedAssets();
    GLTest::TearDown();
  }

  // A still emitter whose bursts put one particle at the origin, flying along x at speed 1.
  static std::shared_ptr<Emitter> StillEmitter() {
    auto emitter = std::make_shared<Emitter>();
    emitter->playing = false;
    emitter->emitterType = BOX_EMITTER;
    emitter->sprayAngle = 0.0f;
    return emitter;
  }

  std::vector<unsigned char> Pixels() const { return GraphicsTests::ReadTextureRgba(colour, TargetSize, TargetSize); }

  // Copies the first N floats of a buffer. The buffer must hold at least N * 4 bytes: a larger
  // request is a GL error that copies nothing, and the array would stay all zero.
  template <std::size_t N>
  static std::array<float, N> ReadBuffer(GLuint buffer) {
    std::array<float, N> data{};
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(data), data.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return data;
  }

  GLuint colour = 0;
  GLuint target = 0;
  GLuint cameraBlock = 0;
  double savedStep = 0.0;
};

// Builds two kinds of live slot: two particles aged by one step and one just born. With a life of
// 1 and a step of 0.5, the first two are half way, so hue runs from 0 to 120 of 240 and alpha from
// 1 to 0.5. The pool is read back whole, 16 floats a matrix and 4 a colour, so the unused slots
// are checked too.
TEST_F(EmitterDrawTest, InstanceBuffersHoldLiveMatricesAndColoursAndZeroForDeadSlots) {
  auto emitter = StillEmitter();
  emitter->particleRotation = 90.0f;
  emitter->particleScale = Vector2(2.0f, 0.0f);
  emitter->lifetime = Vector2(1.0f, 0.0f);
  emitter->baseStartColour = Colour(1.0f, 0.0f, 0.0f, 1.0f);  // hue 0
  emitter->endColour = Colour(0.0f, 0.0f, 1.0f, 0.0f);        // hue 240
  emitter->baseStrength = 2;
  emitter->PlayOnce();
  FrameRateController::GetFrameRateController()->SetFixedDeltaTime(0.5);
  emitter->FixedUpdate();  // half the life gone, half a unit along x
  // No update follows this burst, so the new direction moves nothing: the third particle is still
  // at the origin, while the first two keep the half unit they travelled along x.
  emitter->direction = 90.0f;
  emitter->baseStrength = 1;
  emitter->PlayOnce();  // a third one, born now, at full life

  emitter->Render();
  ASSERT_NE(emitter->GetMatrixBuffer(), 0u);
  ASSERT_NE(emitter->GetColourBuffer(), 0u);
  const auto matrices = ReadBuffer<Emitter::PoolSize * 16>(emitter->GetMatrixBuffer());
  const auto colours = ReadBuffer<Emitter::PoolSize * 4>(emitter->GetColourBuffer());

  // Turned a quarter, scaled 2, at (0.5, 0): columns (0, 2), (-2, 0), z, (0.5, 0, 1, 1).
  const std::array<float, 16> moved = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 1, 0, 0.5f, 0, 1, 1};
  for (int slot = 0; slot < 2; ++slot) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(matrices[slot * 16 + i], moved[i], 1e-5) << slot << ":" << i;
    // Half way from blue to red in hue: green, half faded.
    const float expected[4] = {0.0f, 1.0f, 0.0f, 0.5f};
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(colours[slot * 4 + c], expected[c], 1e-4) << slot << ":" << c;
  }
  const std::array<float, 16> born = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1};
  // The third particle sits in slot 2, so its matrix starts at float 2 * 16 = 32 and its colour at
  // 2 * 4 = 8.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(matrices[32 + i], born[i], 1e-5) << i;
  const float start[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(colours[8 + c], start[c], 1e-5) << c;

  // A zero matrix collapses every corner of a dead slot's quad to one point, so it covers no
  // pixels. ASSERT stops at the first wrong float instead of reporting thousands.
  for (std::size_t i = 3 * 16; i < matrices.size(); ++i) ASSERT_EQ(matrices[i], 0.0f) << i;
  for (std::size_t i = 3 * 4; i < colours.size(); ++i) ASSERT_EQ(colours[i], 0.0f) << i;
  // What was uploaded is what the emitter keeps.
  EXPECT_EQ(emitter->GetInstanceMatrices()[0][12], matrices[12]);
}

TEST_F(EmitterDrawTest, ParticlesAddLightToWhatIsBehindThem) {
  // A single white texel leaves the particle's own colour unchanged, so the sums below depend on
  // that colour and the background alone.
  const unsigned char white[] = {255, 255, 255, 255};
  auto emitter = StillEmitter();
  emitter->texture1 = Texture::CreateFromPixels(white, 1, 1);
  // The target spans -1 to 1, so a quad of size 1 covers -0.5 to 0.5, which is pixels 16 to 48.
  // The centre is inside it and pixel (2, 2) is outside.
  emitter->particleScale = Vector2(1.0f, 0.0f);  // half the target, centred
  emitter->baseStartColour = Colour(0.4f, 0.2f, 0.0f, 1.0f);
  emitter->endColour = emitter->baseStartColour;
  emitter->PlayOnce();

  glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  emitter->Render();
  const auto pixels = Pixels();
  const Rgba centre = PixelAt(pixels, TargetSize, TargetSize / 2, TargetSize / 2);
  EXPECT_NEAR(centre[0], 153, 2);  // 0.2 + 0.4
  EXPECT_NEAR(centre[1], 102, 2);  // 0.2 + 0.2
  EXPECT_NEAR(centre[2], 51, 2);   // 0.2 + 0
  const Rgba corner = PixelAt(pixels, TargetSize, 2, 2);
  EXPECT_NEAR(corner[0], 51, 1);
  EXPECT_NEAR(corner[1], 51, 1);
  EXPECT_NEAR(corner[2], 51, 1);

  // A second draw adds again.
  emitter->Render();
  // Red goes from 0.6 to 0.6 + 0.4 = 1.0, or 255, and green from 0.4 to 0.4 + 0.2 = 0.6, or 153.
  const Rgba twice = PixelAt(Pixels(), TargetSize, TargetSize / 2, TargetSize / 2);
  EXPECT_NEAR(twice[0], 255, 2);
  EXPECT_NEAR(twice[1], 153, 2);
}

TEST_F(EmitterDrawTest, EveryDrawUsesTheSharedParticleShaderAndTheFallbackTexture) {
  const auto particleShader = AssetManager::GetAssetManager()->GetShader("ParticleShader.shader");
  ASSERT_NE(particleShader, nullptr);
  EXPECT_TRUE(particleShader->IsCompiled()) << ::testing::PrintToString(GraphicsTests::ErrorLines());
  auto emitter = StillEmitter();
  EXPECT_EQ(emitter->shader, particleShader);
  // A different shader is assigned on purpose: Render has to put the shared one back before it
  // draws.
  emitter->shader = AssetManager::GetAssetManager()->GetShader("Unlit2D.shader");
  ASSERT_NE(emitter->shader, nullptr);
  emitter->PlayOnce();
  emitter->Render();
  EXPECT_EQ(emitter->shader, particleShader);
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(static_cast<GLuint>(program), particleShader->GetProgramId());
  GLint bound = 0;
  // The binding query answers for the active texture unit, so unit 0 is selected first. This
  // emitter was given no texture, which is why the fallback is expected there.
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  const auto fallback = AssetManager::GetAssetManager()->GetTexture("InvalidSprite.dds");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(static_cast<GLuint>(bound), fallback->GetId());
  // The draw leaves no vertex array bound.
  GLint vertexArray = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  EXPECT_EQ(vertexArray, 0);
}

TEST_F(EmitterDrawTest, InstanceAttributesAdvanceOncePerInstance) {
  auto emitter = StillEmitter();
  emitter->Render();
  ASSERT_NE(emitter->GetMatrixBuffer(), 0u);
  // The emitter's quad is the vertex array that reads both instance buffers.
  GLint found = 0;
  // Vertex array names are small integers handed out by GL, so names 1 to 63 are probed. The right
  // one is recognised by attribute 4 reading from this emitter's colour buffer, which exists only
  // once Render has run.
  for (GLuint vertexArray = 1; vertexArray < 64 && found == 0; ++vertexArray) {
    if (!glIsVertexArray(vertexArray)) continue;
    glBindVertexArray(vertexArray);
    GLint buffer = 0;
    glGetVertexAttribiv(4, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    if (static_cast<GLuint>(buffer) == emitter->GetColourBuffer()) found = static_cast<GLint>(vertexArray);
  }
  ASSERT_NE(found, 0);
  struct Expected {
    GLuint location;
    GLuint buffer;
    GLint stride;
    std::uintptr_t offset;
  };
  // A colour is 4 floats, so its stride is 16 bytes. A matrix is 64 bytes and takes four
  // locations, one for each column, at offsets 0, 16, 32 and 48.
  const Expected expected[] = {{4, emitter->GetColourBuffer(), 16, 0},
                               {5, emitter->GetMatrixBuffer(), 64, 0},
                               {6, emitter->GetMatrixBuffer(), 64, 16},
                               {7, emitter->GetMatrixBuffer(), 64, 32},
                               {8, emitter->GetMatrixBuffer(), 64, 48}};
  for (const Expected& e : expected) {
    GLint value = 0;
    glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
    EXPECT_EQ(value, GL_TRUE) << e.location;
    // A divisor of 1 moves the attribute on once per instance; with 0 it would advance at every
    // vertex and tear the quad apart.
    glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &value);
    EXPECT_EQ(value, 1) << e.location;
    glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
    EXPECT_EQ(static_cast<GLuint>(value), e.buffer) << e.location;
    glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &value);
    EXPECT_EQ(value, e.stride) << e.location;
    glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &value);
    EXPECT_EQ(value, 4) << e.location;
    // With a buffer attached, GL returns the byte offset into it in the form of a pointer.
    void* pointer = nullptr;
    glGetVertexAttribPointerv(e.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), e.offset) << e.location;
  }
  glBindVertexArray(0);
  GLint size = 0;
  glBindBuffer(GL_ARRAY_BUFFER, emitter->GetMatrixBuffer());
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  // Room for 512 slots: 512 * 64 bytes of matrices here and 512 * 16 = 8192 bytes of colours
  // below.
  EXPECT_EQ(size, 32768);
  glBindBuffer(GL_ARRAY_BUFFER, emitter->GetColourBuffer());
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  EXPECT_EQ(size, 8192);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

TEST_F(EmitterDrawTest, DestroyingTheEmitterDeletesItsInstanceBuffers) {
  auto emitter = StillEmitter();
  emitter->Render();
  // The names are copied out first because the emitter can't be asked for them after the reset.
  const GLuint matrices = emitter->GetMatrixBuffer();
  const GLuint colours = emitter->GetColourBuffer();
  ASSERT_TRUE(glIsBuffer(matrices));
  ASSERT_TRUE(glIsBuffer(colours));
  emitter.reset();
  EXPECT_FALSE(glIsBuffer(matrices));
  EXPECT_FALSE(glIsBuffer(colours));
}

TEST_F(EmitterDrawTest, DrawsAgainAfterGraphicsReleasedItsNames) {
  auto emitter = StillEmitter();
  emitter->Render();
  GLResource::ReleaseAll();
  EXPECT_EQ(emitter->GetMatrixBuffer(), 0u);
  // The shared shader was released too: load it again, as a new start-up would.
  const auto folder = GraphicsTests::SourceAssets() / "Resources" / "Shaders";
  auto rebuilt = std::make_shared<Shader>((folder / "ParticleShaderVertex.shader").c_str(),
                                          (folder / "ParticleShaderFragment.shader").c_str());
  ASSERT_TRUE(rebuilt->IsCompiled());
  // The order matters: the asset entry is replaced, then the shared state is cleared, and only
  // then is the shader fetched, so that the lookup finds the rebuilt one.
  AssetManager::GetAssetManager()->GetShaders()["ParticleShader.shader"] = rebuilt;
  Emitter::ClearSharedAssets();
  emitter->shader = Emitter::GetParticleShader();
  emitter->PlayOnce();
  emitter->Render();
  EXPECT_TRUE(glIsBuffer(emitter->GetMatrixBuffer()));
  // Element 15 is 1 in a live particle's matrix and 0 in a dead slot, so this shows the new burst
  // was written.
  EXPECT_NE(emitter->GetInstanceMatrices()[0][15], 0.0f);
}

TEST_F(EmitterDrawTest, WithoutTheParticleShaderNothingIsDrawnOrMade) {
  AssetManager::GetAssetManager()->GetShaders().erase("ParticleShader.shader");
  Emitter::ClearSharedAssets();
  auto emitter = StillEmitter();
  EXPECT_EQ(emitter->shader, nullptr);
  // Even with a usable shader assigned and a live particle waiting, Render must draw nothing and
  // reset the member to null. The black centre pixel therefore can't be explained by an empty
  // pool.
  emitter->shader = AssetManager::GetAssetManager()->GetShader("Unlit2D.shader");
  emitter->PlayOnce();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  emitter->Render();
  EXPECT_EQ(emitter->shader, nullptr);
  EXPECT_EQ(emitter->GetMatrixBuffer(), 0u);
  const Rgba centre = PixelAt(Pixels(), TargetSize, TargetSize / 2, TargetSize / 2);
  EXPECT_EQ(centre, (Rgba{0, 0, 0, 255}));
}

}  // namespace
