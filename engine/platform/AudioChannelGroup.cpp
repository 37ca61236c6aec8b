/*
 * Reaches a group's shared record through a weak reference and treats it as gone once its backend
 * pointer is cleared. Setters store the new value first and then call ApplyGroup, which works from
 * the record.
 */
#include "platform/AudioChannelGroup.h"

#include "platform/AudioBackend.h"

namespace Platform {

namespace {

std::shared_ptr<AudioGroupData> Live(const std::weak_ptr<AudioGroupData>& data) {
  auto group = data.lock();
  return group && group->backend ? group : nullptr;
}

}  // namespace

bool AudioChannelGroup::IsValid() const { return Live(data_) != nullptr; }

void AudioChannelGroup::SetVolume(float volume) {
  if (auto group = Live(data_)) {
    group->volume = AudioBackend::CleanVolume(volume);
    group->backend->ApplyGroup(*group);
  }
}

float AudioChannelGroup::GetVolume() const {
  auto group = Live(data_);
  return group ? group->volume : 0.0f;
}

void AudioChannelGroup::SetPaused(bool paused) {
  if (auto group = Live(data_)) {
    group->paused = paused;
    group->backend->ApplyGroup(*group);
  }
}

bool AudioChannelGroup::GetPaused() const {
  auto group = Live(data_);
  return group && group->paused;
}

void AudioChannelGroup::Stop() {
  if (auto group = Live(data_)) group->backend->StopGroup(*group);
}

bool AudioChannelGroup::Release() {
  auto group = Live(data_);
  if (!group) return false;
  // The local `group` keeps a hold on the record during this call, which takes it by reference.
  // Only this handle is reset afterwards.
  group->backend->ReleaseGroup(*group);
  data_.reset();
  return true;
}

}  // namespace Platform
