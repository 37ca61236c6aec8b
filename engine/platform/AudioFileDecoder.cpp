/*
 * Decodes a whole audio file through libsndfile into 16-bit PCM held in memory. DecodeAudioFile
 * opens the file and checks its header, then ReadAll pulls float frames in chunks, folds or copies
 * the channels and converts each sample with ToPcm16. Length is worked out from the frames
 * actually read.
 */
#include "platform/AudioFileDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace Platform {

namespace {

std::int16_t ToPcm16(float value) {
  // std::clamp does not remove NaN, and lrint has no meaningful result for it.
  if (!(value == value)) return 0;  // NaN
  value = std::clamp(value, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lrint(value * 32767.0f));
}

void ReadAll(SNDFILE* file, int fileChannels, DecodedAudio& audio) {
  constexpr sf_count_t chunkFrames = 4096;
  std::vector<float> chunk(static_cast<std::size_t>(chunkFrames) * fileChannels);
  for (;;) {
    const sf_count_t got = sf_readf_float(file, chunk.data(), chunkFrames);
    if (got <= 0) break;
    for (sf_count_t f = 0; f < got; ++f) {
      const float* frame = chunk.data() + f * fileChannels;
      if (fileChannels > 2) {
        float sum = 0.0f;
        for (int c = 0; c < fileChannels; ++c) sum += frame[c];
        // Averaging keeps the fold in range: six channels all at 1.0 sum to 6.0 but give 1.0.
        audio.samples.push_back(ToPcm16(sum / static_cast<float>(fileChannels)));
      } else {
        for (int c = 0; c < fileChannels; ++c) audio.samples.push_back(ToPcm16(frame[c]));
      }
    }
    audio.frames += got;
  }
}

}  // namespace

std::uint32_t DecodedAudio::LengthMs() const {
  if (sampleRate <= 0 || frames <= 0) return 0;
  // Multiplying first keeps the fraction: 22050 frames at 44100 Hz give 500 ms, where dividing
  // first would give 0.
  return static_cast<std::uint32_t>(frames * 1000 / sampleRate);
}

std::optional<DecodedAudio> DecodeAudioFile(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return std::nullopt;
  if (info.channels <= 0 || info.samplerate <= 0) {
    sf_close(file);
    return std::nullopt;
  }

  DecodedAudio audio;
  audio.channels = info.channels > 2 ? 1 : info.channels;
  audio.sampleRate = info.samplerate;
  try {
    // The header's frame count is only a hint (compressed formats estimate it, a broken
    // file may claim anything); the length comes from what actually decodes.
    constexpr sf_count_t reserveLimit = 48000 * 60 * 10;
    // At most 28,800,000 frames are reserved up front; longer files still decode, with the vector
    // growing as needed.
    if (info.frames > 0)
      audio.samples.reserve(static_cast<std::size_t>(std::min(info.frames, reserveLimit)) * audio.channels);
    ReadAll(file, info.channels, audio);
  } catch (const std::bad_alloc&) {
    // The libsndfile handle is a plain pointer, so each way out has to close it.
    sf_close(file);
    return std::nullopt;  // too big to hold: treated like an unreadable file
  }
  sf_close(file);
  return audio;
}

}  // namespace Platform
