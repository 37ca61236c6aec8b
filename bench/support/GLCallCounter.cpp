/*
 * Counts OpenGL calls by two routes that share one counter. GLEW keeps the functions it loads at
 * run time in global pointers, so Install saves each listed pointer and puts a counting function
 * in its place. The functions libGL exports directly have no such pointer; they are defined here
 * under the same names, and each looks up the next definition through the dynamic linker. Both
 * routes count first and then pass the arguments on unchanged.
 */
#include "GLCallCounter.h"

#include <GL/glew.h>
#include <dlfcn.h>

#include <cstring>
#include <type_traits>

namespace {

// Starts at zero and is not reset here, so the calls of one stretch of work are the difference
// between two Calls() readings.
std::uint64_t calls = 0;

// A stand-in for one GLEW entry point: counts, then calls the loaded function.
template <auto& Slot, typename Function = std::remove_reference_t<decltype(Slot)>>
struct Counted;

// Matching the pointer type splits it into result and arguments, so Call gets exactly the
// signature of the slot it replaces. The slot itself is a template argument, which gives each
// entry point its own loaded pointer even where two share a signature.
template <auto& Slot, typename Result, typename... Arguments>
struct Counted<Slot, Result(GLAPIENTRY*)(Arguments...)> {
  static inline Result(GLAPIENTRY* loaded)(Arguments...) = nullptr;
  static Result GLAPIENTRY Call(Arguments... arguments) {
    ++calls;
    return loaded(arguments...);
  }
  static void Install() {
    // A null slot stays null, as there is nothing to pass the call on to. A slot that already
    // holds Call is skipped too: saving it as loaded would make Call call itself without end.
    if (Slot == nullptr || Slot == &Call) return;
    loaded = Slot;
    Slot = &Call;
  }
};

// The driver's own export of an OpenGL 1.1 function, found past this program's stand-in.
template <typename Function>
Function Next(const char* name) {
  static_assert(sizeof(Function) == sizeof(void*));
  // RTLD_NEXT starts the search after this program, where a default search would find the function
  // defined below and recurse.
  void* found = dlsym(RTLD_NEXT, name);
  Function function;
  // dlsym returns an object pointer, so its bytes are copied into the function pointer; the
  // assertion above makes sure both have the same size.
  std::memcpy(&function, &found, sizeof(function));
  return function;
}

}  // namespace

// OpenGL 1.1 calls of the frame, counted and passed on.
extern "C" {
void GLAPIENTRY glBindTexture(GLenum target, GLuint texture) {
  // The lookup runs on the first call only; the static keeps its result for later ones.
  static const auto next = Next<void(GLAPIENTRY*)(GLenum, GLuint)>("glBindTexture");
  ++calls;
  next(target, texture);
}
void GLAPIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  static const auto next = Next<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
  ++calls;
  next(mode, count, type, indices);
}
void GLAPIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  static const auto next = Next<void(GLAPIENTRY*)(GLenum, GLint, GLsizei)>("glDrawArrays");
  ++calls;
  next(mode, first, count);
}
void GLAPIENTRY glBlendFunc(GLenum source, GLenum destination) {
  static const auto next = Next<void(GLAPIENTRY*)(GLenum, GLenum)>("glBlendFunc");
  ++calls;
  next(source, destination);
}
void GLAPIENTRY glGetIntegerv(GLenum name, GLint* values) {
  static const auto next = Next<void(GLAPIENTRY*)(GLenum, GLint*)>("glGetIntegerv");
  ++calls;
  next(name, values);
}
void GLAPIENTRY glClear(GLbitfield mask) {
  static const auto next = Next<void(GLAPIENTRY*)(GLbitfield)>("glClear");
  ++calls;
  next(mask);
}
void GLAPIENTRY glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  static const auto next = Next<void(GLAPIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glClearColor");
  ++calls;
  next(r, g, b, a);
}
void GLAPIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  static const auto next = Next<void(GLAPIENTRY*)(GLint, GLint, GLsizei, GLsizei)>("glViewport");
  ++calls;
  next(x, y, width, height);
}
}

namespace GLCallCounter {

void Install() {
  Counted<__glewUseProgram>::Install();
  Counted<__glewGetUniformLocation>::Install();
  Counted<__glewUniform1i>::Install();
  Counted<__glewUniform1f>::Install();
  Counted<__glewUniform2f>::Install();
  Counted<__glewUniform4f>::Install();
  Counted<__glewUniform4fv>::Install();
  Counted<__glewUniformMatrix4fv>::Install();
  Counted<__glewGetUniformiv>::Install();
  Counted<__glewActiveTexture>::Install();
  Counted<__glewBindVertexArray>::Install();
  Counted<__glewBlendFuncSeparate>::Install();
  Counted<__glewBindBuffer>::Install();
  Counted<__glewBufferData>::Install();
  Counted<__glewBufferSubData>::Install();
  Counted<__glewBindFramebuffer>::Install();
  Counted<__glewDrawElementsInstanced>::Install();
  Counted<__glewVertexAttribPointer>::Install();
  Counted<__glewEnableVertexAttribArray>::Install();
  Counted<__glewVertexAttribDivisor>::Install();
  Counted<__glewGenVertexArrays>::Install();
  Counted<__glewGenBuffers>::Install();
}

std::uint64_t Calls() { return calls; }

}  // namespace GLCallCounter
