#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "component/Component.h"
#include "platform/GLContext.h"
#include "platform/Window.h"
#include "support/GLErrorCheck.h"
#include "support/TestSupport.h"

namespace GraphicsTests {

using TestSupport::InstallGLErrorCheck;

// A hidden window with a current OpenGL context, the GL error check, images flipped on load as
// the engine has them, start-up's PixelsPerUnit, the graphics manager sized as the window, and
// empty log histories. Afterwards every game object is removed (so cameras, lights and drawables
// leave the graphics manager), the manager's light records and the lighting state start over,
// every engine GL object is released while the context still exists, and the shared asset
// manager is emptied.
class GLTest : public ::testing::Test {
protected:
  explicit GLTest(int width = 64, int height = 64) : windowWidth(width), windowHeight(height) {}
  void SetUp() override;
  void TearDown() override;

  int windowWidth;
  int windowHeight;
  Platform::WindowHandle window = nullptr;
  Platform::GLContextHandle context = nullptr;
  TestSupport::TempDir dir;
};

// The game's asset tree in the source folder.
std::filesystem::path SourceAssets();
// A file of the tests' own data folder (VORREL_TEST_DATA), e.g. "images/palette.png".
std::filesystem::path TestData(const std::string& relative);
// Copies the standard shaders and textures into `root`/Resources, registers the graphics asset
// kinds with the shared asset manager and loads `root` as its working directory.
void LoadStandardAssets(const std::filesystem::path& root);
// The shared asset manager with the graphics kinds registered (textures, shaders, materials, sprites).
void RegisterGraphicsAssetKinds();

// Error-log lines, without their prefix.
std::vector<std::string> ErrorLines();
std::vector<std::string> SystemLines();

// A DDS file: the 128-byte header with the fields the engine reads, then `dataBytes` bytes of
// block data (a repeating pattern unless `data` is given).
std::string DdsFile(std::uint32_t width, std::uint32_t height, std::uint32_t mipCount, const char* fourCC,
                    std::size_t dataBytes, const std::string& data = "");
// One 8-byte DXT1 block of a single opaque colour (RGB565).
std::string SolidDxt1Block(std::uint16_t colour565);

// Writes a PNG of `channels` 8-bit channels per pixel, rows given top first (folders made).
void WritePng(const std::filesystem::path& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels);
// A JPG of the colour (128, 128, 128), written by hand: the image writer's JPG encoder trips the
// undefined-behaviour checks.
void WriteGreyJpg(const std::filesystem::path& path, int width, int height);

// A component's keys written into one JSON object at `path`; the file's text.
std::string WriteComponentFile(VorrelEngine::Component& component, const std::filesystem::path& path);
// Reads the object at `path` into the component, one key per Deserialize call as a game object's
// reader does; false at the first call that refuses.
bool ReadComponentFile(VorrelEngine::Component& component, const std::filesystem::path& path);

using Rgba = std::array<int, 4>;
// Level 0 of the bound-or-given texture as RGBA bytes, OpenGL's first row (the bottom) first.
std::vector<unsigned char> ReadTextureRgba(std::uint32_t texture, int width, int height);
Rgba PixelAt(const std::vector<unsigned char>& rgba, int width, int x, int y);

}  // namespace GraphicsTests
