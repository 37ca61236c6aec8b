// Kethra: the game's entry point. For now it opens the game window and keeps
// it on screen until it is closed.
#include <GL/glew.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/GLContext.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/Window.h"

int main() {
  Platform::WindowHandle window = Platform::CreateWindow("Kethra", 800, 600);
  if (!window) {
    Platform::ShowMessageBox("Problem creating the window", "Error");
    return 1;
  }
  Platform::ShowWindow(window);
  Platform::MaximiseWindow(window);
  std::string failure;
  Platform::GLContextHandle context = Platform::CreateGLContext(window, &failure);
  if (context && Platform::InitialiseGLFunctions(&failure)) Platform::SetSwapInterval(0);
  else Platform::ShowMessageBox(failure, "Error", window);

  for (bool open = true; open;) {
    Platform::WindowMessage message;
    while (Platform::PollWindowMessage(message))
      if (message.kind == Platform::MessageKind::Destroy) open = false;
    if (context) {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      Platform::SwapWindowBuffers(window);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Platform::DeleteGLContext(context);
  Platform::DestroyWindow(window);
  return 0;
}
