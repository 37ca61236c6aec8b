/*
 * Turns the driver's GL error messages into googletest failures, so a bad GL call fails the test
 * that made it.
 */
#include "support/GLErrorCheck.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace TestSupport {

namespace {

void GLAPIENTRY OnGLMessage(GLenum source, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message,
                            const void*) {
  if (type == GL_DEBUG_TYPE_ERROR && source != GL_DEBUG_SOURCE_SHADER_COMPILER) {
    ADD_FAILURE() << "GL error: " << message;
  }
}

}  // namespace

void InstallGLErrorCheck() {
  ASSERT_TRUE(GLEW_KHR_debug || GLEW_VERSION_4_3) << "the driver offers no debug output";
  glEnable(GL_DEBUG_OUTPUT);
  // Synchronous output calls back inside the GL call that raised the message, so the failure lands
  // in the test still running.
  glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  glDebugMessageCallback(OnGLMessage, nullptr);
  glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
}

}  // namespace TestSupport
