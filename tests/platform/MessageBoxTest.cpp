/*
 * Checks that a message box goes to a sink when one is set, and to standard error when there is
 * neither a sink nor a display.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/TestSeams.h"

namespace {

TEST(MessageBox, GoesToTheSinkWhileOneIsSet) {
  std::string text, caption;
  // The sink writes to locals by reference, so it must be cleared before they go out of scope.
  Platform::SetMessageBoxSink([&](const std::string& t, const std::string& c) { text = t, caption = c; });
  Platform::ShowMessageBox("Problem creating the window", "Error");
  Platform::SetMessageBoxSink(nullptr);
  EXPECT_EQ(text, "Problem creating the window");
  EXPECT_EQ(caption, "Error");
}

TEST(MessageBox, FallsBackToStandardErrorWithoutADisplay) {
  // This test's process never starts SDL's video, so only the environment says
  // whether there is a display.
  const char* display = std::getenv("DISPLAY");
  // Copied because the pointer from getenv may not survive the unsetenv below.
  std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  testing::internal::CaptureStderr();
  Platform::ShowMessageBox("Problem creating the window", "Error");
  std::string err = testing::internal::GetCapturedStderr();
  // Put back only if it was set, so an unset variable doesn't return as an empty one.
  if (display) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_NE(err.find("Error"), std::string::npos);
  EXPECT_NE(err.find("Problem creating the window"), std::string::npos);
}

}  // namespace
