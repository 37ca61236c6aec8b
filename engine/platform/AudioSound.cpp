/*
 * Answers for a loaded sound only while its record exists and still has a backend; releasing goes
 * through that backend and then empties this handle.
 */
#include "platform/AudioSound.h"

#include "platform/AudioBackend.h"

namespace Platform {

bool AudioSound::IsValid() const {
  auto data = data_.lock();
  return data && data->backend;
}

std::uint32_t AudioSound::GetLengthMs() const {
  auto data = data_.lock();
  return data && data->backend ? data->lengthMs : 0;
}

bool AudioSound::Release() {
  auto data = data_.lock();
  if (!data || !data->backend) return false;
  data->backend->ReleaseSound(*data);
  data_.reset();
  return true;
}

}  // namespace Platform
