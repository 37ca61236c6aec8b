/*
 * Creates and manages OpenGL contexts on SDL windows, hiding SDL's context behind a handle that
 * also keeps the version read at creation. CreateGLContext leaves the new context current, and
 * InitialiseGLFunctions needs exactly that, so it comes second, before any entry point newer than
 * GL 1.1 is used. The handle owns the SDL context until DeleteGLContext frees both.
 */
#include "platform/GLContext.h"

#include <GL/glew.h>

#include <cstdio>

#include "platform/detail/SdlState.h"

namespace Platform {

struct GLContextObject {
  SDL_GLContext context = nullptr;
  GLVersion version;
};

namespace {

GLVersion ReadCurrentVersion() {
  GLVersion v;
  // Only GL 1.1 entry points here: GLEW is not loaded yet.
  const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // A string that does not start with the number, or a null one, gives 0.0, which AtLeast33 then
  // rejects. "4.6.0 ..." reads as 4 and 6.
  if (!text || std::sscanf(text, "%d.%d", &v.major, &v.minor) != 2) return {};
  v.compatibility = true;
  // Profiles exist only from 3.2 on, so older versions skip the query and keep compatibility set
  // to true.
  if (v.major > 3 || (v.major == 3 && v.minor >= 2)) {
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    v.compatibility = (mask & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) != 0;
  }
  return v;
}

bool AtLeast33(const GLVersion& v) { return v.major > 3 || (v.major == 3 && v.minor >= 3); }

void Fail(std::string* failure, const std::string& why) {
  if (failure) *failure = why;
}

}  // namespace

GLContextHandle CreateGLContext(WindowHandle window, std::string* failure) {
  if (!window || !window->window || window->closed) {
    Fail(failure, "no open window to create the OpenGL context on");
    return nullptr;
  }
  // The renderer still sets a fixed-function projection, so compatibility comes
  // first; a driver that offers 3.3 only as core still runs the shader pipeline.
  const int profiles[] = {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, SDL_GL_CONTEXT_PROFILE_CORE};
  // Collects one entry per failed profile, joined by "; ", so the final message explains both
  // attempts.
  std::string reasons;
  for (int profile : profiles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_GLContext context = SDL_GL_CreateContext(window->window);
    const char* name = profile == SDL_GL_CONTEXT_PROFILE_CORE ? "core" : "compatibility";
    if (!context) {
      reasons += std::string(reasons.empty() ? "" : "; ") + name + " 3.3: " + SDL_GetError();
      continue;
    }
    GLVersion version = ReadCurrentVersion();
    // The version is checked again because a driver may hand out a context other than the one
    // requested.
    if (!AtLeast33(version)) {
      reasons += std::string(reasons.empty() ? "" : "; ") + name + " 3.3: got " +
                 std::to_string(version.major) + "." + std::to_string(version.minor);
      // Detached before deletion so that the rejected context is not still current when the next
      // profile is tried.
      SDL_GL_MakeCurrent(window->window, nullptr);
      SDL_GL_DeleteContext(context);
      continue;
    }
    auto* handle = new GLContextObject;
    handle->context = context;
    handle->version = version;
    return handle;
  }
  Fail(failure, "OpenGL 3.3 is not available (" + reasons + ")");
  return nullptr;
}

bool InitialiseGLFunctions(std::string* failure) {
  if (!SDL_GL_GetCurrentContext()) {
    Fail(failure, "no current OpenGL context");
    return false;
  }
  // GLEW reads this flag inside glewInit, so it has to be set before the call.
  glewExperimental = GL_TRUE;
  GLenum result = glewInit();
  // glewInit asks for the extension string the old way, which a core context
  // answers with an error; nothing later should find it.
  for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
  }
  if (result != GLEW_OK) {
    Fail(failure, reinterpret_cast<const char*>(glewGetErrorString(result)));
    return false;
  }
  return true;
}

GLVersion ContextVersion(GLContextHandle context) { return context ? context->version : GLVersion{}; }

bool MakeGLContextCurrent(WindowHandle window, GLContextHandle context) {
  if (!window || !window->window || !context) return false;
  return SDL_GL_MakeCurrent(window->window, context->context) == 0;
}

bool ReleaseCurrentGLContext() {
  // Nothing current already counts as released.
  if (!SDL_GL_GetCurrentContext()) return true;
  return SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr) == 0;
}

void DeleteGLContext(GLContextHandle context) {
  if (!context) return;
  // Only a context current on the calling thread is released here; another current context stays
  // as it is.
  if (SDL_GL_GetCurrentContext() == context->context) ReleaseCurrentGLContext();
  SDL_GL_DeleteContext(context->context);
  delete context;
}

void SwapWindowBuffers(WindowHandle window) {
  if (window && window->window) SDL_GL_SwapWindow(window->window);
}

bool SetSwapInterval(int interval) {
  // The interval belongs to the current context, so without one this reports failure.
  return SDL_GL_GetCurrentContext() && SDL_GL_SetSwapInterval(interval) == 0;
}

}  // namespace Platform
