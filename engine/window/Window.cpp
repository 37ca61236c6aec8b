#include "window/Window.h"

#include "platform/MessageBox.h"
#include "platform/VirtualKeys.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

std::function<void(unsigned int, int)> WindowKeyHandler;
std::function<void(unsigned int)> WindowCharHandler;
std::function<void(int, int)> WindowMouseButtonHandler;
std::function<void(float)> WindowMouseWheelHandler;
std::function<void(int, int)> WindowResizeHandler;
std::function<void()> WindowDestroyHandler;

bool IsFullScreen = true;

namespace {

constexpr int InitialWidth = 800;
constexpr int InitialHeight = 600;

void CallKey(unsigned int key, int action) {
  if (WindowKeyHandler) WindowKeyHandler(key, action);
}

void CallMouseButton(int button, int action) {
  if (WindowMouseButtonHandler) WindowMouseButtonHandler(button, action);
}

// Focus changes and repaints let go of the modifiers, so none stays held in a handler that
// missed its key-up while another window had focus.
void ReleaseModifiers() {
  CallKey(Platform::VirtualKey::Alt, WindowActionReleased);
  CallKey(Platform::VirtualKey::Control, WindowActionReleased);
  CallKey(Platform::VirtualKey::Shift, WindowActionReleased);
}

}  // namespace

struct Window::Impl {
  Platform::WindowHandle handle = nullptr;
  Window* owner = nullptr;
};

Window::Window() : impl(std::make_unique<Impl>()) { impl->owner = this; }

Window::~Window() { Destroy(); }

std::shared_ptr<Window> Window::GetWindow() {
  // Never released: at process exit the platform layer's own state may be torn down before it,
  // and the system frees the window with the process. Shut-down destroys it in order.
  static auto* instance = new std::shared_ptr<Window>(std::make_shared<Window>());
  return *instance;
}

bool Window::Create() {
  // A second creation replaces the first window instead of leaking it.
  Destroy();
  impl->handle = Platform::CreateWindow("Kethra", InitialWidth, InitialHeight);
  Platform::ShowWindow(impl->handle);
  if (impl->handle) Debug::Log(System, "Window created successfully");
  else Platform::ShowMessageBox("Problem creating the window", "Error");
  Platform::MaximiseWindow(impl->handle);
  IsFullScreen = true;
  return impl->handle != nullptr;
}

void Window::ToggleFullScreen() {
  fullScreen = !fullScreen;
  IsFullScreen = fullScreen;
  Platform::SetFullDisplay(impl->handle, fullScreen);
}

void Window::PumpMessages() {
  Platform::WindowMessage message;
  while (Platform::PollWindowMessage(message)) WindowProc(message);
}

int Window::GetWidth() const { return Platform::WindowOuterSize(impl->handle).width; }
int Window::GetHeight() const { return Platform::WindowOuterSize(impl->handle).height; }
int Window::GetClientWidth() const { return Platform::WindowClientSize(impl->handle).width; }
int Window::GetClientHeight() const { return Platform::WindowClientSize(impl->handle).height; }

Platform::WindowHandle Window::GetHandle() const { return impl->handle; }

void Window::Destroy() {
  Platform::DestroyWindow(impl->handle);
  impl->handle = nullptr;
}

void Window::WindowProc(const Platform::WindowMessage& message) {
  using Kind = Platform::MessageKind;
  switch (message.kind) {
    case Kind::Close:
      // The platform hides the window and follows with Destroy, as the default close does.
      break;
    case Kind::Destroy:
      if (WindowDestroyHandler) WindowDestroyHandler();
      break;
    case Kind::Size:
      if (WindowResizeHandler) {
        std::shared_ptr<Window> window = GetWindow();
        WindowResizeHandler(window->GetWidth(), window->GetHeight());
      }
      break;
    case Kind::Paint:
    case Kind::Activate:
      ReleaseModifiers();
      break;
    // Alt combinations arrive here too and are consumed: they never open a system menu or
    // close the window.
    case Kind::KeyDown:
      CallKey(message.key, WindowActionPressed);
      break;
    case Kind::KeyUp:
      CallKey(message.key, WindowActionReleased);
      break;
    case Kind::Character:
      if (message.key >= 1 && message.key <= 0xFFFF && WindowCharHandler) WindowCharHandler(message.key);
      break;
    case Kind::LeftButtonDown:
    case Kind::LeftButtonDoubleClick:
      CallMouseButton(1, WindowActionPressed);
      break;
    case Kind::LeftButtonUp:
      CallMouseButton(1, WindowActionReleased);
      break;
    case Kind::RightButtonDown:
    case Kind::RightButtonDoubleClick:
      CallMouseButton(2, WindowActionPressed);
      break;
    case Kind::RightButtonUp:
      CallMouseButton(2, WindowActionReleased);
      break;
    case Kind::MouseWheel:
      if (WindowMouseWheelHandler) WindowMouseWheelHandler(message.wheelNotches);
      break;
  }
}

}  // namespace VorrelEngine
