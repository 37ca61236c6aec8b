#include "graphics/ImageDecoder.h"

// libjpeg's header needs the standard types declared first.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <algorithm>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace VorrelEngine::ImageDecoder {

namespace {

// No image is larger than this once decoded (8192 x 8192 RGBA), nor may libjpeg use more for
// its own buffers: a few hundred bytes can claim an image of gigabytes.
constexpr std::size_t MaxImageBytes = std::size_t(1) << 28;
// Progressive JPGs may hold any number of scans; each costs a pass over the whole image.
constexpr int MaxJpegScans = 1000;

bool SizeAllowed(std::size_t width, std::size_t height, std::size_t channels) {
  return width > 0 && height > 0 && width <= static_cast<std::size_t>(MaxImageSide) &&
         height <= static_cast<std::size_t>(MaxImageSide) && width * height * channels <= MaxImageBytes;
}

// ---- PNG ----

struct PngSource {
  const unsigned char* bytes;
  std::size_t size;
  std::size_t at;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "truncated");
  std::memcpy(out, source->bytes + source->at, count);
  source->at += count;
}

[[noreturn]] void PngFailure(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Every C++ object the decode touches lives with the caller: libpng leaves by longjmp.
bool DecodePng(const unsigned char* bytes, std::size_t size, DecodedImage& image, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailure, PngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource source{bytes, size, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadPngBytes);
  png_set_user_limits(png, MaxImageSide, MaxImageSide);
  png_read_info(png, info);
  // Palettes and transparency become channels, low bit depths and 16 bits become 8.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const std::size_t width = png_get_image_width(png, info);
  const std::size_t height = png_get_image_height(png, info);
  const std::size_t channels = png_get_channels(png, info);
  if (!SizeAllowed(width, height, channels) || png_get_rowbytes(png, info) != width * channels) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.channels = static_cast<int>(channels);
  image.pixels.resize(width * height * channels);
  rows.resize(height);
  for (std::size_t y = 0; y < height; ++y) rows[y] = image.pixels.data() + y * width * channels;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// ---- JPG ----

struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  int scans;
};

[[noreturn]] void JpegFailure(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

// The library pads a stream that ends early and goes on; here that fails the image, as too
// many scans do. Other warnings (stray bytes between markers) leave a usable picture.
void JpegMessage(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  if (level < 0 && errors->base.msg_code == JWRN_JPEG_EOF) JpegFailure(info);
  if (errors->base.msg_code == JTRC_SOS && ++errors->scans > MaxJpegScans) JpegFailure(info);
}

void JpegSilence(j_common_ptr) {}

// Adobe's CMYK is stored inverted, so each colour times black gives the RGB value.
void CmykToRgb(const unsigned char* cmyk, unsigned char* rgb, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned k = cmyk[i * 4 + 3];
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<unsigned char>((cmyk[i * 4 + c] * k + 127) / 255);
  }
}

// As with PNG, the caller holds the C++ objects: libjpeg leaves by longjmp.
bool DecodeJpeg(const unsigned char* bytes, std::size_t size, DecodedImage& image, std::vector<unsigned char>& row) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegFailure;
  errors.base.emit_message = JpegMessage;
  errors.base.output_message = JpegSilence;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = static_cast<long>(MaxImageBytes);
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const std::size_t channels = info.num_components == 1 ? 1 : 3;
  info.out_color_space = channels == 1 ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
  if (!SizeAllowed(info.image_width, info.image_height, cmyk ? 4 : channels)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  const std::size_t width = info.output_width;
  const std::size_t height = info.output_height;
  if (!SizeAllowed(width, height, channels) ||
      static_cast<std::size_t>(info.output_components) != (cmyk ? 4 : channels)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.channels = static_cast<int>(channels);
  image.pixels.resize(width * height * channels);
  row.resize(cmyk ? width * 4 : 0);
  while (info.output_scanline < height) {
    unsigned char* target = image.pixels.data() + info.output_scanline * width * channels;
    JSAMPROW rows[1] = {cmyk ? row.data() : target};
    if (jpeg_read_scanlines(&info, rows, 1) != 1) JpegFailure(reinterpret_cast<j_common_ptr>(&info));
    if (cmyk) CmykToRgb(row.data(), target, width);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

void FlipRows(DecodedImage& image) {
  const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  unsigned char* pixels = image.pixels.data();
  for (std::size_t top = 0, bottom = static_cast<std::size_t>(image.height) - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels + top * stride, pixels + (top + 1) * stride, pixels + bottom * stride);
  }
}

}  // namespace

bool Decode(const unsigned char* bytes, std::size_t size, bool flip, DecodedImage& image) {
  image = DecodedImage();
  static const unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  bool decoded = false;
  if (size >= sizeof PngSignature && std::memcmp(bytes, PngSignature, sizeof PngSignature) == 0) {
    std::vector<png_bytep> rows;
    decoded = DecodePng(bytes, size, image, rows);
  } else if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    std::vector<unsigned char> row;
    decoded = DecodeJpeg(bytes, size, image, row);
  }
  if (!decoded) {
    image = DecodedImage();
    return false;
  }
  if (flip) FlipRows(image);
  return true;
}

bool DecodeFile(const std::string& path, bool flip, DecodedImage& image) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    image = DecodedImage();
    return false;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return Decode(bytes.data(), bytes.size(), flip, image);
}

}  // namespace VorrelEngine::ImageDecoder
