/*
 * Turns image files or raw RGBA pixels into OpenGL 2D textures and deletes them again. The path
 * constructor sends DDS files to LoadDDS, which uploads compressed blocks level by level, and
 * other files to LoadImage, which decodes to 8-bit pixels first; both need a current OpenGL
 * context. DDS sizes are worked out from the header before the block data is read, so that reading
 * and uploading stay within what the file holds. The flip setting is shared by all textures and
 * has to be set before the images it should affect are loaded.
 */
#include "graphics/Texture.h"

#include <GL/glew.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "assets/AssetKindHelpers.h"
#include "graphics/ImageDecoder.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

namespace {

// Counted without the four magic bytes before it, so the block data starts at byte 128 of the
// file.
constexpr std::size_t DdsHeaderSize = 124;

// A function-local static is initialised on the first call, so the flag can be used during static
// initialisation too. The reference lets the setter write it.
bool& FlipImagesOnLoad() {
  static bool flip = false;
  return flip;
}

// Assembling the value byte by byte makes it independent of the host's byte order and of
// alignment. Each byte is widened before the shift, so a high top byte cannot run into the sign
// bit of an int. Bytes 0, 1, 0, 0 give 256.
std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Packs the code the same way as the header field, so the two compare as plain integers: "DXT1"
// becomes 0x31545844. The array of five is four characters and the terminator; a literal of
// another length does not compile.
std::uint32_t FourCC(const char (&code)[5]) {
  return ReadLittleEndian32(reinterpret_cast<const unsigned char*>(code));
}

// blockSize is the number of bytes that one block of 4 x 4 pixels takes.
struct DdsFormat {
  GLenum format = 0;
  std::uint64_t blockSize = 0;
};

// Leaves `chosen` untouched when it returns false.
bool ChooseFormat(std::uint32_t fourCC, DdsFormat& chosen) {
  if (fourCC == FourCC("DXT1")) chosen = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8};
  else if (fourCC == FourCC("DXT3")) chosen = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16};
  else if (fourCC == FourCC("DXT5")) chosen = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16};
  else return false;
  return true;
}

// Sides are rounded up to whole blocks, since even a 1 x 1 level fills one. With 8-byte blocks, 5
// x 5 pixels take 2 * 2 * 8 = 32 bytes. The 64-bit arithmetic keeps large sides from overflowing.
std::uint64_t LevelSize(std::uint64_t width, std::uint64_t height, std::uint64_t blockSize) {
  return ((width + 3) / 4) * ((height + 3) / 4) * blockSize;
}

// An answer that is not positive becomes 0, and LoadDDS then refuses every image.
std::uint64_t LargestTextureSize() {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  return maxSize > 0 ? static_cast<std::uint64_t>(maxSize) : 0;
}

// The levels the chain can have: it ends at one pixel square, and no level is larger than the
// driver takes. Sizes of the levels worth reading, in order.
std::vector<std::uint64_t> ChainLevelSizes(std::uint32_t width, std::uint32_t height, std::uint32_t mipCount,
                                           std::uint64_t blockSize) {
  const std::uint64_t maxSize = LargestTextureSize();
  std::vector<std::uint64_t> sizes;
  std::uint64_t w = width;
  std::uint64_t h = height;
  for (std::uint32_t level = 0; level < mipCount; ++level) {
    if (w == 0 && h == 0) break;
    if (w > maxSize || h > maxSize) break;
    sizes.push_back(LevelSize(w, h, blockSize));
    if (w == 1 && h == 1) break;
    // The shorter side stays at 1 while the longer one goes on halving. An 8 x 2 image with 8-byte
    // blocks and a count of 10 gives 8 x 2, 4 x 1, 2 x 1 and 1 x 1, so sizes 16, 8, 8, 8, and the
    // rest of the count is ignored.
    w = std::max<std::uint64_t>(1, w / 2);
    h = std::max<std::uint64_t>(1, h / 2);
  }
  return sizes;
}

// Seeks to the end to measure, then back, because the caller goes on reading from the same
// position. A failed seek or tell counts as nothing left.
std::uint64_t BytesLeft(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return end > here ? static_cast<std::uint64_t>(end - here) : 0;
}

}  // namespace

Texture::Texture(const std::string& path, bool dds) {
  if (dds) {
    data.valid = LoadDDS(path, data.id, data.width, data.height);
    if (data.valid) {
      // LoadDDS refuses a zero width or height, so this cannot divide by zero. After a failure the
      // width and height may still hold what the header said.
      data.aspectRatio = static_cast<float>(data.width) / static_cast<float>(data.height);
    } else {
      Debug::Log(System_Error, "Error reading DDS file", path);
    }
  } else {
    LoadImage(path);
  }
}

// A null pointer becomes an empty path first, because building a std::string from null is
// undefined.
Texture::Texture(const char* path, bool dds) : Texture(std::string(path != nullptr ? path : ""), dds) {}

Texture::Texture(const unsigned char* rgba, int width, int height) {
  data.width = width;
  data.height = height;
  data.aspectRatio = static_cast<float>(width) / static_cast<float>(height);
  glGenTextures(1, &data.id);
  glBindTexture(GL_TEXTURE_2D, data.id);
  // The default minifying filter reads mipmaps, and without them the texture would be incomplete;
  // NEAREST needs level 0 alone.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Zero means that rows are `width` pixels long, whatever row length an earlier upload had set.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  data.valid = true;
}

std::shared_ptr<Texture> Texture::CreateFromPixels(const unsigned char* rgba, int width, int height) {
  return std::make_shared<Texture>(rgba, width, height);
}

Texture::~Texture() { ReleaseGL(); }

// Clearing the id and the flag makes a second call do nothing, so the destructor may follow an
// earlier release.
void Texture::ReleaseGL() {
  if (data.valid && data.id != 0) glDeleteTextures(1, &data.id);
  data.id = 0;
  data.valid = false;
}

// Affects later decodes only; DDS files and raw pixels ignore it.
void Texture::SetFlipImagesOnLoad(bool flip) { FlipImagesOnLoad() = flip; }

void Texture::LoadImage(const std::string& path) {
  DecodedImage image;
  if (!ImageDecoder::DecodeFile(path, FlipImagesOnLoad(), image)) {
    std::cout << "Texture Error: Invalid Path/File" << std::endl;
    Debug::Log(System_Error, "Texture Error: Invalid Path/File");
    return;
  }
  const int width = image.width;
  const int height = image.height;
  int channels = image.channels;
  const unsigned char* pixels = image.pixels.data();

  // Grey images become RGBA, so they show grey rather than as their red channel alone.
  std::vector<unsigned char> expanded;
  // Points at the decoder's pixels or at `expanded`; both live until the end of the function, past
  // the upload.
  const unsigned char* upload = pixels;
  // Two channels are grey and alpha: (200, 128) becomes (200, 200, 200, 128), while a single 200
  // becomes (200, 200, 200, 255).
  if (channels == 1 || channels == 2) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    expanded.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
      const unsigned char grey = pixels[i * channels];
      expanded[i * 4 + 0] = grey;
      expanded[i * 4 + 1] = grey;
      expanded[i * 4 + 2] = grey;
      expanded[i * 4 + 3] = channels == 2 ? pixels[i * channels + 1] : 255;
    }
    upload = expanded.data();
    channels = 4;
  }

  data.width = width;
  data.height = height;
  // Records the channels as uploaded, so a grey image reports 4.
  data.channels = channels;
  const GLenum format = channels == 3 ? GL_RGB : channels == 4 ? GL_RGBA : GL_RED;
  glGenTextures(1, &data.id);
  glBindTexture(GL_TEXTURE_2D, data.id);
  // Decoded rows have no padding. An RGB row of 5 pixels is 15 bytes, and the default alignment of
  // 4 would step 16 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, upload);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  data.aspectRatio = static_cast<float>(width) / static_cast<float>(height);
  data.valid = true;
}

bool Texture::LoadDDS(const std::string& path, std::uint32_t& id, std::int32_t& width, std::int32_t& height) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    Debug::Log(System_Error, "DDS Error: File does not exist at", path);
    return false;
  }
  char magic[4] = {};
  unsigned char header[DdsHeaderSize] = {};
  if (std::fread(magic, 1, sizeof magic, file) != sizeof magic || std::memcmp(magic, "DDS ", 4) != 0 ||
      std::fread(header, 1, DdsHeaderSize, file) != DdsHeaderSize) {
    Debug::Log(System_Error, "DDS Error: Invalid File at", path);
    std::fclose(file);
    return false;
  }
  // Offsets count from the byte after the magic, and the height comes before the width.
  const std::uint32_t fileHeight = ReadLittleEndian32(header + 8);
  const std::uint32_t fileWidth = ReadLittleEndian32(header + 12);
  const std::uint32_t mipCount = ReadLittleEndian32(header + 24);
  const std::uint32_t fourCC = ReadLittleEndian32(header + 80);
  width = static_cast<std::int32_t>(std::min<std::uint32_t>(fileWidth, INT32_MAX));
  height = static_cast<std::int32_t>(std::min<std::uint32_t>(fileHeight, INT32_MAX));
  // Zero sides would break the aspect ratio, and larger ones would not fit the signed sizes that
  // OpenGL takes.
  if (fileWidth == 0 || fileHeight == 0 || fileWidth > INT32_MAX || fileHeight > INT32_MAX) {
    Debug::Log(System_Error, "DDS Error: Invalid File at", path);
    std::fclose(file);
    return false;
  }
  DdsFormat format;
  if (!ChooseFormat(fourCC, format)) {
    std::fclose(file);
    Debug::Log(System_Error, "DDS Error: Unknown format");
    return false;
  }

  // Without level 0 there is no image at all, only an empty texture name.
  const std::uint64_t largest = LargestTextureSize();
  if (fileWidth > largest || fileHeight > largest) {
    std::fclose(file);
    Debug::Log(System_Error, "DDS Error: Image larger than the largest texture at", path);
    return false;
  }

  // The data is read as far as the levels need it and the file holds it, never sized by the
  // header's linear size alone: small textures with long chains need more than that.
  const std::vector<std::uint64_t> levelSizes = ChainLevelSizes(fileWidth, fileHeight, mipCount, format.blockSize);
  std::uint64_t needed = 0;
  for (std::uint64_t size : levelSizes) needed += size;
  // Taking the smaller of the two keeps a header with huge sides from allocating more than the
  // file holds. The resize after the read drops bytes that never arrived, so the check in the
  // upload loop measures real data.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(std::min(needed, BytesLeft(file))));
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);

  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  std::uint64_t offset = 0;
  std::uint32_t levelWidth = fileWidth;
  std::uint32_t levelHeight = fileHeight;
  // Halves the sides just as ChainLevelSizes does, so each size matches its level; change the two
  // together.
  for (std::size_t level = 0; level < levelSizes.size(); ++level) {
    const std::uint64_t size = levelSizes[level];
    // Levels lie back to back, so once one is cut short the later ones cannot be there either.
    // Those already uploaded stay.
    if (offset + size > bytes.size() || size > static_cast<std::uint64_t>(INT_MAX)) {
      Debug::Log(System_Error, "DDS Error: Missing mip levels in", path);
      break;
    }
    glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), format.format, static_cast<GLsizei>(levelWidth),
                           static_cast<GLsizei>(levelHeight), 0, static_cast<GLsizei>(size), bytes.data() + offset);
    offset += size;
    levelWidth = std::max<std::uint32_t>(1, levelWidth / 2);
    levelHeight = std::max<std::uint32_t>(1, levelHeight / 2);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

// Both kinds fill the same texture store and differ only in the flag handed to the constructor.
// The icon is the address of the stored pointer itself, not of a copy.
void Texture::RegisterAssetKinds(AssetKindRegistry& registry) {
  const auto ownIcon = [](AssetManager&, std::shared_ptr<Texture>& entry) -> TextureSlot* { return &entry; };
  registry.RegisterFileKind(
      AssetFileType::Texture,
      AssetKinds::FileKind<Texture>(
          &AssetManager::GetTextures,
          [](const AssetFile& file) { return std::make_shared<Texture>(file.fullPath, false); }, ownIcon));
  registry.RegisterFileKind(
      AssetFileType::DdsTexture,
      AssetKinds::FileKind<Texture>(
          &AssetManager::GetTextures,
          [](const AssetFile& file) { return std::make_shared<Texture>(file.fullPath, true); }, ownIcon));
}

}  // namespace VorrelEngine
