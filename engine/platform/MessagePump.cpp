#include "platform/MessagePump.h"

#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/TestSeams.h"
#include "platform/VirtualKeys.h"
#include "platform/detail/SdlState.h"

namespace Platform {
namespace {

namespace VK = VirtualKey;

void Push(MessageKind kind, WindowHandle window, unsigned int key = 0) {
  WindowMessage m;
  m.kind = kind;
  m.window = window;
  m.key = key;
  detail::PendingMessages().push_back(m);
}

// Key messages name the modifiers by their generic codes, as window messages
// on Windows do; the left/right codes live only in the key state.
unsigned int MessageKey(int virtualKey) {
  switch (virtualKey) {
    case VK::LeftShift: case VK::RightShift: return VK::Shift;
    case VK::LeftControl: case VK::RightControl: return VK::Control;
    case VK::LeftAlt: case VK::RightAlt: return VK::Alt;
    default: return static_cast<unsigned int>(virtualKey);
  }
}

// Keys that type a control character; SDL's text input leaves them out.
unsigned int ControlCharacter(int virtualKey) {
  if (detail::IsVirtualKeyDown(VK::Control) || detail::IsVirtualKeyDown(VK::Alt)) return 0;
  switch (virtualKey) {
    case VK::Backspace: return 8;
    case VK::Tab: return 9;
    case VK::Enter: return 13;
    case VK::Escape: return 27;
    default: return 0;
  }
}

// UTF-8 from SDL's text input to UTF-16 code units; malformed bytes are dropped.
void PushText(const char* text, WindowHandle window) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    unsigned int cp = 0;
    int extra = 0;
    if (*s < 0x80) { cp = *s; }
    else if ((*s & 0xE0) == 0xC0) { cp = *s & 0x1F; extra = 1; }
    else if ((*s & 0xF0) == 0xE0) { cp = *s & 0x0F; extra = 2; }
    else if ((*s & 0xF8) == 0xF0) { cp = *s & 0x07; extra = 3; }
    else { ++s; continue; }
    ++s;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++s) {
      if ((*s & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (*s & 0x3F);
    }
    if (!ok || cp == 0 || cp > 0x10FFFF) continue;
    if (cp <= 0xFFFF) {
      Push(MessageKind::Character, window, cp);
    } else {
      cp -= 0x10000;
      Push(MessageKind::Character, window, 0xD800 + (cp >> 10));
      Push(MessageKind::Character, window, 0xDC00 + (cp & 0x3FF));
    }
  }
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  WindowHandle w = detail::FindOpenWindow(e.windowID);
  if (!w) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      WindowMessage m;
      m.kind = MessageKind::Size;
      m.window = w;
      m.width = e.data1;
      m.height = e.data2;
      detail::PendingMessages().push_back(m);
      break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
      Push(MessageKind::Paint, w);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      bool gained = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      // Whatever is let go of while another window has focus is never seen.
      if (!gained) detail::ReleaseAllKeys();
      WindowMessage m;
      m.kind = MessageKind::Activate;
      m.window = w;
      m.active = gained;
      detail::PendingMessages().push_back(m);
      break;
    }
    case SDL_WINDOWEVENT_CLOSE:
      detail::CloseWindow(w);
      break;
    default:
      break;
  }
}

// Input events keep moving the key state even when their window is closed;
// only the message is dropped. Window id 0 is input for no window in particular.
bool InputWindow(std::uint32_t windowId, WindowHandle& window) {
  window = windowId ? detail::FindOpenWindow(windowId) : nullptr;
  return windowId == 0 || window != nullptr;
}

void TranslateKey(const SDL_KeyboardEvent& e) {
  bool down = e.type == SDL_KEYDOWN;
  detail::ApplyKey(e.keysym.scancode, down);
  int vk = VirtualKeyFromScancode(e.keysym.scancode);
  WindowHandle w;
  if (vk == 0 || !InputWindow(e.windowID, w)) return;
  Push(down ? MessageKind::KeyDown : MessageKind::KeyUp, w, MessageKey(vk));
  if (down)
    if (unsigned int c = ControlCharacter(vk)) Push(MessageKind::Character, w, c);
}

void TranslateButton(const SDL_MouseButtonEvent& e) {
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  detail::ApplyMouseButton(e.button, down);
  WindowHandle w;
  if (!InputWindow(e.windowID, w)) return;
  // Every second press in quick succession is the double-click.
  bool doubleClick = down && e.clicks >= 2 && e.clicks % 2 == 0;
  if (e.button == SDL_BUTTON_LEFT)
    Push(!down ? MessageKind::LeftButtonUp
               : doubleClick ? MessageKind::LeftButtonDoubleClick : MessageKind::LeftButtonDown, w);
  else if (e.button == SDL_BUTTON_RIGHT)
    Push(!down ? MessageKind::RightButtonUp
               : doubleClick ? MessageKind::RightButtonDoubleClick : MessageKind::RightButtonDown, w);
}

void TranslateWheel(const SDL_MouseWheelEvent& e) {
  WindowHandle w;
  if (!InputWindow(e.windowID, w)) return;
  float notches = e.preciseY;
  if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0.0f) return;  // sideways scrolling only
  WindowMessage m;
  m.kind = MessageKind::MouseWheel;
  m.window = w;
  m.wheelNotches = notches;
  detail::PendingMessages().push_back(m);
}

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key); break;
    case SDL_TEXTINPUT: {
      WindowHandle w;
      if (InputWindow(e.text.windowID, w)) PushText(e.text.text, w);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(e.button); break;
    case SDL_MOUSEWHEEL: TranslateWheel(e.wheel); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: detail::HandleControllerDeviceEvent(e); break;
    // Sent for a termination signal or when the last window closes.
    case SDL_QUIT: detail::CloseAllWindows(); break;
    default: break;
  }
}

}  // namespace

bool PollWindowMessage(WindowMessage& message) {
  auto& pending = detail::PendingMessages();
  while (pending.empty()) {
    SDL_Event event;
    if (!SDL_WasInit(SDL_INIT_EVENTS) || !SDL_PollEvent(&event)) {
      RefreshVibration(ClockNanoseconds());
      return false;
    }
    Translate(event);
  }
  message = pending.front();
  pending.pop_front();
  return true;
}

}  // namespace Platform
