// Sprites through the standard sprite shaders, which take their values from the instance
// stream: drawn alone they leave the texture units as one draw per sprite did, and the shortcut
// past the emissive map only applies while the missing-map stand-in really adds no glow.
#include <GL/glew.h>

#include <memory>
#include <vector>

#include "FrameTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"

using namespace VorrelEngine;
using GraphicsTests::Near;
using GraphicsTests::Rgba;

namespace {

constexpr int CentreX = 200;
constexpr int CentreY = 112;

class SpriteBatchTest : public GraphicsTests::FrameTest {
protected:
  static GLuint BoundTexture(int unit) {
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    GLint name = -1;
    glActiveTexture(GL_TEXTURE0 + unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    glActiveTexture(static_cast<GLenum>(active));
    return static_cast<GLuint>(name);
  }
  static GLint ActiveUnit() {
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    return active - GL_TEXTURE0;
  }
};

TEST_F(SpriteBatchTest, ADrawOfItsOwnBindsTheSheetAndMapsAsOneDrawPerSpriteDid) {
  std::shared_ptr<SpriteRenderer> renderer = AddSprite({1, 1, 1, 1}, {0, 0});
  ASSERT_TRUE(renderer->shader->HasSpriteStream());
  const GLuint empty = AssetManager::GetAssetManager()->GetTexture("EmptySprite.dds")->GetId();
  std::shared_ptr<Sprite> glow = PictureSprite(1, 1, {1, 2, 3, 255});
  renderer->SetEmissiveSprite(glow);
  renderer->Render();
  EXPECT_EQ(BoundTexture(0), renderer->sprite->texture->GetId());
  EXPECT_EQ(BoundTexture(1), glow->texture->GetId());
  EXPECT_EQ(BoundTexture(2), empty);
  EXPECT_EQ(ActiveUnit(), 2) << "the normal map is bound last";

  renderer->sprite = nullptr;
  renderer->Render();
  EXPECT_EQ(BoundTexture(0), 0u) << "the default sprite has no texture";
  EXPECT_EQ(BoundTexture(1), glow->texture->GetId()) << "units 1 and 2 keep the previous draw's";
  EXPECT_EQ(ActiveUnit(), 0);
}

TEST_F(SpriteBatchTest, AMissingMapStandInWithAPictureStillGlows) {
  // The stand-in for missing maps replaced by a white picture before anything looked it up.
  const unsigned char white[4] = {255, 255, 255, 255};
  Sprite::ForgetStandardTextures();
  AssetManager::GetAssetManager()->GetTextures()[EmptySpriteTextureName] = Texture::CreateFromPixels(white, 1, 1);
  AddCamera();
  std::shared_ptr<SpriteRenderer> renderer = AddSprite({0, 0, 0, 1}, {0, 0});
  renderer->emission = Colour(0, 1, 0, 1);
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Rgba{0, 255, 0, 255}));
}

}  // namespace
