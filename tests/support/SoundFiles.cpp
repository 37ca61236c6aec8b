/*
 * Creates and measures test audio through libsndfile. Lengths are counted in frames, each holding
 * one interleaved sample per channel.
 */
#include "support/SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace TestSupport {

bool WriteTone(const std::filesystem::path& path, int format, int channels, int sampleRate, int frames,
               float amplitude) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
  for (int f = 0; f < frames; ++f) {
    // At 44100 Hz one period of the tone spans about 100 frames (44100 / 440); every channel gets
    // the same value.
    const float value = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * f / sampleRate);
    for (int c = 0; c < channels; ++c) samples[static_cast<std::size_t>(f) * channels + c] = value;
  }
  const bool written = sf_writef_float(file, samples.data(), frames) == frames;
  sf_close(file);
  return written;
}

bool WriteMonoTone(const std::filesystem::path& path, int format, int milliseconds, float amplitude) {
  constexpr int rate = 44100;
  // Integer division drops a partial frame: 250 ms gives 11025 frames, 1 ms gives 44.
  return WriteTone(path, format, 1, rate, rate * milliseconds / 1000, amplitude);
}

float PeakOf(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return -1.0f;
  // Sized after sf_open, which fills in the channel count when reading.
  std::vector<float> chunk(4096 * static_cast<std::size_t>(info.channels));
  float peak = 0.0f;
  sf_count_t got = 0;
  // The count returned is in frames, so the scan below multiplies it by the channels. A file
  // without frames yields 0, distinct from the -1 for an unreadable one.
  while ((got = sf_readf_float(file, chunk.data(), 4096)) > 0) {
    for (sf_count_t i = 0; i < got * info.channels; ++i) peak = std::max(peak, std::fabs(chunk[i]));
  }
  sf_close(file);
  return peak;
}

}  // namespace TestSupport
