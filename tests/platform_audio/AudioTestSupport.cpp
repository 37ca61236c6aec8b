#include "AudioTestSupport.h"

#include "platform/Clock.h"

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace AudioTest {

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
    const float value = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * f / sampleRate);
    for (int c = 0; c < channels; ++c) samples[static_cast<std::size_t>(f) * channels + c] = value;
  }
  const bool written = sf_writef_float(file, samples.data(), frames) == frames;
  sf_close(file);
  return written;
}

bool UpdateUntil(Platform::AudioSystem& system, const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = Platform::ClockNanoseconds() + std::int64_t{timeoutMs} * 1'000'000;
  for (;;) {
    system.Update();
    if (condition()) return true;
    if (Platform::ClockNanoseconds() > deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void UpdateFor(Platform::AudioSystem& system, int milliseconds) {
  UpdateUntil(system, [] { return false; }, milliseconds);
}

float PeakOf(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return -1.0f;
  std::vector<float> chunk(4096 * static_cast<std::size_t>(info.channels));
  float peak = 0.0f;
  sf_count_t got = 0;
  while ((got = sf_readf_float(file, chunk.data(), 4096)) > 0) {
    for (sf_count_t i = 0; i < got * info.channels; ++i) peak = std::max(peak, std::fabs(chunk[i]));
  }
  sf_close(file);
  return peak;
}

}  // namespace AudioTest
