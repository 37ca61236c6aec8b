#include "AudioTestSupport.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/Clock.h"

namespace AudioTests {

bool WriteTone(const std::filesystem::path& path, int format, int milliseconds, float amplitude) {
  constexpr int rate = 44100;
  const int frames = rate * milliseconds / 1000;
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) samples[f] = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * f / rate);
  const bool written = sf_writef_float(file, samples.data(), frames) == frames;
  sf_close(file);
  return written;
}

bool UpdateUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto audio = VorrelEngine::AudioManager::GetAudioManager();
  const auto deadline = Platform::ClockNanoseconds() + std::int64_t{timeoutMs} * 1'000'000;
  for (;;) {
    audio->Update();
    if (condition()) return true;
    if (Platform::ClockNanoseconds() > deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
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

}  // namespace AudioTests
