/*
 * Gives the graphics tests their window and OpenGL context, their asset tree, handmade image files
 * and ways to read logs, components and textures back. The fixture brings up global engine state
 * in SetUp and puts it back in TearDown, because the managers are shared by the tests of one
 * process. Asset loading copies the standard folders into a test's own directory and then
 * initialises the shared asset manager there. The DDS and JPG writers build their files byte by
 * byte, so the tests know exactly what a loader is given.
 */
#include "GraphicsTestSupport.h"

#include <GL/glew.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "assets/AssetManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Material.h"
#include "graphics/Renderable.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "platform/Controller.h"
#include "object/GameObjectManager.h"
#include "runtime/ServiceHolders.h"
#include "utilities/Debug.h"
#include "utilities/JsonFileReader.h"
#include "utilities/JsonFileWriter.h"
#include "utilities/JsonTokenHandler.h"

namespace fs = std::filesystem;
using namespace VorrelEngine;

namespace GraphicsTests {

namespace {

// Lines that do not begin with the prefix are dropped, and the rest lose it: "[SYSTEM_ERROR] x"
// becomes "x". A line shorter than the prefix compares as different and is dropped too.
std::vector<std::string> WithoutPrefix(const std::vector<std::string>& history, const char* prefix) {
  std::vector<std::string> lines;
  const std::size_t length = std::strlen(prefix);
  for (const std::string& line : history) {
    if (line.compare(0, length, prefix) == 0) lines.push_back(line.substr(length));
  }
  return lines;
}

// Stores the value lowest byte first, whatever the byte order of the machine: 124 becomes 7C 00 00
// 00. It overwrites in place, so the string must already reach to at + 4.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// A failed ASSERT returns from here at once and the test body is skipped, but TearDown still runs.
// The function pointers must be loaded before the error check is installed, as that and all later
// GL work call through them.
void GLTest::SetUp() {
  Debug::ClearHistories();
  // Controller support comes up before the GL driver: SDL loads it (and libudev with its
  // thread-local storage) on first use, and loaded after the driver's LLVM it moves the thread's
  // TLS table under LeakSanitizer's record of it, so the leak check at the end crashes now and
  // then ("Tracer caught signal 11").
  Platform::IsControllerConnected(0);
  window = Platform::CreateWindow("Kethra", windowWidth, windowHeight);
  ASSERT_NE(window, nullptr) << "needs a display (run under xvfb-run)";
  std::string failure;
  context = Platform::CreateGLContext(window, &failure);
  ASSERT_NE(context, nullptr) << failure;
  ASSERT_TRUE(Platform::InitialiseGLFunctions(&failure)) << failure;
  InstallGLErrorCheck();
  Texture::SetFlipImagesOnLoad(true);
  PixelsPerUnit = 256.0f;
  GraphicsManager::GetGraphicsManager()->OnResize(windowWidth, windowHeight);
}

// The order matters: objects go first, then the assets and cached GL objects, and the context
// last, because GL objects can only be deleted while it is current. The guard covers a SetUp that
// stopped before there was a context.
void GLTest::TearDown() {
  if (context) {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GameObjectManager::GetGameObjectManager()->DestroyAllExcept(0);
    // The manager outlives the test: its light records and the shared lighting state start over.
    GraphicsManager::GetGraphicsManager()->GetLightData().fill(LightData{});
    AmbientColour = Colour(0.0f, 0.0f, 0.0f, 1.0f);
    LightingEnabled = true;
    AssetManager::GetAssetManager()->Uninitialise();
    GraphicsManager::GetGraphicsManager()->ReleaseCachedGLObjects();
    // Unhooks the error check, so the driver has no callback left to call while the context is
    // being deleted.
    glDebugMessageCallback(nullptr, nullptr);
    Platform::DeleteGLContext(context);
  }
  // Outside the guard, since a window may exist even though its context could not be made.
  Platform::DestroyWindow(window);
}

// Climbs from this source file through tests/graphics and tests to the project folder, so moving
// the file to another depth breaks the path.
fs::path SourceAssets() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets"; }

// Without the environment variable the root is empty and the path is taken relative to the working
// directory.
fs::path TestData(const std::string& relative) {
  const char* root = std::getenv("VORREL_TEST_DATA");
  return fs::path(root != nullptr ? root : "") / relative;
}

void RegisterGraphicsAssetKinds() {
  AssetKindRegistry& registry = AssetManager::GetAssetManager()->GetKindRegistry();
  Texture::RegisterAssetKinds(registry);
  Shader::RegisterAssetKinds(registry);
  Material::RegisterAssetKinds(registry);
  Sprite::RegisterAssetKinds(registry);
}

// A test may put its own files into these folders beforehand. The copy merges with what is there,
// but it throws if a file of the same name exists, so own files need names the standard tree does
// not use. The asset kinds are registered before Initialise, which does the loading.
void LoadStandardAssets(const fs::path& root) {
  for (const char* folder : {"Shaders", "Textures"}) {
    fs::create_directories(root / "Resources" / folder);
    fs::copy(SourceAssets() / "Resources" / folder, root / "Resources" / folder, fs::copy_options::recursive);
  }
  RegisterGraphicsAssetKinds();
  TestSupport::ScopedWorkingDir inRoot(root);
  AssetManager::GetAssetManager()->Initialise();
}

std::vector<std::string> ErrorLines() { return WithoutPrefix(Debug::GetErrorHistory(), "[SYSTEM_ERROR] "); }

// Debug lines in the same history begin with "[SYSTEM_DEBUG]", which does not match this prefix,
// so they are left out.
std::vector<std::string> SystemLines() {
  std::vector<std::string> lines = WithoutPrefix(Debug::GetSystemHistory(), "[SYSTEM] ");
  return lines;
}

// Header offsets are written as 4 + n, where 4 skips the "DDS " mark and n counts within the
// 124-byte header. Height comes before width. dataBytes is recorded as given even if `data` has
// another length, and fourCC must have at least four characters.
std::string DdsFile(std::uint32_t width, std::uint32_t height, std::uint32_t mipCount, const char* fourCC,
                    std::size_t dataBytes, const std::string& data) {
  std::string bytes = "DDS ";
  bytes.resize(128, '\0');
  Put32(bytes, 4 + 0, 124);
  Put32(bytes, 4 + 8, height);
  Put32(bytes, 4 + 12, width);
  Put32(bytes, 4 + 16, static_cast<std::uint32_t>(dataBytes));
  Put32(bytes, 4 + 24, mipCount);
  Put32(bytes, 4 + 72, 32);
  Put32(bytes, 4 + 76, 0x4);
  std::memcpy(&bytes[4 + 80], fourCC, 4);
  if (!data.empty()) {
    bytes += data;
  } else {
    // Gives 11, 48, 85 and so on modulo 256. As 37 is odd, the 256 values are all different before
    // the pattern repeats, so shifted or swapped data shows up.
    for (std::size_t i = 0; i < dataBytes; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
  }
  return bytes;
}

// The block is two 16-bit end points, low byte first, and four bytes of indices. Pure red, 0xF800,
// gives 00 F8 and six zero bytes.
std::string SolidDxt1Block(std::uint16_t colour565) {
  std::string block(8, '\0');
  block[0] = static_cast<char>(colour565 & 0xFF);
  block[1] = static_cast<char>(colour565 >> 8);
  return block;  // second end point 0 and every index 0: the first end point, opaque
}

// Rows are packed without padding, so `pixels` must hold width * height * channels bytes. A failed
// write marks the test as failed but only returns from this function, and the caller goes on.
void WritePng(const fs::path& path, int width, int height, int channels, const std::vector<unsigned char>& pixels) {
  fs::create_directories(path.parent_path());
  ASSERT_NE(stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels), 0);
}

void WriteGreyJpg(const fs::path& path, int width, int height) {
  fs::create_directories(path.parent_path());
  // Baseline, three components without subsampling, every 8 x 8 block only a zero DC
  // difference and an end of block: one-bit codes from one-entry Huffman tables.
  std::string jpg = "\xFF\xD8";
  // The length is passed explicitly because the literal holds zero bytes that would otherwise end
  // the string. The segment length 0x43 is 67: two for itself, one for the table number and 64
  // entries.
  jpg += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
  jpg += std::string("\xFF\xC0\x00\x11\x08", 5);
  // JPG stores sizes high byte first and height before width, unlike the DDS header above.
  jpg += {static_cast<char>(height >> 8), static_cast<char>(height & 0xFF), static_cast<char>(width >> 8),
          static_cast<char>(width & 0xFF), 3};
  for (char id = 1; id <= 3; ++id) jpg += {id, '\x11', '\x00'};
  jpg += std::string("\xFF\xC4\x00\x26", 4);
  // One table for DC and one for AC, each with a single one-bit code for symbol 0. That makes 1 +
  // 16 + 1 = 18 bytes per table, and 2 * 18 + 2 = 38 is the length 0x26 written above.
  for (char tableClass : {'\x00', '\x10'}) {
    jpg += tableClass;
    jpg += '\x01';
    jpg += std::string(15, '\x00');
    jpg += '\x00';
  }
  jpg += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00", 14);
  // Partial blocks count as whole ones: a width of 10 needs (10 + 7) / 8 = 2 blocks. Each block
  // takes two one-bit codes for each of three components, so one block is 6 bits.
  const std::size_t blocks = static_cast<std::size_t>((width + 7) / 8) * ((height + 7) / 8);
  const std::size_t bits = blocks * 3 * 2;
  std::string data((bits + 7) / 8, '\0');
  // For one block, 6 bits are used and the byte becomes 0xFF >> 6 = 0x03: six zero codes, then two
  // ones.
  if (bits % 8 != 0) data.back() = static_cast<char>(0xFF >> (bits % 8));  // padded with ones
  for (char byte : data) {
    jpg += byte;
    // Within the scan data a 0xFF must be followed by a zero byte, or a decoder takes it for a
    // marker.
    if (byte == '\xFF') jpg += '\0';
  }
  jpg += "\xFF\xD9";
  std::ofstream(path, std::ios::binary) << jpg;
}

// The inner scope ends the writer before the file is read back, so the text is complete.
std::string WriteComponentFile(Component& component, const fs::path& path) {
  {
    JsonFileWriter file(path);
    file.GetWriter().StartObject();
    component.Serialize(file.GetWriter());
    file.GetWriter().EndObject();
  }
  return TestSupport::ReadFile(path);
}

// Each Deserialize call must use up the whole value of its key, because the next token is taken as
// a key or as the end of the object. A file that ends before the closing brace also gives false.
bool ReadComponentFile(Component& component, const fs::path& path) {
  JsonFileReader file(path);
  if (!file.Step() || !file.GetHandler().IsType("StartObject")) return false;
  while (file.Step()) {
    if (file.GetHandler().IsType("EndObject")) return true;
    if (!component.Deserialize(file.GetReader(), file.GetStream(), file.GetHandler())) return false;
  }
  return false;
}

// OpenGL writes the whole level without knowing the size of the buffer, so width and height must
// be those of the texture. The texture stays bound afterwards.
std::vector<unsigned char> ReadTextureRgba(std::uint32_t texture, int width, int height) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// For a width of 4, the pixel at x 1, y 2 starts at byte (2 * 4 + 1) * 4 = 36. Rows count in the
// order of the buffer, so for ReadTextureRgba y 0 is the bottom.
Rgba PixelAt(const std::vector<unsigned char>& rgba, int width, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace GraphicsTests
