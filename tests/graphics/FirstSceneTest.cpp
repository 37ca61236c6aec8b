#include <GL/glew.h>

#include <stb_image_write.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/GraphicsManager.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"
#include "object/GameObject.h"
#include "object/PlayState.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;
namespace fs = std::filesystem;
using GraphicsTests::Rgba;

namespace {

constexpr int Width = 800;
constexpr int Height = 450;

class FirstSceneTest : public GraphicsTests::GLTest {
protected:
  FirstSceneTest() : GLTest(Width, Height) {}
  void TearDown() override {
    CloseLuaState();  // the asset tree's script made it
    GLTest::TearDown();
  }

  // The window as RGBA rows, the top row first.
  static std::vector<unsigned char> Screenshot() {
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(Width) * Height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(Width) * 4;
    for (int y = 0; y < Height; ++y) {
      std::copy_n(bottomUp.begin() + (Height - 1 - y) * row, row, topDown.begin() + y * row);
    }
    return topDown;
  }

  // Kept beside the test programs in the build folder.
  static void KeepArtifact(const std::string& name, const std::vector<unsigned char>& picture) {
    const fs::path artifacts = fs::read_symlink("/proc/self/exe").parent_path() / "artifacts";
    fs::create_directories(artifacts);
    ASSERT_NE(stbi_write_png((artifacts / name).c_str(), Width, Height, 4, picture.data(), Width * 4), 0);
  }

  // The scene of the build index made current while playing, as a script's LoadScene does,
  // then one frame's update and render.
  void PlayScene(SceneManager& scenes, std::int64_t index) {
    scenes.RequestState(SceneState::Play);
    for (int frame = 0; frame < 4 && !playing; ++frame) scenes.ApplyStateChange();
    // The index changes when the request is taken up, the scene a frame later.
    const auto loaded = [&] { return static_cast<std::int64_t>(scenes.GetCurrentScene()->GetBuildIndex()) == index; };
    if (!loaded()) scenes.LoadSceneByIndex(static_cast<std::int32_t>(index));
    for (int frame = 0; frame < 4 && !loaded(); ++frame) scenes.ApplyStateChange();
    ASSERT_TRUE(loaded());
    GameObjectManager::GetGameObjectManager()->BroadcastMessage(&Message::Update);
    GraphicsManager::GetGraphicsManager()->Update();
    GraphicsManager::GetGraphicsManager()->Render();
  }

  void StartGame() {
    LayerTagManager::GetLayerTagManager()->Initialise();
    AssetManager::GetAssetManager()->Initialise();
    GraphicsManager::GetGraphicsManager()->Initialise();
  }
};

// The game's own scenes through the same window.
using KethraScreensTest = FirstSceneTest;

// Pixels of a world point at zoom 1 through a camera at the origin: 128 per unit at 800 x 450.
std::pair<int, int> Pixel(float x, float y) {
  return {static_cast<int>(Width / 2 + x * 128), static_cast<int>(Height / 2 - y * 128)};
}

TEST_F(FirstSceneTest, TheGamesFirstSceneShowsItsSpritesOverTheSky) {
  // The game runs in its asset tree: scenes are read from there when they load.
  TestSupport::ScopedWorkingDir inAssets(GraphicsTests::SourceAssets());
  StartGame();

  // The game's menu holds build index 1; the first scene plays at index 4.
  SceneManager scenes;
  ASSERT_TRUE(scenes.GetSceneByIndex(4)) << "no scene file has build index 4";
  PlayScene(scenes, 4);
  EXPECT_EQ(scenes.GetCurrentScene()->name, "FirstScene.json");
  EXPECT_FALSE(GameObjectManager::GetGameObjectManager()->GetGameObjectByName("Camera")) << "the default camera went";
  ASSERT_EQ(GraphicsManager::GetGraphicsManager()->GetCameras().size(), 1u)
      << ::testing::PrintToString(Debug::GetSystemHistory());

  const std::vector<unsigned char> picture = Screenshot();
  KeepArtifact("first_scene.png", picture);

  const auto at = [&](std::pair<int, int> pixel) { return GraphicsTests::PixelAt(picture, Width, pixel.first, pixel.second); };
  const Rgba planet = at(Pixel(1.7f, 0.55f));
  EXPECT_GT(planet[0], 150) << "the planet's orange";
  EXPECT_GT(planet[0], planet[2] + 80);
  const Rgba ship = at(Pixel(-1.6f, -0.4f));
  EXPECT_GT(ship[0] + ship[1] + ship[2], 3 * 150) << "the ship's light hull";
  const Rgba rock = at(Pixel(0.3f, -1.0f));
  EXPECT_GT(rock[0], 70) << "an asteroid's grey";
  EXPECT_LT(std::abs(rock[0] - rock[2]), 60);
  const Rgba sky = at({20, 20});
  EXPECT_LT(sky[0] + sky[1], 120) << "the dark sky in a corner";
  EXPECT_GT(sky[2], sky[1]);
}

TEST_F(KethraScreensTest, TheMenuShowsItsTwoButtonsOverTheSky) {
  TestSupport::ScopedWorkingDir inAssets(GraphicsTests::SourceAssets());
  StartGame();
  SceneManager scenes;
  PlayScene(scenes, 1);
  EXPECT_EQ(scenes.GetCurrentScene()->name, "Menu.json");
  ASSERT_EQ(GraphicsManager::GetGraphicsManager()->GetCameras().size(), 1u) << "the menu's own camera alone";

  const std::vector<unsigned char> picture = Screenshot();
  KeepArtifact("kethra_menu.png", picture);
  const auto at = [&](float x, float y) {
    const auto pixel = Pixel(x, y);
    return GraphicsTests::PixelAt(picture, Width, pixel.first, pixel.second);
  };
  // Left of each label, on the light panel the menu tints blue-grey.
  for (const float y : {0.0f, -0.6f}) {
    const Rgba panel = at(-0.65f, y);
    EXPECT_GT(panel[0], 90) << "the panel at y " << y;
    EXPECT_GE(panel[2], panel[0]) << "its blue-grey tint at y " << y;
  }
  const Rgba between = at(-0.65f, -0.3f);
  EXPECT_LT(between[0] + between[1], 160) << "the sky between the two buttons";
}

TEST_F(KethraScreensTest, TheLevelShowsTheShipWhereItsTransformIs) {
  TestSupport::ScopedWorkingDir inAssets(GraphicsTests::SourceAssets());
  StartGame();
  SceneManager scenes;
  PlayScene(scenes, 2);
  EXPECT_EQ(scenes.GetCurrentScene()->name, "Level.json");
  const auto ship = GameObjectManager::GetGameObjectManager()->GetGameObjectByName("Ship");
  ASSERT_TRUE(ship);
  const Vector2 position = ship->GetTransform()->GetPosition();

  const std::vector<unsigned char> picture = Screenshot();
  KeepArtifact("kethra_level.png", picture);
  const auto at = [&](float x, float y) {
    const auto pixel = Pixel(x, y);
    return GraphicsTests::PixelAt(picture, Width, pixel.first, pixel.second);
  };
  const Rgba hull = at(position.x, position.y);
  EXPECT_GT(hull[0] + hull[1] + hull[2], 3 * 150) << "the ship's light hull under its shield";
  const Rgba beside = at(position.x + 0.6f, position.y + 0.5f);
  EXPECT_LT(beside[0] + beside[1] + beside[2], 3 * 120) << "dark sky beside the ship";
}

}  // namespace
