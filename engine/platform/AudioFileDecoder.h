#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A whole audio file as 16-bit PCM, mono or interleaved stereo.
struct DecodedAudio {
  std::vector<std::int16_t> samples;
  int channels = 0;
  int sampleRate = 0;
  std::int64_t frames = 0;

  std::uint32_t LengthMs() const;
};

// Reads WAV, OGG or MP3 (anything libsndfile knows). Files with more than two
// channels are folded down to mono. Nothing when the file cannot be read.
std::optional<DecodedAudio> DecodeAudioFile(const std::string& path);

}  // namespace Platform
