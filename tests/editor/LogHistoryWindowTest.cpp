/*
 * Logs one line of each of five kinds and reads the drawn text back to see which of them each
 * history shows: plain and debug system lines at first, then system errors, then both Lua kinds.
 * The steps build on each other, as the closing and reopening at the end must find the Lua history
 * still chosen.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogHistoryWindow.h"
#include "WindowTestBed.h"
#include "utilities/Debug.h"

namespace EditorTests {
namespace {

using namespace VorrelEngine;
using VorrelEditor::LogHistoryWindow;

class LogHistoryWindowTest : public WindowTestBed {};

TEST_F(LogHistoryWindowTest, ShowsTheSystemLinesUntilAnotherHistoryIsChosenAndKeepsTheChoiceWhenReopened) {
  Debug::Log(System, "first at 100% done");
  // The conversion specifiers come out unchanged only if the window draws the line as plain text
  // and not as a format string.
  Debug::Log(System_Debug, "then %d %s %n");
  Debug::Log(System_Error, "a broken file");
  Debug::Log(Lua_Debug, "from a script");
  Debug::Log(Lua_Error, "a script failed");
  auto window = Add<LogHistoryWindow>("Log History Window", 0.3f, 0.6f, 0.5f, 0.55f, 3);

  std::string text = Frame();
  EXPECT_TRUE(Contains(text, "[SYSTEM] first at 100% done\n[SYSTEM_DEBUG] then %d %s %n")) << text;
  EXPECT_FALSE(Contains(text, "broken")) << text;
  EXPECT_FALSE(Contains(text, "script")) << text;

  Frames(1);
  text = Click(Find("Log History"), "System Error");
  text = Frame();
  EXPECT_TRUE(Contains(text, "[SYSTEM_ERROR] a broken file")) << text;
  EXPECT_FALSE(Contains(text, "[SYSTEM]")) << text;

  Click(Find("Log History"), "Lua");
  text = Frame();
  EXPECT_TRUE(Contains(text, "[LUA_DEBUG] from a script\n[LUA_ERROR] a script failed")) << text;
  EXPECT_FALSE(Contains(text, "broken")) << text;

  window->layout.open = false;
  EXPECT_EQ(Frame(), "") << "a closed window draws nothing";
  window->layout.open = true;
  text = Frame();
  EXPECT_TRUE(Contains(text, "[LUA_DEBUG] from a script")) << text;
  EXPECT_EQ(LogHistoryWindow::GetSelectedTab(), LogHistoryWindow::LuaTab);
}

}  // namespace
}  // namespace EditorTests
