#pragma once
#include <vector>

#include "platform/MessagePump.h"

// Takes every pending message, as one frame's pump does.
inline std::vector<Platform::WindowMessage> DrainMessages() {
  std::vector<Platform::WindowMessage> messages;
  Platform::WindowMessage m;
  while (Platform::PollWindowMessage(m)) messages.push_back(m);
  return messages;
}
