#pragma once
// Private to the platform layer: the loopback devices tests mix by hand (see TestSeams.h).
#include <AL/alc.h>

namespace Platform::detail {

// True while tests ask for loopback devices in place of the default output.
bool AudioLoopbackWanted();
// A loopback device at the rate and layout RenderAudio mixes; null when OpenAL has none.
ALCdevice* OpenAudioLoopback();
// The context attributes a loopback device's context is made with.
const ALCint* AudioLoopbackAttributes();
// Called before a device is closed, so RenderAudio no longer mixes it.
void ForgetAudioLoopback(ALCdevice* device);

}  // namespace Platform::detail
