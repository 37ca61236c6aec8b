/*
 * Renders whole frames and checks single window pixels, so camera placement, layer masks, sorting,
 * viewports, sprite sheets, blending, lighting, emission and post-processing are judged by what
 * ends up on screen. The tests build a scene from cameras, sprites and lights, call Frame to
 * update and render it, then read back with WindowPixel and compare with Near. A scene change
 * shows only after another Frame. Changes to a sprite's layer or sorting order take two, because
 * one draw notices them and the next one uses them.
 */
#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "graphics/Light.h"
#include "graphics/Renderable.h"
#include "graphics/Sprite.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerMask.h"
#include "transform/Transform.h"

using namespace VorrelEngine;
using GraphicsTests::Near;
using GraphicsTests::Rgba;

namespace {

// Near compares alpha as well as colour, so these carry the full alpha expected of a finished
// window pixel.
const Rgba Black{0, 0, 0, 255};
const Rgba Red{255, 0, 0, 255};
const Rgba Green{0, 255, 0, 255};
const Rgba Blue{0, 0, 255, 255};
const Rgba White{255, 255, 255, 255};

// Window pixels at 400 x 225: a world unit is 64 pixels (6.25 units across at zoom 1).
constexpr int CentreX = 200;
// The height of 225 puts the true centre at 112.5, which is the middle of pixel row 112.
constexpr int CentreY = 112;
constexpr int Unit = 64;

class FramePixelTest : public GraphicsTests::FrameTest {
protected:
  // The caller gets the same Light the object was given, so a test can go on changing its colours
  // and radius between frames.
  std::shared_ptr<Light> AddLight(Vector2 position) {
    std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Light");
    object->GetTransform()->SetPosition(position);
    auto light = std::make_shared<Light>();
    object->AddComponent(std::static_pointer_cast<Component>(light));
    return light;
  }
};

// One table row: where the camera and the sprite stand in the world, and the window pixel, counted
// from the top left, that must show the sprite.
struct Placement {
  const char* label;
  Vector2 cameraPosition;
  float cameraRotation;
  float zoom;
  Vector2 spritePosition;
  int x, y;  // where the sprite's centre lands
};

TEST_F(FramePixelTest, SpritesLandWhereTheCameraSeesThem) {
  // In the last row the sprite is at offset (0, 1) from the camera. Turning the camera by 90
  // degrees turns the view by -90, so the offset becomes (1, 0): one unit right, pixel (264, 112).
  // In the zoom row one unit becomes 128 pixels, so the sprite lands at x = 328.
  const Placement cases[] = {
      {"one unit right is 64 pixels", {0, 0}, 0, 1, {1, 0}, CentreX + Unit, CentreY},
      {"world +y is up on screen", {0, 0}, 0, 1, {0, 1}, CentreX, CentreY - Unit},
      {"the view follows the camera", {1, 0}, 0, 1, {1, 0}, CentreX, CentreY},
      {"zoom 2 doubles every distance", {0, 0}, 0, 2, {1, 0}, CentreX + 2 * Unit, CentreY},
      {"a turned camera turns about its own position", {1, 1}, 90, 1, {1, 1}, CentreX, CentreY},
      {"a camera turned a quarter left sees above it to its right", {1, 1}, 90, 1, {1, 2}, CentreX + Unit, CentreY},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.label);
    std::shared_ptr<Camera> camera = AddCamera(c.cameraPosition);
    camera->GetGameObject()->GetTransform()->SetRotation(c.cameraRotation);
    camera->zoom = c.zoom;
    AddSprite({1, 0, 0, 1}, c.spritePosition);
    Frame();
    EXPECT_TRUE(Near(WindowPixel(c.x, c.y), Red));
    // This probe scales with the zoom because the sprite does. At zoom 2 the sprite reaches 64
    // pixels either side of its centre and the probe is 128 away, so red there would mean a
    // misplaced or stretched sprite.
    EXPECT_TRUE(Near(WindowPixel(c.x - static_cast<int>(Unit * c.zoom), c.y), Black)) << "one sprite's width left";
    // Clears this row's camera and sprite; left in place, they would be drawn into the next row's
    // frame and could cover its probes.
    GameObjectManager::GetGameObjectManager()->DestroyAllExcept(0);
  }
}

TEST_F(FramePixelTest, ACameraOfHigherSortingOrderIsCompositedOverTheOthers) {
  // Added first, drawn last.
  std::shared_ptr<Camera> top = AddCamera({}, 5, {1, 0, 0, 1});
  // Order -1 puts this camera below the red one although it was added later. If the order of
  // adding decided, blue would be on top.
  AddCamera({}, -1, {0, 0, 1, 1});
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Red)) << "an opaque clear colour covers what lies below";

  // Red stays at 1 and only alpha drops to 0, so a pure blue reading shows that the layer is
  // weighted by its alpha. The sprite goes one unit to the right to leave the centre pixel free
  // for that check.
  top->clearColour = Colour(1, 0, 0, 0);
  AddSprite({0, 1, 0, 1}, {1, 0});
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Blue)) << "a clear colour without alpha lets it through";
  EXPECT_TRUE(Near(WindowPixel(CentreX + Unit, CentreY), Green)) << "both cameras draw the sprite";
}

TEST_F(FramePixelTest, ACameraDrawsTheBucketsItsMaskHolds) {
  // The three flags say whether the sprite in layer 0, 1 and 8, in that order, must show under the
  // mask.
  struct Case {
    const char* label;
    LayerMask mask;
    bool nothing, byDefault, player;
  };
  const Case cases[] = {
      {"a new camera's Default mask", LayerMask::Default(), true, true, false},
      {"the Nothing mask still draws bucket 0", LayerMask::Nothing(), true, false, false},
      {"every layer", LayerMask::Everything(), true, true, true},
      {"Player alone", LayerMask("Player", 8), true, false, true},
  };
  // The sprites stand side by side at x = 136, 200 and 264, one per layer, so each probe below
  // answers for a single bucket.
  AddSprite({1, 0, 0, 1}, {-1, 0}, 0);
  AddSprite({1, 0, 0, 1}, {0, 0}, 1);
  AddSprite({1, 0, 0, 1}, {1, 0}, 8);
  std::shared_ptr<Camera> camera = AddCamera();
  EXPECT_EQ(camera->layerMask.GetName(), "Default");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new mask on the camera counts from the very next frame, unlike a new layer on a sprite,
    // which takes one frame longer.
    camera->layerMask = c.mask;
    Frame();
    EXPECT_TRUE(Near(WindowPixel(CentreX - Unit, CentreY), c.nothing ? Red : Black));
    EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), c.byDefault ? Red : Black));
    EXPECT_TRUE(Near(WindowPixel(CentreX + Unit, CentreY), c.player ? Red : Black));
  }
}

TEST_F(FramePixelTest, ANewLayerShowsOneFrameAfterTheDrawThatNoticesIt) {
  AddCamera();
  std::shared_ptr<SpriteRenderer> sprite = AddSprite({1, 0, 0, 1}, {0, 0}, 1);
  Frame();
  // The frame before this one has filed the sprite under layer 1. The next draw still finds it
  // there, and only the one after that looks in bucket 8, so code that switches layers must allow
  // for one stale frame.
  sprite->GetGameObject()->SetLayer(LayerMask("Player", 8));
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Red)) << "still filed under Default for this frame";
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Black)) << "re-filed under Player, which the camera does not see";
}

TEST_F(FramePixelTest, HigherSortingOrdersDrawOverLowerOnesFromTheFrameAfterAChange) {
  AddCamera();
  AddSprite({1, 0, 0, 1}, {0, 0}, 1, 1);
  // Green shares red's position and is added later, so it would cover red if sorting were ignored.
  // Reading red therefore proves that order 1 beats order 0.
  std::shared_ptr<SpriteRenderer> green = AddSprite({0, 1, 0, 1}, {0, 0}, 1, 0);
  // The first draw notices the order set after attaching; the frame after sorts by it.
  Frame(2);
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Red));
  green->sortingOrder = 2;
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Red)) << "the change is noticed at this draw";
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Green));
}

TEST_F(FramePixelTest, ACameraFillsItsViewportRectangleMeasuredFromTheTopLeft) {
  // This camera sees x from -3.125 to 3.125. The green sprite at x = 10 is 8 units wide, from 6 to
  // 14, so it can reach the window only through the corner camera.
  AddCamera({}, -1, {0, 0, 1, 1});
  // Clear without alpha: an opaque clear colour would cover the whole window, since clearing
  // fills the whole post target.
  std::shared_ptr<Camera> corner = AddCamera({10, 0}, 1, {1, 0, 0, 0});
  // A position of (0.5, 0) and a size of (0.5, 0.5) give columns 200 to 399 and rows 0 to 111,
  // counted from the top.
  corner->ratioPosition = Vector2(0.5f, 0.0f);
  corner->ratioSize = Vector2(0.5f, 0.5f);
  // Wider and taller than the corner camera's whole view.
  AddSprite({0, 1, 0, 1}, {10, 0})->dimensions = Vector2(8, 5);
  Frame();
  for (const auto& [x, y] : {std::pair{300, 56}, std::pair{205, 5}, std::pair{395, 5}, std::pair{205, 107}}) {
    EXPECT_TRUE(Near(WindowPixel(x, y), Green)) << x << ", " << y << " lies in the top-right quarter";
  }
  // These points lie just left of column 200, just below row 111, and well away in the opposite
  // quarter. Blue there shows that the corner camera draws nothing past its rectangle.
  for (const auto& [x, y] : {std::pair{195, 56}, std::pair{300, 118}, std::pair{100, 168}}) {
    EXPECT_TRUE(Near(WindowPixel(x, y), Blue)) << x << ", " << y << " lies outside it";
  }
  const CameraRenderData& data = corner->GetRenderData();
  // Half of 225 is 112.5, stored as 112. The stored y is 0 for a rectangle at the top edge, so it
  // is not a distance from the bottom as in glViewport.
  EXPECT_EQ((std::vector<int>{data.viewportX, data.viewportY, data.viewportWidth, data.viewportHeight}),
            (std::vector<int>{200, 0, 200, 112}));
}

TEST_F(FramePixelTest, TheIndexPicksACellOfTheSheetRowByRowFromTheTopLeft) {
  AddCamera();
  std::shared_ptr<SpriteRenderer> renderer = AddSprite({1, 1, 1, 1}, {0, 0});
  // Replaces AddSprite's picture with one of four different pixels, so that each cell of the 2 x 2
  // split is one colour. Index 2 is row 1, column 0, which is blue.
  renderer->sprite = PictureSprite(2, 2, {255, 0, 0, 255, 0, 255, 0, 255,  //
                                          0, 0, 255, 255, 255, 255, 255, 255});
  renderer->sprite->SetRowsColumns(2, 2, true);
  const Rgba cells[] = {Red, Green, Blue, White};
  for (std::uint32_t index = 0; index < 4; ++index) {
    renderer->index = index;
    Frame();
    EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), cells[index])) << index;
  }
}

TEST_F(FramePixelTest, AScreenSpaceSpriteIsPlacedOnTheTargetWhereverTheCameraLooks) {
  // A sprite placed in the world at (0.25, 0.25) would be 2.75 units, or 176 pixels, left of and
  // below this camera's centre. That is row 288, off the window, so red at the probe means the
  // camera was ignored.
  AddCamera({3, 3});
  std::shared_ptr<SpriteRenderer> renderer = AddSprite({1, 0, 0, 1}, {0.25f, 0.25f});
  renderer->shader = LoadedShader("SpriteScreen2D.shader");
  renderer->dimensions = Vector2(0.1f, 0.2f);
  Frame();
  // Fractions of the target from its centre, y up: a quarter of 400 right, a quarter of 225 up.
  const int x = CentreX + Width / 4;
  const int y = CentreY - Height / 4;
  EXPECT_TRUE(Near(WindowPixel(x, y), Red));
  // The sprite reaches 20 pixels either side of its centre, so 15 is inside and 25 outside.
  // Vertically it reaches 22.5, which 18 and 26 straddle.
  EXPECT_TRUE(Near(WindowPixel(x + 15, y), Red)) << "0.1 of the width is 40 pixels";
  EXPECT_TRUE(Near(WindowPixel(x + 25, y), Black));
  EXPECT_TRUE(Near(WindowPixel(x, y + 18), Red)) << "0.2 of the height is 45 pixels";
  EXPECT_TRUE(Near(WindowPixel(x, y + 26), Black));
}

TEST_F(FramePixelTest, TheColourMeetsTheTextureAsTheBlendModeSays) {
  struct Case {
    BlendMode mode;
    // Worked out per channel, with the colour as 64, 128 and 191. Multiplying gives 128 * 0.25 =
    // 32; adding gives 128 + 64 = 192, while 128 + 128 stops at 255; subtracting gives 128 - 64 =
    // 64, and 128 - 191 stops at 0. Alpha stays 255 in every mode, so it is not added or
    // subtracted with the colours.
    Rgba expected;
  };
  // A grey picture (128) and the colour (0.25, 0.5, 0.75).
  const Case cases[] = {
      {MULTIPLY, {32, 64, 96, 255}},
      {ADDITION, {192, 255, 255, 255}},
      {SUBTRACTION, {64, 0, 0, 255}},
  };
  AddCamera();
  std::shared_ptr<SpriteRenderer> renderer = AddSprite({0.5f, 0.5f, 0.5f, 1}, {0, 0});
  renderer->colour = Colour(0.25f, 0.5f, 0.75f, 1.0f);
  for (const Case& c : cases) {
    renderer->blendMode = c.mode;
    Frame();
    EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), c.expected, 4)) << BlendModeNames[c.mode];
  }
}

TEST_F(FramePixelTest, LightsShadeSpritesByTheirLightFactorAndOnlyWhileLightingIsOn) {
  AddCamera();
  std::shared_ptr<SpriteRenderer> renderer = AddSprite({1, 1, 1, 1}, {0, 0});
  Frame();
  // White comes out even though SetUp makes AmbientColour black.
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), White)) << "with no active light sprites show unlit";

  // A light that adds nothing over a dark grey ambient.
  std::shared_ptr<Light> light = AddLight({0, 0});
  light->diffuse = Colour(0, 0, 0, 1);
  light->ambient = Colour(0.25f, 0.25f, 0.25f, 1);
  struct Case {
    float lightFactor;
    bool lighting;
    int expected;
  };
  // The light factor mixes the unlit and lit colours. Fully lit, white becomes 0.25 * 255 = 64; at
  // 0.5 it is halfway between 64 and 255, about 159. With lighting off the factor no longer
  // matters.
  for (const Case& c : {Case{1.0f, true, 64}, Case{0.0f, true, 255}, Case{0.5f, true, 159}, Case{1.0f, false, 255}}) {
    renderer->lightFactor = c.lightFactor;
    // This is a global, so the value would outlast the test; SetUp turns it on again for the next
    // one.
    LightingEnabled = c.lighting;
    Frame();
    EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), {c.expected, c.expected, c.expected, 255}, 4))
        << c.lightFactor << (c.lighting ? " lit" : " unlit");
  }

  // A white point light right over the sprite brings it back to full brightness; far beyond its
  // radius it adds nothing.
  LightingEnabled = true;
  renderer->lightFactor = 1.0f;
  light->diffuse = Colour(1, 1, 1, 1);
  light->radius = 100.0f;
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), White, 4));
  // The light moves 3 units away, six times this radius. The ambient part does not fade with
  // distance, so 0.25 * 255 = 64 remains.
  light->radius = 0.5f;
  light->GetGameObject()->GetTransform()->SetPosition(Vector2(3, 0));
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), {64, 64, 64, 255}, 4));
}

TEST_F(FramePixelTest, TheEmissiveMapGlowsInTheEmissionColour) {
  AddCamera();
  // A black picture contributes nothing itself, so whatever brightness appears comes from the
  // emissive map.
  std::shared_ptr<SpriteRenderer> renderer = AddSprite({0, 0, 0, 1}, {0, 0});
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Black)) << "no map, no glow";
  renderer->SetEmissiveSprite(PictureSprite(1, 1, {255, 255, 255, 255}));
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), White)) << "the default emission is white";
  renderer->emission = Colour(0, 1, 0, 1);
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Green));
}

TEST_F(FramePixelTest, ACameraPostProcessorDrawsItsSceneThroughItsShader) {
  std::shared_ptr<Camera> camera = AddCamera();
  AddSprite({1, 0, 0, 1}, {0, 0});
  camera->postProcessor = LoadedShader("GreyscalePost.shader");
  struct Case {
    float amount;
    Rgba expected;
  };
  // An amount of 0 must leave the scene as it was, and 1 must turn it fully grey. Red becomes 76,
  // about 0.3 of 255 and not the plain average of 85, so the channels are weighted.
  for (const Case& c : {Case{0.0f, Red}, Case{1.0f, {76, 76, 76, 255}}}) {
    camera->postProcessFloat = c.amount;
    Frame();
    EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), c.expected)) << c.amount;
    EXPECT_TRUE(Near(WindowPixel(CentreX + Unit, CentreY), Black)) << "upright, placed as Unlit2D places it";
  }
}

TEST_F(FramePixelTest, AFrameWithoutCamerasClearsTheWindowToBlack) {
  // The first frame paints the window red, so the later black must come from a clear and not from
  // a window nothing has drawn to.
  std::shared_ptr<Camera> camera = AddCamera({}, 0, {1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Red));
  camera->SetEnabled(false);
  Frame();
  EXPECT_TRUE(Near(WindowPixel(CentreX, CentreY), Black)) << "a disabled camera takes no part";
}

}  // namespace
