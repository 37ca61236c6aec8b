/*
 * Plays decoded sound files through OpenAL: a sound owns a buffer, a channel borrows a source, and
 * a group scales or pauses its channels together. The backend's lists own the records and callers
 * get weak handles, which expire once a record is dropped and nobody else holds it. A record's
 * backend pointer tells whether it is still in use and is cleared on release. Sources are pooled
 * and reused, and a channel that has played out gives its source back when Refresh next looks at
 * it, so Update should run regularly.
 */
#include "platform/AudioBackend.h"

#include "platform/AudioFileDecoder.h"
#include "platform/detail/AudioLoopback.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <limits>

namespace Platform {

namespace {

// OpenAL Soft's own ceiling on a source's gain; louder than this is not mixed anyway.
constexpr float MaxGain = 16.0f;

// Matches by address. Erasing may destroy the record, so callers do it last.
template <typename T>
void EraseRecord(std::vector<std::shared_ptr<T>>& list, const T* record) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [record](const std::shared_ptr<T>& item) { return item.get() == record; }),
             list.end());
}

}  // namespace

struct AudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

AudioBackend::AudioBackend() = default;

AudioBackend::~AudioBackend() { Shutdown(); }

// Without a device the backend still decodes sounds and reports their lengths, but Play returns
// empty handles. An empty name selects the default output.
bool AudioBackend::Open(int maxChannels, const std::string& deviceName) {
  maxSources_ = std::max(0, maxChannels);
  // Tests may ask for a device they mix by hand in place of the default output.
  const bool loopback = deviceName.empty() && detail::AudioLoopbackWanted();
  ALCdevice* device = loopback ? detail::OpenAudioLoopback()
                               : alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) return false;
  ALCcontext* context = alcCreateContext(device, loopback ? detail::AudioLoopbackAttributes() : nullptr);
  if (!context) {
    detail::ForgetAudioLoopback(device);
    alcCloseDevice(device);
    return false;
  }
  // Must be set before MakeCurrent, which does nothing without it.
  device_ = std::make_unique<Device>(Device{device, context});
  MakeCurrent();
  alListenerf(AL_GAIN, 1.0f);
  return true;
}

bool AudioBackend::HasDevice() const { return device_ != nullptr; }

void AudioBackend::MakeCurrent() const {
  // Several systems may be alive at once (tests make one each); AL calls go to the
  // current context, so each operation claims its own.
  if (device_ && alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
}

void AudioBackend::Update() {
  auto channels = channels_;  // Refresh retires ended channels from the list
  for (auto& channel : channels) Refresh(*channel);
}

// Returns an empty handle only when decoding fails. A sound that gets no buffer is still listed
// with its length and rate; its buffer stays 0, which Play refuses.
std::weak_ptr<AudioSoundData> AudioBackend::CreateSound(const std::string& path) {
  auto decoded = DecodeAudioFile(path);
  if (!decoded) return {};

  auto sound = std::make_shared<AudioSoundData>();
  sound->backend = this;
  sound->sampleRate = decoded->sampleRate;
  sound->lengthMs = decoded->LengthMs();
  const std::size_t bytes = decoded->samples.size() * sizeof(std::int16_t);
  // alBufferData takes the size as a signed ALsizei, so larger data is not uploaded. One second of
  // 44100 Hz stereo is 88200 samples, or 176400 bytes.
  if (device_ && decoded->frames > 0 && bytes <= static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
    MakeCurrent();
    // Clears any older error, so the checks below report only these calls.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
      const ALenum format = decoded->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
      alBufferData(buffer, format, decoded->samples.data(), static_cast<ALsizei>(bytes), decoded->sampleRate);
      if (alGetError() == AL_NO_ERROR) {
        sound->buffer = buffer;
      } else {
        alDeleteBuffers(1, &buffer);  // too big or an odd rate: the sound stays silent
      }
    }
  }
  sounds_.push_back(sound);
  return sound;
}

void AudioBackend::ReleaseSound(const AudioSoundData& sound) {
  // A buffer cannot go while a source still holds it: its channels stop first.
  auto channels = channels_;
  // Walks a copy because Retire erases from channels_.
  for (auto& channel : channels) {
    if (channel->sound == &sound) Retire(*channel);
  }
  if (sound.buffer != 0 && device_) {
    MakeCurrent();
    ALuint buffer = sound.buffer;
    alDeleteBuffers(1, &buffer);
  }
  auto keep = std::find_if(sounds_.begin(), sounds_.end(),
                           [&sound](const std::shared_ptr<AudioSoundData>& s) { return s.get() == &sound; });
  if (keep == sounds_.end()) return;
  (*keep)->backend = nullptr;
  (*keep)->buffer = 0;
  // Comes last, since the caller's reference may point at the record this destroys.
  sounds_.erase(keep);
}

std::weak_ptr<AudioGroupData> AudioBackend::CreateGroup() {
  auto group = std::make_shared<AudioGroupData>();
  group->backend = this;
  groups_.push_back(group);
  return group;
}

void AudioBackend::ReleaseGroup(const AudioGroupData& group) {
  // Channels of a released group play on at their own volume, ungrouped.
  auto channels = channels_;
  for (auto& channel : channels) {
    if (channel->group.lock().get() != &group) continue;
    // Reset before applying, so the gain is computed without the group, and a channel that only
    // the group had paused starts to play.
    channel->group.reset();
    ApplyChannel(*channel);
  }
  for (auto& g : groups_) {
    if (g.get() == &group) g->backend = nullptr;
  }
  EraseRecord(groups_, &group);
}

// Carries a changed group volume or pause to the sources; setting the record alone does not reach
// OpenAL. The list is copied because applying can retire ended channels.
void AudioBackend::ApplyGroup(const AudioGroupData& group) {
  auto channels = channels_;
  for (auto& channel : channels) {
    if (channel->group.lock().get() == &group) ApplyChannel(*channel);
  }
}

void AudioBackend::StopGroup(const AudioGroupData& group) {
  auto channels = channels_;
  for (auto& channel : channels) {
    if (channel->group.lock().get() == &group) Retire(*channel);
  }
}

// Takes a pooled source first and makes a new one only below the limit. If the limit is 32 and the
// device fails on the 17th, the limit drops to 16 and later calls rely on returned sources.
bool AudioBackend::AcquireSource(unsigned int& source) {
  if (!freeSources_.empty()) {
    source = freeSources_.back();
    freeSources_.pop_back();
    return true;
  }
  if (sourcesMade_ >= maxSources_) return false;
  MakeCurrent();
  alGetError();
  ALuint made = 0;
  alGenSources(1, &made);
  if (alGetError() != AL_NO_ERROR) {
    maxSources_ = sourcesMade_;  // the device has no more voices; stop asking
    return false;
  }
  ++sourcesMade_;
  source = made;
  return true;
}

std::weak_ptr<AudioChannelData> AudioBackend::Play(const AudioSoundData& sound, const AudioGroupData* group,
                                                   bool paused) {
  if (!device_ || sound.backend != this || sound.buffer == 0) return {};
  unsigned int source = 0;
  // Playing channels are never cut off to make room; with no source left the sound is not played.
  if (!AcquireSource(source)) return {};

  MakeCurrent();
  alGetError();
  alSourceRewind(source);  // a reused voice is left stopped; rewinding makes it fresh
  alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.buffer));
  if (alGetError() != AL_NO_ERROR) {
    // Goes back to the pool, or the voice would be lost until shutdown.
    freeSources_.push_back(source);
    return {};
  }
  // Plain stereo-field playback: no distance or direction.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  // A source's maximum gain is 1 by default, which would silently cap louder volumes.
  alSourcef(source, AL_MAX_GAIN, MaxGain);

  auto channel = std::make_shared<AudioChannelData>();
  channel->backend = this;
  channel->source = source;
  // A raw pointer, valid because ReleaseSound retires the sound's channels before dropping it.
  channel->sound = &sound;
  channel->sampleRate = sound.sampleRate;
  channel->paused = paused;
  // Finds the shared owner behind the raw pointer, so the channel can hold the group weakly. A
  // group of another backend is ignored.
  if (group && group->backend == this) {
    for (auto& g : groups_) {
      if (g.get() == group) channel->group = g;
    }
  }
  // Listed before ApplyChannel, whose Refresh may retire the channel and must find it here.
  channels_.push_back(channel);
  ApplyChannel(*channel);
  return channel;
}

// Returns false when the channel is finished or not this backend's, after which its source must
// not be used.
bool AudioBackend::Refresh(AudioChannelData& channel) {
  if (channel.backend != this) return false;
  MakeCurrent();
  // If the query fails, the channel counts as ended.
  ALint state = AL_STOPPED;
  alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
  // Only the end of the sound leaves a source stopped: Stop retires the channel at once.
  if (state == AL_STOPPED) {
    Retire(channel);
    return false;
  }
  return true;
}

// Brings the source in line with the record. It also starts a new channel, whose source is still
// in AL_INITIAL.
void AudioBackend::ApplyChannel(AudioChannelData& channel) {
  if (!Refresh(channel)) return;
  auto group = channel.group.lock();
  // A volume of 0.8 in a group at 0.5 gives 0.4; 10 in a group at 2 is held at 16.
  const float gain = std::min(channel.volume * (group ? group->volume : 1.0f), MaxGain);
  const bool paused = channel.paused || (group && group->paused);

  alSourcef(channel.source, AL_GAIN, gain);
  alSourcei(channel.source, AL_LOOPING, channel.looping ? AL_TRUE : AL_FALSE);
  ALint state = AL_INITIAL;
  alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
  // Acts only on a change of state, because alSourcePlay on a playing source would restart it from
  // the beginning.
  if (paused && state == AL_PLAYING) {
    alSourcePause(channel.source);
  } else if (!paused && (state == AL_INITIAL || state == AL_PAUSED)) {
    alSourcePlay(channel.source);
  }
}

void AudioBackend::StopChannel(AudioChannelData& channel) {
  if (channel.backend == this) Retire(channel);
}

// Reads the gain back from OpenAL, so it shows what was really set, group included.
float AudioBackend::GetAppliedGain(const AudioChannelData& channel) const {
  if (channel.backend != this) return 0.0f;
  MakeCurrent();
  ALfloat gain = 0.0f;
  alGetSourcef(channel.source, AL_GAIN, &gain);
  return gain;
}

std::uint32_t AudioBackend::GetPositionMs(const AudioChannelData& channel) const {
  if (channel.backend != this || channel.sampleRate <= 0) return 0;
  MakeCurrent();
  ALint offset = 0;
  alGetSourcei(channel.source, AL_SAMPLE_OFFSET, &offset);
  // Widened to 64 bits because at 44100 Hz the product passes the 32-bit limit after about 48
  // seconds. Offset 66150 gives 1500 ms.
  return static_cast<std::uint32_t>(std::int64_t{offset} * 1000 / channel.sampleRate);
}

// The backend check makes a second call harmless; otherwise one source would be pooled twice and
// shared by two channels.
void AudioBackend::Retire(AudioChannelData& channel) {
  if (channel.backend != this) return;
  MakeCurrent();
  alSourceStop(channel.source);
  // Detached so that the buffer can be deleted while the source waits in the pool.
  alSourcei(channel.source, AL_BUFFER, 0);
  freeSources_.push_back(channel.source);
  channel.source = 0;
  channel.backend = nullptr;
  EraseRecord(channels_, &channel);
}

// Sources go before the buffers they hold, and both before the context and device. A second call
// finds nothing left to do.
void AudioBackend::Shutdown() {
  if (device_) {
    MakeCurrent();
    // Not done through Retire, which would erase from the list being walked. Afterwards the pool
    // holds every source made, so one call deletes them all.
    for (auto& channel : channels_) {
      alSourceStop(channel->source);
      alSourcei(channel->source, AL_BUFFER, 0);
      freeSources_.push_back(channel->source);
    }
    if (!freeSources_.empty()) alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    for (auto& sound : sounds_) {
      ALuint buffer = sound->buffer;
      if (buffer != 0) alDeleteBuffers(1, &buffer);
    }
  }
  // Someone may still hold a locked record; the null backend makes later calls with it do nothing.
  for (auto& channel : channels_) channel->backend = nullptr;
  for (auto& sound : sounds_) sound->backend = nullptr;
  for (auto& group : groups_) group->backend = nullptr;
  channels_.clear();
  sounds_.clear();
  groups_.clear();
  freeSources_.clear();
  sourcesMade_ = 0;
  if (device_) {
    // A context must not be current when it is destroyed.
    if (alcGetCurrentContext() == device_->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    detail::ForgetAudioLoopback(device_->device);
    alcCloseDevice(device_->device);
    device_.reset();
  }
}

}  // namespace Platform
