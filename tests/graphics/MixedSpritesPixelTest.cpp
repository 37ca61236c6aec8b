// Whole frames of many sprites that mix sheets, sorting orders, blend modes, maps, shaders and
// layers, compared pixel for pixel with frames the renderer drew before its draws were batched.
// A missing or differing frame is written beside the test run (named in the failure), so a
// deliberate change of the picture can be looked at and taken as the new reference.
#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Light.h"
#include "graphics/Renderable.h"
#include "graphics/Sprite.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerMask.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// The same numbers on every run and machine.
class Sequence {
public:
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }
  int Below(int count) { return static_cast<int>(Next() * static_cast<float>(count)) % count; }

private:
  std::uint32_t state = 20261226u;
};

class MixedSpritesPixelTest : public GraphicsTests::FrameTest {
protected:
  // Three 2 x 2 sheets of 4 x 4 pictures (cells of mixed colour and alpha), a normal map and an
  // emissive map.
  void MakeSheets() {
    for (int sheet = 0; sheet < 3; ++sheet) {
      std::vector<unsigned char> rgba;
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
          const int cell = (y / 2) * 2 + x / 2;
          rgba.push_back(static_cast<unsigned char>(60 * sheet + 40 * cell + 20 * x));
          rgba.push_back(static_cast<unsigned char>(250 - 50 * cell - 30 * sheet));
          rgba.push_back(static_cast<unsigned char>(30 * y + 70 * sheet));
          rgba.push_back(static_cast<unsigned char>(cell == 3 ? 120 : (x + y == 0 ? 0 : 255)));
        }
      }
      std::shared_ptr<Sprite> sprite = PictureSprite(4, 4, rgba);
      sprite->SetRowsColumns(2, 2, true);
      sheets.push_back(sprite);
    }
    normal = PictureSprite(2, 2, {128, 128, 255, 255, 200, 128, 200, 255, 128, 60, 220, 255, 0, 0, 0, 0});
    glow = PictureSprite(2, 2, {255, 255, 255, 255, 255, 0, 0, 128, 0, 0, 0, 0, 40, 200, 90, 255});
  }

  // `count` sprites over the view: runs of sprites sharing a sheet, interleaved orders, blend
  // modes (7 keeps the factors of the draw before it), maps, light factors, and a few in screen
  // space or without a sprite, in the Default layer and in Player.
  void AddSprites(int count) {
    Sequence random;
    const std::shared_ptr<Shader> world = LoadedShader("Sprite2D.shader");
    const std::shared_ptr<Shader> screen = LoadedShader("SpriteScreen2D.shader");
    const BlendMode modes[] = {MULTIPLY, MULTIPLY, ADDITION, SUBTRACTION, static_cast<BlendMode>(7)};
    const float lightFactors[] = {1.0f, 1.0f, 0.0f, 0.5f, 0.3f};
    for (int i = 0; i < count; ++i) {
      const bool inScreenSpace = i % 11 == 5;
      const std::uint64_t layer = i % 4 == 3 ? 8 : 1;
      const Vector2 position = inScreenSpace ? Vector2(random.Between(-0.45f, 0.45f), random.Between(-0.45f, 0.45f))
                                             : Vector2(random.Between(-3.0f, 3.0f), random.Between(-1.7f, 1.7f));
      std::shared_ptr<SpriteRenderer> renderer = AddSprite({1, 1, 1, 1}, position, layer, random.Below(4));
      Transform& transform = *renderer->GetGameObject()->GetTransform();
      transform.SetRotation(random.Between(0.0f, 360.0f));
      transform.SetScale(Vector2(random.Between(0.6f, 1.4f), random.Between(0.6f, 1.4f)));
      renderer->sprite = i % 23 == 7 ? nullptr : sheets[static_cast<std::size_t>((i / 3) % 3)];
      renderer->index = static_cast<std::uint32_t>(random.Below(5));
      renderer->shader = inScreenSpace ? screen : world;
      renderer->dimensions = inScreenSpace ? Vector2(random.Between(0.05f, 0.2f), random.Between(0.05f, 0.2f))
                                           : Vector2(random.Between(0.3f, 1.2f), random.Between(0.3f, 1.2f));
      renderer->pivot = Vector2(random.Between(-0.3f, 0.3f), random.Between(-0.3f, 0.3f));
      renderer->uvOffset = i % 5 == 1 ? Vector2(0.125f, -0.25f) : Vector2();
      renderer->colour = Colour(random.Between(0.2f, 1.0f), random.Between(0.2f, 1.0f), random.Between(0.2f, 1.0f),
                                random.Between(0.4f, 1.0f));
      renderer->emission = Colour(random.Next(), random.Next(), random.Next(), random.Between(0.5f, 1.0f));
      renderer->blendMode = modes[random.Below(5)];
      renderer->lightFactor = lightFactors[random.Below(5)];
      if (i % 4 == 1) renderer->SetNormalSprite(normal);
      if (i % 6 == 2) renderer->SetEmissiveSprite(glow);
    }
  }

  // The main camera sees every layer; a second one, over the top-right quarter, sees Player alone
  // through a zoom and a turn.
  void AddCameras() {
    AddCamera({0.2f, -0.1f}, 0, {0.1f, 0.1f, 0.2f, 1})->layerMask = LayerMask::Everything();
    std::shared_ptr<Camera> corner = AddCamera({1, 0.5f}, 1, {0.3f, 0, 0, 0.5f});
    corner->layerMask = LayerMask("Player", 8);
    corner->zoom = 2.0f;
    corner->ratioPosition = Vector2(0.5f, 0.0f);
    corner->ratioSize = Vector2(0.5f, 0.5f);
    corner->GetGameObject()->GetTransform()->SetRotation(20.0f);
  }

  std::shared_ptr<Light> AddLight(LightType type, Vector2 position, float rotation, Colour diffuse) {
    std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Light");
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetRotation(rotation);
    auto light = std::make_shared<Light>();
    light->type = type;
    light->diffuse = diffuse;
    object->AddComponent(std::static_pointer_cast<Component>(light));
    return light;
  }

  void AddLights() {
    std::shared_ptr<Light> point = AddLight(POINT, {-1.5f, 0.5f}, 0, {1, 0.8f, 0.6f, 1});
    point->radius = 2.5f;
    point->ambient = Colour(0.2f, 0.25f, 0.3f, 1);
    std::shared_ptr<Light> spot = AddLight(SPOTLIGHT, {1.5f, -1}, 30, {0.4f, 0.6f, 1, 1});
    spot->radius = 4.0f;
    spot->cutOff = 0.9f;
    spot->cutOffOuter = 0.6f;
    AddLight(DIRECTIONAL, {}, 120, {0.2f, 0.2f, 0.1f, 1})->intensity = 0.5f;
  }

  std::vector<unsigned char> WindowRgba() {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(Width) * Height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Rows top first, as the picture files hold them.
    std::vector<unsigned char> flipped(rgba.size());
    const std::size_t row = static_cast<std::size_t>(Width) * 4;
    for (int y = 0; y < Height; ++y) {
      std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                  flipped.begin() + static_cast<std::ptrdiff_t>(row * (Height - 1 - y)));
    }
    return flipped;
  }

  // The window against the reference frame `name` of the test data.
  ::testing::AssertionResult MatchesReference(const std::string& name) {
    const std::vector<unsigned char> actual = WindowRgba();
    const std::filesystem::path written = std::filesystem::absolute("frames") / (name + ".png");
    DecodedImage expected;
    if (!ImageDecoder::DecodeFile(GraphicsTests::TestData("frames/" + name + ".png").string(), false, expected)) {
      GraphicsTests::WritePng(written, Width, Height, 4, actual);
      return ::testing::AssertionFailure() << "no reference frame; this frame is in " << written;
    }
    if (expected.width != Width || expected.height != Height || expected.channels != 4) {
      return ::testing::AssertionFailure() << "the reference frame is not " << Width << " x " << Height << " RGBA";
    }
    std::size_t differing = 0;
    int largest = 0;
    int firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < actual.size(); ++i) {
      const int difference = std::abs(static_cast<int>(actual[i]) - static_cast<int>(expected.pixels[i]));
      if (difference == 0) continue;
      if (differing++ == 0) {
        firstX = static_cast<int>((i / 4) % Width);
        firstY = static_cast<int>((i / 4) / Width);
      }
      largest = std::max(largest, difference);
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    GraphicsTests::WritePng(written, Width, Height, 4, actual);
    return ::testing::AssertionFailure() << differing << " channels differ, by up to " << largest << ", the first at "
                                         << firstX << ", " << firstY << "; this frame is in " << written;
  }

  std::vector<std::shared_ptr<Sprite>> sheets;
  std::shared_ptr<Sprite> normal;
  std::shared_ptr<Sprite> glow;
};

TEST_F(MixedSpritesPixelTest, ManyMixedSpritesDrawTheReferenceFrameLitAndUnlit) {
  MakeSheets();
  AddCameras();
  AddSprites(160);
  // The first draw notices the orders set after attaching; the next update sorts by them.
  Frame(2);
  EXPECT_TRUE(MatchesReference("mixed_unlit")) << "no light active";

  AddLights();
  Frame();
  EXPECT_TRUE(MatchesReference("mixed_lit")) << "three lights of each type";

  LightingEnabled = false;
  Frame();
  EXPECT_TRUE(MatchesReference("mixed_unlit")) << "lights present, lighting off";
}

TEST_F(MixedSpritesPixelTest, OverlappingSpritesOfOneSheetKeepTheirOrderAndBlending) {
  // Long runs of one sheet, half-transparent and stacked, where a wrong order or a lost blend
  // shows at once.
  MakeSheets();
  AddCamera({}, 0, {0, 0, 0, 1});
  Sequence random;
  for (int i = 0; i < 300; ++i) {
    std::shared_ptr<SpriteRenderer> renderer =
        AddSprite({1, 1, 1, 1}, {random.Between(-1.0f, 1.0f), random.Between(-0.6f, 0.6f)}, 1, i % 3);
    renderer->sprite = sheets[static_cast<std::size_t>(i / 100)];
    renderer->index = static_cast<std::uint32_t>(i % 4);
    renderer->GetGameObject()->GetTransform()->SetRotation(static_cast<float>(i * 7));
    renderer->colour = Colour(1, 1, 1, 0.35f + 0.002f * static_cast<float>(i));
    renderer->blendMode = i % 10 == 9 ? ADDITION : MULTIPLY;
  }
  Frame(2);
  EXPECT_TRUE(MatchesReference("stacked_one_sheet"));
}

}  // namespace
