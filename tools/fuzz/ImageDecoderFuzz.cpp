// Feeds arbitrary bytes to the PNG and JPG decoder, both ways up. A decoded image must hold
// exactly the pixels its size says; a failed one must be empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "graphics/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const bool flip : {false, true}) {
    VorrelEngine::DecodedImage image;
    const bool decoded = VorrelEngine::ImageDecoder::Decode(data, size, flip, image);
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                                 static_cast<std::size_t>(image.channels);
    if (decoded ? (expected == 0 || image.pixels.size() != expected) : !image.pixels.empty()) std::abort();
  }
  return 0;
}
