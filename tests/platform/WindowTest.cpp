/*
 * Checks a window's life from hidden creation through showing, maximising and full display to
 * closing and destruction. The tests open real windows and so need a display, and two of them
 * compare sizes with the primary display's. Each test destroys the windows it opens. Closing and
 * destroying are separate steps: a closed window's handle still answers queries, with zero sizes.
 */
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PumpHelpers.h"

namespace {

bool SameSize(Platform::Size a, Platform::Size b) { return a.width == b.width && a.height == b.height; }

TEST(Window, OpensHiddenWithTitleAndSize) {
  Platform::WindowHandle w = Platform::CreateWindow("Kethra", 800, 600);
  ASSERT_NE(w, nullptr) << "needs a display (run under xvfb-run)";
  EXPECT_EQ(Platform::WindowTitle(w), "Kethra");
  EXPECT_FALSE(Platform::IsWindowVisible(w));
  Platform::Size client = Platform::WindowClientSize(w);
  EXPECT_EQ(client.width, 800);
  EXPECT_EQ(client.height, 600);
  Platform::Size outer = Platform::WindowOuterSize(w);
  // The outer size includes any frame, so it may exceed the client size; without a frame the two
  // are equal.
  EXPECT_GE(outer.width, 800);
  EXPECT_GE(outer.height, 600);
  Platform::ShowWindow(w);
  EXPECT_TRUE(Platform::IsWindowVisible(w));
  Platform::HideWindow(w);
  EXPECT_FALSE(Platform::IsWindowVisible(w));
  Platform::DestroyWindow(w);
}

// Under Xvfb there is no window manager and no panel, so the work area, the
// maximised window and the full display are all the whole screen.
TEST(Window, MaximisesSwitchesToFullDisplayAndBack) {
  Platform::Size display = Platform::PrimaryDisplaySize();
  // On a display no larger than the window, maximising could pass the checks below without
  // changing anything.
  ASSERT_GT(display.width, 800);
  ASSERT_GT(display.height, 600);
  Platform::WindowHandle w = Platform::CreateWindow("Kethra", 800, 600);
  ASSERT_NE(w, nullptr);
  Platform::ShowWindow(w);
  Platform::MaximiseWindow(w);
  EXPECT_TRUE(SameSize(Platform::WindowOuterSize(w), display));
  EXPECT_FALSE(Platform::IsFullDisplay(w));

  // Clears what showing and maximising queued before the switch to full display.
  DrainMessages();
  Platform::SetFullDisplay(w, true);
  EXPECT_TRUE(Platform::IsFullDisplay(w));
  EXPECT_TRUE(Platform::IsWindowVisible(w));
  EXPECT_TRUE(SameSize(Platform::WindowClientSize(w), display));
  EXPECT_TRUE(SameSize(Platform::WindowOuterSize(w), display)) << "no border left";

  // Leaving full display must return to the maximised size, not to the 800 by 600 the window was
  // created with.
  Platform::SetFullDisplay(w, false);
  EXPECT_FALSE(Platform::IsFullDisplay(w));
  EXPECT_TRUE(SameSize(Platform::WindowOuterSize(w), display));
  Platform::DestroyWindow(w);
}

TEST(Window, ResizingReportsTheNewClientSize) {
  Platform::WindowHandle w = Platform::CreateWindow("Kethra", 800, 600);
  ASSERT_NE(w, nullptr);
  Platform::ShowWindow(w);
  // Drops the messages from opening the window, so a Size found below comes from maximising it.
  DrainMessages();
  Platform::MaximiseWindow(w);
  auto messages = DrainMessages();
  Platform::Size display = Platform::PrimaryDisplaySize();
  // Searches from the back because a resize may report several sizes, and the last one is the size
  // the window ended up with.
  auto size = std::find_if(messages.rbegin(), messages.rend(),
                           [](const auto& m) { return m.kind == Platform::MessageKind::Size; });
  ASSERT_NE(size, messages.rend());
  EXPECT_EQ(size->window, w);
  EXPECT_EQ(size->width, display.width);
  EXPECT_EQ(size->height, display.height);
  Platform::DestroyWindow(w);
}

TEST(Window, NullAndClosedWindowsAnswerZero) {
  EXPECT_TRUE(SameSize(Platform::WindowOuterSize(nullptr), {}));
  EXPECT_TRUE(SameSize(Platform::WindowClientSize(nullptr), {}));
  EXPECT_TRUE(Platform::IsWindowClosed(nullptr));
  // These five calls have nothing to check; they only have to return when given null.
  Platform::ShowWindow(nullptr);
  Platform::MaximiseWindow(nullptr);
  Platform::SetFullDisplay(nullptr, true);
  Platform::RequestClose(nullptr);
  Platform::DestroyWindow(nullptr);

  Platform::WindowHandle w = Platform::CreateWindow("Kethra", 800, 600);
  ASSERT_NE(w, nullptr);
  // The window is closed but not destroyed, so the handle stays valid for the calls below, and
  // neither showing it nor full display may bring it back.
  Platform::RequestClose(w);
  Platform::ShowWindow(w);
  Platform::SetFullDisplay(w, true);
  EXPECT_FALSE(Platform::IsWindowVisible(w)) << "a closed window stays hidden";
  EXPECT_TRUE(SameSize(Platform::WindowOuterSize(w), {}));
  EXPECT_FALSE(Platform::IsFullDisplay(w));
  Platform::DestroyWindow(w);
}

}  // namespace
