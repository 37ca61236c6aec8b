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
};

// Pixels of a world point at zoom 1 through a camera at the origin: 128 per unit at 800 x 450.
std::pair<int, int> Pixel(float x, float y) {
  return {static_cast<int>(Width / 2 + x * 128), static_cast<int>(Height / 2 - y * 128)};
}

TEST_F(FirstSceneTest, TheGamesFirstSceneShowsItsSpritesOverTheSky) {
  LayerTagManager::GetLayerTagManager()->Initialise();
  // The game runs in its asset tree: scenes are read from there when they load.
  TestSupport::ScopedWorkingDir inAssets(GraphicsTests::SourceAssets());
  AssetManager::GetAssetManager()->Initialise();
  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  graphics->Initialise();

  // As the game's first frames do: Play loads the scene of build index 1.
  SceneManager scenes;
  ASSERT_TRUE(scenes.GetSceneByIndex(1)) << "no scene file has build index 1";
  scenes.RequestState(SceneState::Play);
  for (int frame = 0; frame < 4 && scenes.GetCurrentIndex() != 1; ++frame) scenes.ApplyStateChange();
  ASSERT_EQ(scenes.GetCurrentIndex(), 1);
  EXPECT_EQ(scenes.GetCurrentScene()->name, "FirstScene.json");
  EXPECT_FALSE(GameObjectManager::GetGameObjectManager()->GetGameObjectByName("Camera")) << "the default camera went";
  ASSERT_EQ(graphics->GetCameras().size(), 1u) << ::testing::PrintToString(Debug::GetSystemHistory());
  GameObjectManager::GetGameObjectManager()->BroadcastMessage(&Message::Update);
  graphics->Update();
  graphics->Render();

  const std::vector<unsigned char> picture = Screenshot();
  // Kept beside the test programs in the build folder.
  const fs::path artifacts = fs::read_symlink("/proc/self/exe").parent_path() / "artifacts";
  fs::create_directories(artifacts);
  ASSERT_NE(stbi_write_png((artifacts / "first_scene.png").c_str(), Width, Height, 4, picture.data(), Width * 4), 0);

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

}  // namespace
