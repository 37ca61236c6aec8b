#pragma once
#include <string>

#include "platform/Window.h"

namespace Platform {

struct GLContextObject;
using GLContextHandle = GLContextObject*;

struct GLVersion {
  int major = 0;
  int minor = 0;
  bool compatibility = false;  // fixed-function calls (glOrtho, glMatrixMode) available
};

// Creates an OpenGL context of version 3.3 or newer on the window, preferring
// the compatibility profile and falling back to core, and makes it current.
// Null on failure, with the reason in *failure when given.
GLContextHandle CreateGLContext(WindowHandle window, std::string* failure = nullptr);

// Loads the GL entry points for the current context through GLEW (experimental
// entry points included) and clears the GL error that loading leaves behind.
bool InitialiseGLFunctions(std::string* failure = nullptr);

GLVersion ContextVersion(GLContextHandle context);

bool MakeGLContextCurrent(WindowHandle window, GLContextHandle context);
bool ReleaseCurrentGLContext();
// Deletes the context (releasing it first when it is current). Null is fine.
void DeleteGLContext(GLContextHandle context);

void SwapWindowBuffers(WindowHandle window);
// 0 switches vertical synchronisation off, 1 on.
bool SetSwapInterval(int interval);

}  // namespace Platform
