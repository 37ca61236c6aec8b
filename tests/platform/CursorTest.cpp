/*
 * Checks the cursor's show count and its position relative to a window. Visibility follows the
 * count rather than the last call, and positions are injected through a test seam and read back.
 */
#include "platform/Cursor.h"

#include <gtest/gtest.h>

#include "platform/TestSeams.h"

namespace {

TEST(Cursor, ShowAndHideKeepADisplayCount) {
  EXPECT_TRUE(Platform::IsCursorShown());
  // The count starts at 0 and the cursor shows while it is 0 or more. The calls below end at 0
  // again, leaving the shared count as found.
  EXPECT_EQ(Platform::ShowCursor(false), -1);
  EXPECT_EQ(Platform::ShowCursor(false), -2);
  EXPECT_FALSE(Platform::IsCursorShown());
  EXPECT_EQ(Platform::ShowCursor(true), -1);
  EXPECT_FALSE(Platform::IsCursorShown()) << "two hides need two shows";
  EXPECT_EQ(Platform::ShowCursor(true), 0);
  EXPECT_TRUE(Platform::IsCursorShown());
  EXPECT_EQ(Platform::ShowCursor(true), 1);
  EXPECT_EQ(Platform::ShowCursor(false), 0);
  EXPECT_TRUE(Platform::IsCursorShown());
}

TEST(Cursor, PositionIsInClientCoordinatesAlsoOutsideTheWindow) {
  int x = 0, y = 0;
  EXPECT_FALSE(Platform::CursorClientPosition(nullptr, x, y));
  Platform::WindowHandle w = Platform::CreateWindow("Kethra", 400, 300);
  ASSERT_NE(w, nullptr) << "needs a display (run under xvfb-run)";
  Platform::ShowWindow(w);
  // The last point lies outside the 400 by 300 client area and must come back unclamped.
  const struct { int x, y; } points[] = {{10, 20}, {399, 299}, {650, 420}};
  for (const auto& p : points) {
    ASSERT_TRUE(Platform::InjectCursorPosition(w, p.x, p.y));
    ASSERT_TRUE(Platform::CursorClientPosition(w, x, y));
    EXPECT_EQ(x, p.x);
    EXPECT_EQ(y, p.y);
  }
  Platform::RequestClose(w);
  EXPECT_FALSE(Platform::CursorClientPosition(w, x, y));
  Platform::DestroyWindow(w);
}

}  // namespace
