/*
 * Runs Lua chunks against live sprites, cameras, lights and text renderers, then checks the C++
 * objects and, for two of the tests, the pixels of the window. Each test puts a game object into
 * the Lua state as a global, runs a chunk that fetches a component from it and writes its fields,
 * and reads the same component back through its C++ pointer. The fixture makes a fresh script
 * manager per test on top of the frame fixture, so globals do not carry over from one test to the
 * next. Where drawing matters, frames have to be run between the script and the pixel check.
 */
#include <memory>
#include <string>

#include "FrameTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "graphics/Renderable.h"
#include "graphics/Shader.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/text/Font.h"
#include "graphics/text/TextRenderer.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "scripting/LuaBindManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// Scripts reach the drawables, cameras and lights of game objects through the script API.
class GraphicsScriptTest : public GraphicsTests::FrameTest {
protected:
  // The frame fixture comes up first, and the bindings are made on top of it. The working
  // directory guard lives to the end of this method, so it covers BindAll as well.
  void SetUp() override {
    FrameTest::SetUp();
    TestSupport::ScopedWorkingDir here(dir.Path());  // no InputKeys.lua: its error is only logged
    manager = std::make_shared<LuaBindManager>();
    manager->BindAll();
  }
  // Undoes SetUp in reverse: the Lua state is closed and the manager dropped while the engine
  // state of the base fixture still stands.
  void TearDown() override {
    manager->CloseState();
    manager.reset();
    FrameTest::TearDown();
  }

  // Reads a Lua value into C++ by way of the global __result, which is set back to nil so that it
  // keeps nothing alive between calls. The text is pasted behind an equals sign, so it must be one
  // expression, not a statement. Callers wrap objects in tostring, which turns a missing shader
  // into the string "nil".
  template <class T>
  T Eval(const std::string& expression) {
    Scripting::LuaState& lua = *manager->GetState();
    lua.RunString("__result = " + expression);
    T value = lua.Get<T>("__result");
    lua.RunString("__result = nil");
    return value;
  }
  // Locals end with their chunk while globals stay, so each later chunk fetches its component
  // again from the global object.
  void Run(const std::string& chunk) { manager->GetState()->RunString(chunk); }

  std::shared_ptr<LuaBindManager> manager;
};

// Both sprites cover the same spot, so the pixel there tells which one was drawn last.
TEST_F(GraphicsScriptTest, ScriptsSetASpriteRenderersFieldsAndItsNewSortingOrderShowsAFrameLater) {
  AddCamera();
  std::shared_ptr<SpriteRenderer> red = AddSprite({1, 0, 0, 1}, {0, 0}, 1, 1);
  std::shared_ptr<SpriteRenderer> green = AddSprite({0, 1, 0, 1}, {0, 0}, 1, 0);
  Frame(2);
  manager->GetState()->Set("green", green->GetGameObject());
  // The shader is assigned twice, and the later assignment is the one that must stand.
  Run(R"(
    local renderer = green:GetSpriteRendererComponent()
    renderer.sortingOrder = 2
    renderer.blendMode = BlendModes.Blend_Addition
    renderer.lightFactor = 0.5
    renderer.index = 3
    renderer.colour = Colour.new(0, 0, 0, 1)
    renderer.dimensions = Vector2.new(2, 1)
    renderer.shader = AssetManager.GetAssetManager():GetShader("SpriteScreen2D.shader")
    renderer.shader = AssetManager.GetAssetManager():GetShader("Sprite2D.shader")
  )");
  // The fractions used here, such as 0.5, are exact in binary, so the floats can be compared for
  // equality.
  EXPECT_EQ(green->sortingOrder, 2);
  EXPECT_EQ(green->blendMode, ADDITION);
  EXPECT_EQ(green->lightFactor, 0.5f);
  EXPECT_EQ(green->index, 3u);
  EXPECT_EQ(green->colour, Colour(0, 0, 0, 1));
  EXPECT_EQ(green->dimensions, Vector2(2, 1));
  EXPECT_EQ(green->shader, AssetManager::GetAssetManager()->GetShader("Sprite2D.shader"));
  EXPECT_EQ(Eval<std::string>("tostring(green:GetSpriteRendererComponent().shader ~= nil)"), "true");
  const GraphicsTests::Rgba Red{255, 0, 0, 255};
  const GraphicsTests::Rgba Green{0, 255, 0, 255};
  // The first frame after the script still shows the old order with red on top. Only the second
  // one draws green last.
  Frame();
  EXPECT_TRUE(GraphicsTests::Near(WindowPixel(200, 112), Red));
  Frame();
  // The result is pure green although red lies beneath: the blend mode combines the sprite's
  // colour with its own picture, 0 + 255 in the green channel. Adding to the frame behind it would
  // have given yellow.
  EXPECT_TRUE(GraphicsTests::Near(WindowPixel(200, 112), Green)) << "added black: the green picture itself";

  EXPECT_EQ(Eval<int>("BlendModes.Blend_Subtraction"), 2);
  EXPECT_EQ(Eval<std::string>("tostring(SpriteRenderer.new().shader)"), "nil") << "a new renderer has no shader";
}

// Zoom and the post-processing values are plain fields to a script, while the sorting order goes
// through a setter. The negative order checks that the sign survives.
TEST_F(GraphicsScriptTest, ScriptsSetACamerasZoomOrderAndPostProcessing) {
  std::shared_ptr<Camera> camera = AddCamera();
  manager->GetState()->Set("object", camera->GetGameObject());
  Run(R"(
    local camera = object:GetCameraComponent()
    camera.zoom = 2
    camera:SetSortingOrder(-4)
    camera.postProcessor = AssetManager.GetAssetManager():GetShader("GreyscalePost.shader")
    camera.postProcessFloat = 0.5
  )");
  EXPECT_EQ(camera->zoom, 2.0f);
  EXPECT_EQ(camera->sortingOrder, -4);
  EXPECT_EQ(camera->postProcessor, AssetManager::GetAssetManager()->GetShader("GreyscalePost.shader"));
  EXPECT_EQ(camera->postProcessFloat, 0.5f);
  // A camera made by the script belongs to no object, so this reads the constructor's defaults and
  // not the values set above.
  EXPECT_EQ(Eval<float>("Camera.new().zoom"), 1.0f);
  EXPECT_EQ(Eval<std::string>("tostring(Camera.new().postProcessor)"), "nil");
}

TEST_F(GraphicsScriptTest, ScriptsSetALightsColoursRadiusAndIntensity) {
  std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Lamp");
  object->AddLightSourceComponent();
  auto light = object->GetComponent<Light>();
  // Stops the test here if the component is missing, since the lines below dereference it.
  ASSERT_TRUE(light);
  manager->GetState()->Set("lamp", object);
  Run(R"(
    local light = lamp:GetLightComponent()
    light:SetAmbientColour(0.1, 0.2, 0.3, 1)
    light:SetDiffuseColour(2, 0, 0, 1)
    light:SetSpecularColour(0, 0, 1, 0.5)
    light:SetRadius(3)
    light:SetIntensity(0.25)
  )");
  EXPECT_EQ(light->ambient, Colour(0.1f, 0.2f, 0.3f, 1));
  // The red value of 2 comes through unchanged, so the setter does not clamp to 1.
  EXPECT_EQ(light->diffuse, Colour(2, 0, 0, 1));
  EXPECT_EQ(light->specular, Colour(0, 0, 1, 0.5f));
  EXPECT_EQ(light->radius, 3.0f);
  EXPECT_EQ(light->intensity, 0.25f);
  // Only the green channel is written, turning (2, 0, 0, 1) into (2, 1, 0, 1). If the script were
  // given a copy of the colour, the light would still hold (2, 0, 0, 1).
  Run("local light = lamp:GetLightComponent() light.radius = 7 light.intensity = 2 light.diffuse.g = 1");
  EXPECT_EQ(light->radius, 7.0f);
  EXPECT_EQ(light->intensity, 2.0f);
  EXPECT_EQ(light->diffuse, Colour(2, 1, 0, 1)) << "colour variables are references into the light";
  EXPECT_EQ(Eval<float>("Light.new().radius"), 100.0f);
}

// World-space red text at the origin, seen by a camera there: a script's message is what it draws.
TEST_F(GraphicsScriptTest, TheMessageAScriptWritesIsWhatATextRendererDraws) {
  AddCamera();
  std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Lives");
  object->GetTransform()->SetPosition(Vector2(-1.0f, -0.5f));
  auto text = std::make_shared<TextRenderer>();
  // The font is built straight from the source tree's file and does not go through the asset
  // manager.
  text->font = std::make_shared<Font>(
      (GraphicsTests::SourceAssets() / "Resources" / "Fonts" / "DejaVuSansMono.ttf").string());
  text->size = 240;
  text->isWorldSpace = true;
  text->colour = Colour(1.0f, 0.0f, 0.0f, 1.0f);
  object->AddComponent(std::static_pointer_cast<Component>(text));
  // Looks at every second pixel in both directions, a quarter of the window. The limits let in
  // softened glyph edges that are at least half red: (130, 0, 0) counts, (120, 0, 0) does not.
  const auto redPixels = [this] {
    int count = 0;
    for (int y = 0; y < Height; y += 2)
      for (int x = 0; x < Width; x += 2) {
        const GraphicsTests::Rgba pixel = WindowPixel(x, y);
        if (pixel[0] >= 128 && pixel[1] <= 16 && pixel[2] <= 16) ++count;
      }
    return count;
  };
  Frame(2);
  EXPECT_EQ(redPixels(), 0) << "an empty message";
  manager->GetState()->Set("label", object);
  Run("label:GetTextRendererComponent().message.text = 'H'");
  EXPECT_EQ(text->message.text, "H");
  Frame(2);
  // Kept as the measure for the second letter. More than 50 samples stand for roughly 200 red
  // pixels.
  const int one = redPixels();
  EXPECT_GT(one, 50);
  Run("local t = label:GetTextRendererComponent() t.message.text = t.message.text .. 'H'");
  Frame(2);
  // A second H should about double the count. Asking for half as much again leaves room for
  // sampling: with 101 samples for one letter, more than 101 + 50 = 151 are needed.
  EXPECT_GT(redPixels(), one + one / 2) << "a second letter";
}

}  // namespace
