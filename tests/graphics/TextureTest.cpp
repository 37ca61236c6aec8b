/*
 * Checks that image files and raw pixels become OpenGL textures with the expected size, format,
 * sampling settings and pixels, and that unusable files leave an invalid object with id 0 and
 * logged errors. A typical test writes a small file into the fixture's directory, or takes one
 * from the test data or source assets, builds a Texture from its path and then queries OpenGL
 * directly, so the uploaded state is compared as well as what the object reports. The
 * constructor's flag goes with the kind of file: true for DDS, false for PNG and JPG. Errors
 * gather in one log shared by the loads of a test, so it is cleared between loads whose exact
 * lines are compared.
 */
#include <GL/glew.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "graphics/Texture.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;
using GraphicsTests::DdsFile;
using GraphicsTests::ErrorLines;
using GraphicsTests::PixelAt;
using GraphicsTests::ReadTextureRgba;
using GraphicsTests::Rgba;

namespace {

// Builds on the GL fixture, whose dir receives the files written here. The two query helpers bind
// the texture they are asked about and leave it bound, so a test that needs a certain binding
// afterwards must set it again.
class TextureTest : public GraphicsTests::GLTest {
protected:
  // Returns the full path as a string because the Texture constructor takes one and the expected
  // error lines end in that same text.
  std::string WriteFile(const std::string& name, const std::string& bytes) { return dir.Write(name, bytes).string(); }

  // A level without an image answers 0 for its width, which is how the tests prove that a mip
  // level was not uploaded.
  static GLint LevelParameter(const Texture& texture, GLint level, GLenum parameter) {
    glBindTexture(GL_TEXTURE_2D, texture.GetId());
    // Starts at -1 so that a query which fails and writes nothing cannot pass for the 0 of a
    // missing level.
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
    return value;
  }
  static GLint Parameter(const Texture& texture, GLenum parameter) {
    glBindTexture(GL_TEXTURE_2D, texture.GetId());
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
  }
};

// DXT1 stores each 4 x 4 block in 8 bytes, so level 0 has 64 x 64 blocks, or 32768 bytes, and each
// halving of the sides quarters that. Below 4 pixels a level still takes one whole block.
TEST_F(TextureTest, DdsMipChainUploadsEveryLevelAtItsBlockSize) {
  // 256 x 256 DXT1 with 9 levels: 43704 bytes of blocks.
  const std::string path = WriteFile("Chain.dds", DdsFile(256, 256, 9, "DXT1", 43704));
  Texture texture(path, true);
  ASSERT_TRUE(texture.IsValid()) << ::testing::PrintToString(ErrorLines());
  EXPECT_TRUE(ErrorLines().empty());
  EXPECT_EQ(texture.GetWidth(), 256);
  EXPECT_EQ(texture.GetHeight(), 256);
  EXPECT_FLOAT_EQ(texture.GetAspectRatio(), 1.0f);
  // The DDS path reports 0 channels, unlike the decoded images further down, which report 3 or 4.
  EXPECT_EQ(texture.GetChannels(), 0);

  // The 4, 2 and 1 pixel levels each need one block, hence the three eights at the end. The sum is
  // 43704, the data size given to DdsFile, so a wrong offset or size for one level would run out
  // of step with the file.
  const GLint sizes[] = {32768, 8192, 2048, 512, 128, 32, 8, 8, 8};
  for (GLint level = 0; level < 9; ++level) {
    EXPECT_EQ(LevelParameter(texture, level, GL_TEXTURE_WIDTH), 256 >> level) << level;
    EXPECT_EQ(LevelParameter(texture, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), sizes[level]) << level;
  }
  // Level 8 is already 256 >> 8 = 1 pixel wide, so nothing may follow it.
  EXPECT_EQ(LevelParameter(texture, 9, GL_TEXTURE_WIDTH), 0);
}

TEST_F(TextureTest, DdsFormatsAreUploadedCompressedLinearAndRepeating) {
  struct Case {
    const char* fourCC;
    GLenum format;
    // Bytes for one 4 x 4 block, from which both the file's data size and the expected level sizes
    // are worked out.
    std::size_t blockBytes;
  };
  const Case cases[] = {{"DXT1", GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8},
                        {"DXT3", GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16},
                        {"DXT5", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16}};
  for (const Case& c : cases) {
    // 16 x 8: two by two blocks in level 0, one block in level 1.
    Texture texture(WriteFile(std::string(c.fourCC) + ".dds", DdsFile(16, 8, 2, c.fourCC, 10 * c.blockBytes)), true);
    ASSERT_TRUE(texture.IsValid()) << c.fourCC;
    EXPECT_FLOAT_EQ(texture.GetAspectRatio(), 2.0f);
    EXPECT_EQ(LevelParameter(texture, 0, GL_TEXTURE_INTERNAL_FORMAT), static_cast<GLint>(c.format)) << c.fourCC;
    // 16 x 8 pixels are 4 x 2 blocks, eight in all, and the 8 x 4 level below is 2 x 1, two more.
    // Together they use up the ten blocks written to the file: 80 bytes for DXT1, 160 for the
    // other two.
    EXPECT_EQ(LevelParameter(texture, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), static_cast<GLint>(8 * c.blockBytes));
    EXPECT_EQ(LevelParameter(texture, 1, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), static_cast<GLint>(2 * c.blockBytes));
    for (GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
      // GL_LINEAR as the minifying filter samples level 0 alone, so the smaller levels are
      // uploaded but not used with this setting.
      EXPECT_EQ(Parameter(texture, filter), GL_LINEAR) << c.fourCC;
    }
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
      EXPECT_EQ(Parameter(texture, wrap), GL_REPEAT) << c.fourCC;
    }
  }
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_NE(bound, -1);
}

// A header with a mip count of 0 is not an error: the texture gets an id and counts as valid, yet
// level 0 has no image. The count is taken literally and not raised to 1, even though the file
// carries the 64 bytes that one 8 x 8 DXT5 level needs.
TEST_F(TextureTest, DdsMipCountsZeroAndOne) {
  Texture empty(WriteFile("Empty.dds", DdsFile(8, 8, 0, "DXT5", 64)), true);
  EXPECT_TRUE(empty.IsValid());
  EXPECT_NE(empty.GetId(), 0u);
  EXPECT_EQ(LevelParameter(empty, 0, GL_TEXTURE_WIDTH), 0) << "no image data at all";

  Texture single(WriteFile("Single.dds", DdsFile(8, 8, 1, "DXT5", 64)), true);
  EXPECT_TRUE(single.IsValid());
  EXPECT_EQ(LevelParameter(single, 0, GL_TEXTURE_WIDTH), 8);
  EXPECT_EQ(LevelParameter(single, 1, GL_TEXTURE_WIDTH), 0);
  EXPECT_TRUE(ErrorLines().empty());
}

// Each failure must log exactly two lines in order, the specific reason and then the general one
// naming the file, and must leave id 0, which OpenGL reserves for no texture.
TEST_F(TextureTest, UnusableDdsFilesAreReportedAndLeaveNoTexture) {
  struct Case {
    const char* label;
    std::string bytes;  // none: the file does not exist
    std::string message;
    // Whether the reason line ends with the path; the unknown format message stands without it.
    bool withPath;
  };
  // A good file to damage: replacing its first four bytes breaks the magic, and cutting it to 100
  // bytes leaves less than the 128 that the magic and header take.
  const std::string header = DdsFile(8, 8, 1, "DXT1", 32);
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  // The limit depends on the driver, so it is asked for and doubled; a fixed number could be
  // within reach on some machine.
  const std::uint32_t tooLarge = static_cast<std::uint32_t>(largest) * 2;
  const Case cases[] = {
      {"missing", "", "DDS Error: File does not exist at", true},
      {"not DDS", "PNG " + header.substr(4), "DDS Error: Invalid File at", true},
      {"shorter than its magic", "DD", "DDS Error: Invalid File at", true},
      {"shorter than its header", header.substr(0, 100), "DDS Error: Invalid File at", true},
      {"zero width", DdsFile(0, 8, 1, "DXT1", 32), "DDS Error: Invalid File at", true},
      {"zero height", DdsFile(8, 0, 1, "DXT1", 32), "DDS Error: Invalid File at", true},
      {"other format", DdsFile(8, 8, 1, "ATI2", 64), "DDS Error: Unknown format", false},
      {"too wide", DdsFile(tooLarge, 4, 1, "DXT1", 64), "DDS Error: Image larger than the largest texture at", true},
      {"too high", DdsFile(4, tooLarge, 1, "DXT1", 64), "DDS Error: Image larger than the largest texture at", true},
  };
  for (const Case& c : cases) {
    // Without this the lines of the previous case would still be in the log and the exact
    // comparison below would fail from the second case on.
    VorrelEngine::Debug::ClearHistories();
    // Empty bytes mark the missing file: its path is formed but nothing is written there.
    // Otherwise the label doubles as the file name.
    const std::string path =
        c.bytes.empty() ? (dir.Path() / "Nothing.dds").string() : WriteFile(std::string(c.label) + ".dds", c.bytes);
    Texture texture(path, true);
    EXPECT_FALSE(texture.IsValid()) << c.label;
    EXPECT_EQ(texture.GetId(), 0u) << c.label;
    EXPECT_EQ(ErrorLines(), (std::vector<std::string>{c.message + (c.withPath ? path : ""),
                                                      "Error reading DDS file" + path}))
        << c.label;
  }
}

// The upload is limited both by the bytes present and by the size of the picture. Running out of
// bytes is logged but keeps the levels that fit; a count that is merely too high is cut short
// silently.
TEST_F(TextureTest, DdsLevelsTheFileCannotHoldAreNotUploaded) {
  // 4 x 4 DXT1 declaring 3 levels (8 bytes each) with only 16 bytes of data: the header's
  // linear size (8) doubled, as a reader sized by it would read.
  const std::string path = WriteFile("Short.dds", DdsFile(4, 4, 3, "DXT1", 16));
  // The levels of 4, 2 and 1 pixels need 3 x 8 = 24 bytes. With 16, levels 0 and 1 fit and level 2
  // is left out, while the texture stays valid.
  Texture texture(path, true);
  EXPECT_TRUE(texture.IsValid());
  EXPECT_EQ(LevelParameter(texture, 0, GL_TEXTURE_WIDTH), 4);
  EXPECT_EQ(LevelParameter(texture, 1, GL_TEXTURE_WIDTH), 2);
  EXPECT_EQ(LevelParameter(texture, 2, GL_TEXTURE_WIDTH), 0);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"DDS Error: Missing mip levels in" + path});

  // A chain ends at one pixel square, however many levels the header claims.
  VorrelEngine::Debug::ClearHistories();
  // 400 bytes would hold 50 DXT1 blocks, enough for the 40 levels claimed, so only the picture's
  // size can end this chain, after level 2.
  Texture longChain(WriteFile("Long.dds", DdsFile(4, 4, 40, "DXT1", 400)), true);
  EXPECT_TRUE(longChain.IsValid());
  EXPECT_EQ(LevelParameter(longChain, 2, GL_TEXTURE_WIDTH), 1);
  EXPECT_EQ(LevelParameter(longChain, 3, GL_TEXTURE_WIDTH), 0);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(TextureTest, DdsAndPngImagesComeOutTheSameWayUp) {
  // Top half red, bottom half blue: a DDS file keeps its bottom blocks first, a PNG is
  // flipped on load; either way OpenGL's first row is the bottom of the picture.
  const std::string blocks = GraphicsTests::SolidDxt1Block(0x001F) + GraphicsTests::SolidDxt1Block(0xF800);
  Texture dds(WriteFile("Halves.dds", DdsFile(4, 8, 1, "DXT1", blocks.size(), blocks)), true);
  std::vector<unsigned char> png;
  // PNG rows run from the top, so red fills rows 0 to 3 here, the opposite order to the DDS blocks
  // above.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) png.insert(png.end(), {static_cast<unsigned char>(y < 4 ? 255 : 0), 0,
                                                        static_cast<unsigned char>(y < 4 ? 0 : 255), 255});
  }
  GraphicsTests::WritePng(dir.Path() / "Halves.png", 4, 8, 4, png);
  Texture image((dir.Path() / "Halves.png").string(), false);

  for (const Texture* texture : {&dds, &image}) {
    const std::vector<unsigned char> pixels = ReadTextureRgba(texture->GetId(), 4, 8);
    // Opposite corners tell the halves apart: (0, 0) is at the bottom and must be blue, (3, 7) at
    // the top and must be red. A loader that missed or doubled the flip would swap them.
    EXPECT_EQ(PixelAt(pixels, 4, 0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(pixels, 4, 3, 7), (Rgba{255, 0, 0, 255}));
  }
}

// Reads the shipped assets themselves, so editing either picture can fail this test without a
// change to the code.
TEST_F(TextureTest, StandardTexturesAreAConspicuousCheckerAndTransparentBlack) {
  const auto textures = GraphicsTests::SourceAssets() / "Resources" / "Textures";
  Texture invalid((textures / "InvalidSprite.dds").string(), true);
  ASSERT_TRUE(invalid.IsValid());
  const int size = invalid.GetWidth();
  ASSERT_EQ(invalid.GetHeight(), size);
  const std::vector<unsigned char> checker = ReadTextureRgba(invalid.GetId(), size, size);
  const Rgba magenta{255, 0, 255, 255};
  const Rgba black{0, 0, 0, 255};
  // Upright: the picture's top-left cell is magenta, its bottom-left black.
  EXPECT_EQ(PixelAt(checker, size, 0, size - 1), magenta);
  EXPECT_EQ(PixelAt(checker, size, 0, 0), black);
  int magentaCount = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgba pixel = PixelAt(checker, size, x, y);
      // Demands exact colours: any blended or differently compressed pixel stops the test and is
      // named by its position.
      ASSERT_TRUE(pixel == magenta || pixel == black) << x << "," << y << ": " << ::testing::PrintToString(pixel);
      magentaCount += pixel == magenta;
    }
  }
  // Together with the two-colour check this means half the pixels are magenta and the other half
  // black.
  EXPECT_EQ(magentaCount, size * size / 2);

  Texture empty((textures / "EmptySprite.dds").string(), true);
  ASSERT_TRUE(empty.IsValid());
  const std::vector<unsigned char> clear = ReadTextureRgba(empty.GetId(), empty.GetWidth(), empty.GetHeight());
  // Alpha is included, so the picture must be fully transparent as well as black.
  for (unsigned char channel : clear) ASSERT_EQ(channel, 0);
}

// OpenGL by default expects rows to start at multiples of four bytes. Nine-byte rows would then be
// read 12 bytes apart and the second row would come out shifted, so this width shows whether the
// upload treats rows as tightly packed.
TEST_F(TextureTest, PngRowsOfOddLengthAreReadTightlyAndFlipped) {
  // 3 x 2 RGB: nine bytes a row.
  const std::vector<unsigned char> rgb = {10, 20, 30, 40, 50, 60, 70, 80, 90,  // top row
                                          11, 21, 31, 41, 51, 61, 71, 81, 91};
  GraphicsTests::WritePng(dir.Path() / "Odd.png", 3, 2, 3, rgb);
  Texture texture((dir.Path() / "Odd.png").string(), false);
  ASSERT_TRUE(texture.IsValid());
  EXPECT_EQ(texture.GetChannels(), 3);
  EXPECT_FLOAT_EQ(texture.GetAspectRatio(), 1.5f);
  EXPECT_EQ(LevelParameter(texture, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);

  std::vector<unsigned char> read(rgb.size());
  glBindTexture(GL_TEXTURE_2D, texture.GetId());
  // Reading back has the same default padding: two rows would take 12 + 9 = 21 bytes and run past
  // the 18 of the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, read.data());
  const std::vector<unsigned char> flipped = {11, 21, 31, 41, 51, 61, 71, 81, 91,
                                              10, 20, 30, 40, 50, 60, 70, 80, 90};
  EXPECT_EQ(read, flipped);

  EXPECT_EQ(Parameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  EXPECT_EQ(Parameter(texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  EXPECT_EQ(Parameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_EQ(Parameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
  // Half of 3 rounds down to 1; a width of 0 would mean that level 1 does not exist.
  EXPECT_EQ(LevelParameter(texture, 1, GL_TEXTURE_WIDTH), 1) << "the mipmap chain is made";
}

// Grey is copied into red, green and blue. Alpha comes from the second channel where there is one
// and is otherwise 255, so the pair 40, 128 becomes 40, 40, 40, 128.
TEST_F(TextureTest, GreyImagesAreDecodedToFourChannels) {
  GraphicsTests::WritePng(dir.Path() / "Grey.png", 2, 1, 1, {40, 200});
  GraphicsTests::WritePng(dir.Path() / "GreyAlpha.png", 2, 1, 2, {40, 128, 200, 255});
  Texture grey((dir.Path() / "Grey.png").string(), false);
  Texture greyAlpha((dir.Path() / "GreyAlpha.png").string(), false);
  for (const Texture* texture : {&grey, &greyAlpha}) {
    ASSERT_TRUE(texture->IsValid());
    EXPECT_EQ(texture->GetChannels(), 4);
    EXPECT_EQ(LevelParameter(*texture, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
  }
  EXPECT_EQ(ReadTextureRgba(grey.GetId(), 2, 1), (std::vector<unsigned char>{40, 40, 40, 255, 200, 200, 200, 255}));
  EXPECT_EQ(ReadTextureRgba(greyAlpha.GetId(), 2, 1),
            (std::vector<unsigned char>{40, 40, 40, 128, 200, 200, 200, 255}));
}

// A JPG has no alpha, so it stays RGB even when its content is grey; the 255 in the last check is
// what OpenGL supplies for the missing channel on reading back as RGBA.
TEST_F(TextureTest, JpgImagesKeepTheirThreeChannels) {
  GraphicsTests::WriteGreyJpg(dir.Path() / "Photo.jpg", 16, 8);
  Texture texture((dir.Path() / "Photo.jpg").string(), false);
  ASSERT_TRUE(texture.IsValid()) << ::testing::PrintToString(ErrorLines());
  EXPECT_EQ(texture.GetChannels(), 3);
  EXPECT_EQ(texture.GetWidth(), 16);
  EXPECT_EQ(texture.GetHeight(), 8);
  EXPECT_FLOAT_EQ(texture.GetAspectRatio(), 2.0f);
  EXPECT_EQ(LevelParameter(texture, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
  const std::vector<unsigned char> pixels = ReadTextureRgba(texture.GetId(), 16, 8);
  EXPECT_EQ(PixelAt(pixels, 16, 15, 7), (Rgba{128, 128, 128, 255}));
}

// Palettes, transparency chunks, 16-bit samples and interlacing all come out as 8-bit channels.
TEST_F(TextureTest, PngKindsDecodeToTheirChannels) {
  struct Case {
    const char* file;
    int width;
    int height;
    // Becomes 4 when the file carries transparency and stays 3 otherwise, in which case the 255
    // alphas in rgba come from the read-back and not from the file.
    int channels;
    std::vector<unsigned char> rgba;  // as OpenGL holds it, bottom row first
  };
  // Only the interlaced picture has more than one row, so it alone shows the flip: its top row,
  // starting 10, 20, 30, is listed second.
  const Case cases[] = {
      {"palette.png", 2, 1, 3, {255, 0, 0, 255, 0, 0, 255, 255}},
      {"palette_transparent.png", 2, 1, 4, {255, 0, 0, 128, 0, 0, 255, 255}},
      {"grey_transparent.png", 2, 1, 4, {40, 40, 40, 0, 200, 200, 200, 255}},
      {"rgb16.png", 1, 1, 3, {0x12, 0x34, 0xab, 255}},
      {"interlaced.png", 2, 2, 3, {70, 80, 90, 255, 100, 110, 120, 255, 10, 20, 30, 255, 40, 50, 60, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Texture texture(GraphicsTests::TestData(std::string("images/") + c.file).string(), false);
    ASSERT_TRUE(texture.IsValid());
    EXPECT_EQ(texture.GetWidth(), c.width);
    EXPECT_EQ(texture.GetHeight(), c.height);
    EXPECT_EQ(texture.GetChannels(), c.channels);
    EXPECT_EQ(ReadTextureRgba(texture.GetId(), c.width, c.height), c.rgba);
  }
}

TEST_F(TextureTest, AnUndecodableImageIsReportedOnOutputAndInTheLog) {
  const std::string garbage = WriteFile("Broken.png", "not an image");
  // Damaged files: a PNG cut off inside its data, and JPGs whose Huffman tables overflow their
  // counts or whose codes lead nowhere.
  std::vector<std::string> paths = {garbage, (dir.Path() / "Missing.png").string()};
  for (const char* file : {"images/truncated.png", "images/crafted/huffman_counts_overflow.jpg",
                           "images/crafted/huffman_decode_assert.jpg", "images/crafted/huffman_decode_wild_read.jpg"}) {
    paths.push_back(GraphicsTests::TestData(file).string());
    // A test file that is absent would give the same message as a damaged one, and the test would
    // pass without decoding anything. Missing.png is the one path meant not to exist.
    ASSERT_TRUE(std::filesystem::exists(paths.back())) << paths.back();
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    VorrelEngine::Debug::ClearHistories();
    ::testing::internal::CaptureStdout();
    Texture texture(path, false);
    // The message goes to standard output with a line break and to the log without one, and
    // neither names the file. Both must hold it exactly once.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Texture Error: Invalid Path/File\n");
    EXPECT_FALSE(texture.IsValid());
    EXPECT_EQ(texture.GetId(), 0u);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Texture Error: Invalid Path/File"});
  }
}

// Pixels in memory are not flipped, unlike a PNG: the first row given is the first row OpenGL
// holds, so the read-back equals the input byte for byte.
TEST_F(TextureTest, RawPixelsAreUploadedAsTheyComeWithoutMipmaps) {
  const std::vector<unsigned char> rgba = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                           17, 18, 19, 20, 21, 22, 23, 24};
  std::shared_ptr<Texture> texture = Texture::CreateFromPixels(rgba.data(), 3, 2);
  ASSERT_TRUE(texture->IsValid());
  // No file stands behind this texture, so both its name and path stay empty.
  EXPECT_TRUE(texture->name.empty());
  EXPECT_TRUE(texture->path.empty());
  EXPECT_EQ(texture->GetWidth(), 3);
  EXPECT_FLOAT_EQ(texture->GetAspectRatio(), 1.5f);
  EXPECT_EQ(ReadTextureRgba(texture->GetId(), 3, 2), rgba);
  EXPECT_EQ(Parameter(*texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  EXPECT_EQ(Parameter(*texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  EXPECT_EQ(LevelParameter(*texture, 1, GL_TEXTURE_WIDTH), 0);

  // The id is kept aside because the object is gone after the reset. This pointer must be the last
  // owner, or the OpenGL texture would live on and the check would fail.
  const GLuint id = texture->GetId();
  texture.reset();
  EXPECT_FALSE(glIsTexture(id)) << "the texture goes with its object";
}

}  // namespace
