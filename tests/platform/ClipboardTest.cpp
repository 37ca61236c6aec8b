/*
 * Writes text to the clipboard and reads it back, first with a three-byte UTF-8 character and a
 * line break, then with a second text that must replace the first.
 */
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

#include "platform/TextInput.h"

namespace {

TEST(Clipboard, TextRoundTrips) {
  const std::string text = "Kethra \xE2\x82\xAC line\nnext";
  ASSERT_TRUE(Platform::SetClipboardText(text)) << "needs a display (run under xvfb-run)";
  EXPECT_EQ(Platform::GetClipboardText(), text);
  ASSERT_TRUE(Platform::SetClipboardText("second"));
  EXPECT_EQ(Platform::GetClipboardText(), "second");
  Platform::SetTextInputRect(10, 20, 1, 16);  // placement only; nothing to observe
}

}  // namespace
