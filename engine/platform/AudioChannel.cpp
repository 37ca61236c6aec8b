/*
 * Turns calls on a channel handle into work on the backend record behind it. Each public method
 * starts with Live(), which locks the weak reference and has the backend confirm the channel is
 * still going. Setters then write the record and call ApplyChannel, while getters read the record
 * or ask the backend; without a live channel they return false or 0.
 */
#include "platform/AudioChannel.h"

#include "platform/AudioBackend.h"

namespace Platform {

std::shared_ptr<AudioChannelData> AudioChannel::Live() const {
  // Asking the source first means a channel whose sound just ended is retired here
  // instead of being restarted by a later change.
  auto channel = data_.lock();
  // The order matters: `backend` must be known to be set before Refresh is called through it.
  if (!channel || !channel->backend || !channel->backend->Refresh(*channel)) return nullptr;
  return channel;
}

bool AudioChannel::IsPlaying() const { return Live() != nullptr; }

void AudioChannel::Stop() {
  if (auto channel = Live()) channel->backend->StopChannel(*channel);
}

void AudioChannel::SetPaused(bool paused) {
  if (auto channel = Live()) {
    channel->paused = paused;
    channel->backend->ApplyChannel(*channel);
  }
}

bool AudioChannel::GetPaused() const {
  auto channel = Live();
  return channel && channel->paused;
}

void AudioChannel::SetVolume(float volume) {
  if (auto channel = Live()) {
    // -0.5 or NaN is stored as 0, and GetVolume then returns 0; there is no upper limit, so 2
    // stays 2.
    channel->volume = AudioBackend::CleanVolume(volume);
    channel->backend->ApplyChannel(*channel);
  }
}

float AudioChannel::GetVolume() const {
  auto channel = Live();
  return channel ? channel->volume : 0.0f;
}

float AudioChannel::GetAudibleVolume() const {
  auto channel = Live();
  return channel ? channel->backend->GetAppliedGain(*channel) : 0.0f;
}

void AudioChannel::SetLooping(bool loopForever) {
  if (auto channel = Live()) {
    channel->looping = loopForever;
    channel->backend->ApplyChannel(*channel);
  }
}

bool AudioChannel::GetLooping() const {
  auto channel = Live();
  return channel && channel->looping;
}

std::uint32_t AudioChannel::GetPositionMs() const {
  auto channel = Live();
  return channel ? channel->backend->GetPositionMs(*channel) : 0;
}

}  // namespace Platform
