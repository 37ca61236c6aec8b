/*
 * Checks from Lua that timers can be made and started, that their status matches the TimerStatus
 * table, and that a wrong constructor call raises an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "LuaBindTestSupport.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;

namespace {

TEST(TimerScripts, ScriptsMakeTimersAndReadTheStatusTable) {
  auto& lua = LuaBindTest::ProcessState();
  EXPECT_EQ(Eval<long long>(lua, "TimerStatus.Running"), 1);
  EXPECT_EQ(Eval<long long>(lua, "Timer.new():GetStatus()"), 0);
  EXPECT_EQ(Eval<bool>(lua, "(function() local t = Timer.new() t:Start() return t:GetStatus() == TimerStatus.Finish end)()"),
            true)
      << "a zero duration finishes at once";

  const std::string withArgument = ErrorOf(lua, "Timer.new(1)");
  EXPECT_NE(withArgument.find("no matching function call"), std::string::npos) << withArgument;
  // The status table is read-only: the assignment raises an error and Finish keeps its value 2.
  EXPECT_NE(ErrorOf(lua, "TimerStatus.Finish = 5"), "");
  EXPECT_EQ(Eval<long long>(lua, "TimerStatus.Finish"), 2);
}

}  // namespace
