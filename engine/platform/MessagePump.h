#pragma once
#include "platform/Window.h"

namespace Platform {

enum class MessageKind {
  Close,        // the window was asked to close and is now hidden
  Destroy,      // follows Close: the window is gone as far as the program goes
  Size,         // client area changed: width, height
  Paint,        // the window needs repainting (exposed)
  Activate,     // focus gained (active true) or lost
  KeyDown,      // key: virtual-key code, Shift/Control/Alt as 16/17/18; repeats too
  KeyUp,
  Character,    // key: UTF-16 code unit, 1 to 65535
  LeftButtonDown,
  LeftButtonDoubleClick,
  LeftButtonUp,
  RightButtonDown,
  RightButtonDoubleClick,
  RightButtonUp,
  MouseWheel,   // wheelNotches: positive away from the user, one notch down is -1
};

struct WindowMessage {
  MessageKind kind = MessageKind::Paint;
  WindowHandle window = nullptr;  // null for input not tied to one of our windows
  unsigned int key = 0;
  bool active = false;
  int width = 0;
  int height = 0;
  float wheelNotches = 0.0f;
};

// Takes the next pending message without blocking; false once nothing is left.
// Keyboard and mouse-button state (Keyboard.h) change as their messages are
// taken, and controllers come and go here too, so a frame drains it fully:
//   while (PollWindowMessage(m)) Handle(m);
bool PollWindowMessage(WindowMessage& message);

}  // namespace Platform
