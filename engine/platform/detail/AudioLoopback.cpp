/*
 * Lets tests replace the audio output with OpenAL Soft loopback devices that mix only on request.
 * A switch records the wish, opening adds a device to a shared list, and RenderAudio walks that
 * list. A device has to be forgotten before it is closed, or the next mix would use a dead
 * pointer.
 */
#include "platform/detail/AudioLoopback.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/TestSeams.h"

namespace Platform {
namespace {

constexpr int Rate = 44100;
constexpr int OutputChannels = 2;

bool wanted = false;

std::vector<ALCdevice*>& Devices() {
  static std::vector<ALCdevice*> devices;
  return devices;
}

}  // namespace

namespace detail {

bool AudioLoopbackWanted() { return wanted; }

ALCdevice* OpenAudioLoopback() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) return nullptr;
  // The format is checked before the device is listed, so RenderAudio meets only devices that can
  // mix it.
  if (!alcIsRenderFormatSupportedSOFT(device, Rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    return nullptr;
  }
  Devices().push_back(device);
  return device;
}

void ForgetAudioLoopback(ALCdevice* device) {
  auto& devices = Devices();
  devices.erase(std::remove(devices.begin(), devices.end(), device), devices.end());
}

// The format a loopback context is made with; RenderAudio mixes in it.
const ALCint* AudioLoopbackAttributes() {
  // Zero-terminated, and tied to the buffer in RenderAudio: two float samples per frame.
  static const ALCint attributes[] = {ALC_FREQUENCY,        Rate,           ALC_FORMAT_CHANNELS_SOFT,
                                      ALC_STEREO_SOFT,      ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                      0};
  return attributes;
}

}  // namespace detail

void SetAudioLoopback(bool on) { wanted = on; }

float RenderAudio(int milliseconds) {
  if (Devices().empty()) return -1.0f;
  // Rounds down: 10 ms is 441 frames (882 floats), 1 ms is 44. Negative times count as 0.
  const int frames = std::max(0, milliseconds) * Rate / 1000;
  std::vector<float> mix(static_cast<std::size_t>(frames) * OutputChannels);
  float peak = 0.0f;
  for (ALCdevice* device : Devices()) {
    if (frames > 0) alcRenderSamplesSOFT(device, mix.data(), frames);
    // Each device overwrites the buffer, so the result is the loudest single device, not a sum.
    for (float sample : mix) peak = std::max(peak, std::fabs(sample));
  }
  return peak;
}

}  // namespace Platform
