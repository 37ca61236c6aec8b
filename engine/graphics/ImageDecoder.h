#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VorrelEngine {

// 8-bit pixels decoded from a PNG or JPG file, rows packed tightly from the first.
struct DecodedImage {
  int width = 0;
  int height = 0;
  // PNG: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA; a palette gives 3, or 4 with transparency,
  // as a transparency chunk adds alpha to grey and RGB images. JPG: 1 grey, 3 for every other.
  int channels = 0;
  std::vector<unsigned char> pixels;
};

// Decodes PNG (libpng) and JPG (libjpeg-turbo) images, told apart by their first bytes. Any
// damage, a truncated stream included, fails the whole image: false, and `image` is left empty.
// Images wider or higher than MaxImageSide, or of more than 256 MiB once decoded, are refused
// before anything is allocated for them.
namespace ImageDecoder {

constexpr int MaxImageSide = 1 << 15;

// `flip` turns the rows over, so the first row is the picture's bottom one.
bool Decode(const unsigned char* bytes, std::size_t size, bool flip, DecodedImage& image);
// The file's bytes through Decode; false when it cannot be read.
bool DecodeFile(const std::string& path, bool flip, DecodedImage& image);

}  // namespace ImageDecoder
}  // namespace VorrelEngine
