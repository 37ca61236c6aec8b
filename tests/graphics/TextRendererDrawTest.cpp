#include <GL/glew.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/Shader.h"
#include "graphics/text/Font.h"
#include "graphics/text/TextRenderer.h"
#include "object/GameObject.h"
#include "transform/Transform.h"

using namespace VorrelEngine;
namespace fs = std::filesystem;

namespace {

constexpr int TargetSize = 256;

// Screen-space text drawn into a black 256 x 256 target of its own.
class TextRendererDrawTest : public GraphicsTests::GLTest {
protected:
  void SetUp() override {
    GLTest::SetUp();
    fs::create_directories(dir.Path() / "Resources" / "Fonts");
    fs::copy_file(GraphicsTests::SourceAssets() / "Resources" / "Fonts" / "DejaVuSansMono.ttf",
                  dir.Path() / "Resources" / "Fonts" / "Mono.ttf");
    GraphicsTests::LoadStandardAssets(dir.Path());
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TargetSize, TargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glViewport(0, 0, TargetSize, TargetSize);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);

    object = std::make_shared<GameObject>("Label");
    object->AddComponent(std::make_shared<Transform>());
    text = std::make_shared<TextRenderer>();
    object->AddComponent(std::static_pointer_cast<Component>(text));
    text->font = AssetManager::GetAssetManager()->GetFonts().at("Mono.ttf");
  }
  void TearDown() override {
    object->RemoveAllComponents();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    GLTest::TearDown();
  }

  // Pixels of the target that the colour (red) covers, counted inside and outside a rectangle
  // given in pixels from the bottom-left corner.
  struct Coverage {
    int inside = 0;
    int outside = 0;
    bool onlyRed = true;
  };
  Coverage Covered(int left, int bottom, int right, int top) const {
    const std::vector<unsigned char> rgba = GraphicsTests::ReadTextureRgba(target, TargetSize, TargetSize);
    Coverage coverage;
    for (int y = 0; y < TargetSize; ++y) {
      for (int x = 0; x < TargetSize; ++x) {
        const GraphicsTests::Rgba pixel = GraphicsTests::PixelAt(rgba, TargetSize, x, y);
        if (pixel[0] < 128) continue;
        if (pixel[1] > 16 || pixel[2] > 16) coverage.onlyRed = false;
        const bool in = x >= left && x < right && y >= bottom && y < top;
        (in ? coverage.inside : coverage.outside) += 1;
      }
    }
    return coverage;
  }

  GLuint target = 0;
  GLuint framebuffer = 0;
  std::shared_ptr<GameObject> object;
  std::shared_ptr<TextRenderer> text;
};

TEST_F(TextRendererDrawTest, TextOfItsColourLandsRightOfAndAboveItsOrigin) {
  ASSERT_NE(text->shader, nullptr) << "\"Font.shader\" is loaded";
  ASSERT_TRUE(text->shader->IsCompiled());
  text->message.text = "HH";
  text->size = 96;  // a 128-pixel glyph is 0.5 of the target's half-height
  text->colour = Colour(1.0f, 0.0f, 0.0f, 1.0f);
  text->Render();
  // The origin is the target's centre; capitals stand on the baseline and the two letters take
  // about 2 x 77 font pixels across, 154 x 96 / 24576 x 128 = 77 target pixels.
  const Coverage coverage = Covered(128, 128, 128 + 80, 128 + 64);
  EXPECT_GT(coverage.inside, 400);
  EXPECT_EQ(coverage.outside, 0);
  EXPECT_TRUE(coverage.onlyRed);
}

TEST_F(TextRendererDrawTest, ScreenSpaceTextFollowsTheTransformAndRightAlignmentEndsAtTheOrigin) {
  text->message.text = "HH";
  text->size = 96;
  text->colour = Colour(1.0f, 0.0f, 0.0f, 1.0f);
  text->alignment = RIGHT;
  // Screen units are the target's half-extent; y is measured downward on the screen.
  object->GetTransform()->SetPosition(Vector2(0.0f, 0.5f));
  text->Render();
  // Right alignment puts the first letter left of the origin; the last starts at it.
  const Coverage coverage = Covered(128 - 40, 64, 128 + 40, 64 + 64);
  EXPECT_GT(coverage.inside, 400);
  EXPECT_EQ(coverage.outside, 0);
  EXPECT_GT(Covered(128 - 40, 64, 128, 64 + 64).inside, 150) << "the first letter is left of the origin";
}

TEST_F(TextRendererDrawTest, NoFontDrawsNothing) {
  text->font = nullptr;
  text->message.text = "HH";
  text->Render();
  EXPECT_EQ(Covered(0, 0, 0, 0).outside, 0);
}

}  // namespace
