/*
 * Checks that an OpenGL context can be created, drawn to and kept after its window closes, and
 * that failures come back as return values with a message. The fixture builds in the order the
 * calls need: window, context, then GL functions, which load only with a context current. Teardown
 * deletes the context before its window.
 */
#include "platform/GLContext.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include "PumpHelpers.h"

namespace {

class GLContext : public ::testing::Test {
protected:
  void SetUp() override {
    window = Platform::CreateWindow("Kethra", 800, 600);
    ASSERT_NE(window, nullptr) << "needs a display (run under xvfb-run)";
    Platform::ShowWindow(window);
    std::string failure;
    context = Platform::CreateGLContext(window, &failure);
    ASSERT_NE(context, nullptr) << failure;
    ASSERT_TRUE(Platform::InitialiseGLFunctions(&failure)) << failure;
  }
  void TearDown() override {
    Platform::DeleteGLContext(context);
    Platform::DestroyWindow(window);
  }

  // Clears the back buffer and reads its corner pixel back.
  static void ClearAndRead(float r, float g, float b, unsigned char (&pixel)[4]) {
    // Reading the pixel back before any swap matters, since a swap leaves the back buffer's
    // contents undefined.
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }

  Platform::WindowHandle window = nullptr;
  Platform::GLContextHandle context = nullptr;
};

TEST_F(GLContext, IsCompatibilityThreePointThreeOrNewerWithNoErrorLeft) {
  Platform::GLVersion v = Platform::ContextVersion(context);
  // Compares major before minor, so 4.0 passes although its minor number is below 3, while 3.2
  // fails.
  EXPECT_TRUE(v.major > 3 || (v.major == 3 && v.minor >= 3)) << v.major << "." << v.minor;
  EXPECT_TRUE(v.compatibility);
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  EXPECT_EQ(major, v.major);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Entry points beyond 1.1 are loaded; the fixed-function projection works.
  EXPECT_NE(glGenVertexArrays, nullptr);
  // GLEW exposes such entry points as function pointers, which stay null when loading did not find
  // them.
  EXPECT_NE(glBindBufferBase, nullptr);
  glMatrixMode(GL_PROJECTION);
  // Core profiles drop the matrix stack, so these calls would raise an error there.
  glOrtho(-1.0, 1.0, -1.0, 1.0, 0.0, 10.0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLContext, ClearColourReadsBackFromTheFramebuffer) {
  unsigned char pixel[4] = {};
  ClearAndRead(0.25f, 0.5f, 0.75f, pixel);
  // 0.25 * 255 is 63.75 and 0.5 * 255 is 127.5; the tolerance of 1 absorbs how the driver rounds.
  EXPECT_NEAR(pixel[0], 64, 1);
  EXPECT_NEAR(pixel[1], 128, 1);
  EXPECT_NEAR(pixel[2], 191, 1);
  EXPECT_EQ(pixel[3], 255);
  Platform::SwapWindowBuffers(window);
}

TEST_F(GLContext, SurvivesTheWindowClosingUntilDestroyed) {
  Platform::RequestClose(window);
  DrainMessages();
  // Closing leaves the handle usable until DestroyWindow, so the context can be bound and drawn
  // with once more.
  ASSERT_TRUE(Platform::MakeGLContextCurrent(window, context));
  unsigned char pixel[4] = {};
  ClearAndRead(1.0f, 0.0f, 0.0f, pixel);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(pixel[0], 255);
  Platform::SwapWindowBuffers(window);
  EXPECT_TRUE(Platform::ReleaseCurrentGLContext());
}

TEST(GLContextFailure, IsReportedNotFatal) {
  std::string failure;
  EXPECT_EQ(Platform::CreateGLContext(nullptr, &failure), nullptr);
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(Platform::CreateGLContext(nullptr), nullptr);
  failure.clear();
  // Relies on no earlier test leaving a context current in this process.
  EXPECT_FALSE(Platform::InitialiseGLFunctions(&failure)) << "no context is current";
  EXPECT_FALSE(failure.empty());
  EXPECT_FALSE(Platform::SetSwapInterval(0));
  EXPECT_FALSE(Platform::MakeGLContextCurrent(nullptr, nullptr));
  Platform::DeleteGLContext(nullptr);

  Platform::WindowHandle closed = Platform::CreateWindow("Kethra", 800, 600);
  ASSERT_NE(closed, nullptr);
  Platform::RequestClose(closed);
  EXPECT_EQ(Platform::CreateGLContext(closed, &failure), nullptr);
  Platform::DestroyWindow(closed);
}

}  // namespace
