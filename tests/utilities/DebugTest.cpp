/*
 * Checks the debug log in memory and on disk. Log joins its arguments into one line, puts the
 * type's prefix in front and appends it to one of three bounded histories: system, error or Lua.
 * While the log files are open, system and error lines also go to a file each, but Lua lines do
 * not. Histories and files are static state, so the fixture clears the histories before each test
 * and closes the files and clears again afterwards.
 */
#include "utilities/Debug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "math/Vector2.h"
#include "support/TestSupport.h"

using namespace VorrelEngine;

namespace {

class DebugLog : public ::testing::Test {
protected:
  void SetUp() override { Debug::ClearHistories(); }
  void TearDown() override {
    // A failed ASSERT leaves a test body early, so the files are closed here as well. Closing a
    // second time, or with nothing open, is allowed.
    Debug::CloseLogFiles();
    Debug::ClearHistories();
  }
};

// The history is stored as an accessor function, so each case reads it after its own Log call.
struct TypeCase {
  DEBUG_TYPE type;
  const char* line;
  const std::vector<std::string>& (*history)();
};

TEST_F(DebugLog, EachTypeHasItsPrefixAndCategory) {
  // The two System types share one history and the two Lua types another, while System_Error has
  // its own.
  const TypeCase cases[] = {
      {System, "[SYSTEM] m", &Debug::GetSystemHistory},
      {System_Debug, "[SYSTEM_DEBUG] m", &Debug::GetSystemHistory},
      {System_Error, "[SYSTEM_ERROR] m", &Debug::GetErrorHistory},
      {Lua_Debug, "[LUA_DEBUG] m", &Debug::GetLuaHistory},
      {Lua_Error, "[LUA_ERROR] m", &Debug::GetLuaHistory},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.line);
    Debug::ClearHistories();
    Debug::Log(c.type, "m");
    ASSERT_EQ(c.history().size(), 1u);
    EXPECT_EQ(c.history().back(), c.line);
    // A total of one line proves that the message did not also land in a second history.
    std::size_t total =
        Debug::GetSystemHistory().size() + Debug::GetErrorHistory().size() + Debug::GetLuaHistory().size();
    EXPECT_EQ(total, 1u);
  }
}

TEST_F(DebugLog, PartsJoinWithoutSeparatorAndNumbersInFixedNotation) {
  // Each argument after the type is one part. Floating-point numbers are written with six
  // decimals, also inside a vector, and integers without any.
  Debug::Log(System, "x=", 1.5f);
  Debug::Log(System, "count ", 7, " of ", std::string("ten"));
  Debug::Log(System, "at ", Vector2(1.0f, 2.0f));
  Debug::Log(System, 0.25);
  const auto& history = Debug::GetSystemHistory();
  ASSERT_EQ(history.size(), 4u);
  EXPECT_EQ(history[0], "[SYSTEM] x=1.500000");
  EXPECT_EQ(history[1], "[SYSTEM] count 7 of ten");
  EXPECT_EQ(history[2], "[SYSTEM] at (1.000000, 2.000000)");
  EXPECT_EQ(history[3], "[SYSTEM] 0.250000");
}

TEST_F(DebugLog, TypeOutsideTheTableLogsNothing) {
  // 7 and -1 lie beyond the two ends of the table, so both bounds are tested.
  Debug::Log(static_cast<DEBUG_TYPE>(7), "lost");
  Debug::Log(static_cast<DEBUG_TYPE>(-1), "lost");
  EXPECT_TRUE(Debug::GetSystemHistory().empty());
  EXPECT_TRUE(Debug::GetErrorHistory().empty());
  EXPECT_TRUE(Debug::GetLuaHistory().empty());
  // Nothing of the dropped calls leaks into the next line.
  Debug::Log(System, "kept");
  ASSERT_EQ(Debug::GetSystemHistory().size(), 1u);
  EXPECT_EQ(Debug::GetSystemHistory()[0], "[SYSTEM] kept");
}

struct TrimCase {
  int before;          // one-part lines logged first
  int parts;           // parts of the next call
  std::size_t after;   // history size afterwards
  int oldestKept;      // number of the oldest line left (1-based), 0 when none of them
};

// Empty strings raise the number of parts without changing the text, so the finished line is
// "[SYSTEM] new" in each case.
void LogParts(int parts) {
  switch (parts) {
    case 1:
      Debug::Log(System, "new");
      break;
    case 2:
      Debug::Log(System, "new", "");
      break;
    case 3:
      Debug::Log(System, "new", "", "");
      break;
    default:
      Debug::Log(System, "new", "", "", "");
      break;
  }
}

TEST_F(DebugLog, HistoryTrimMakesRoomForEveryPartOfTheMessage) {
  const TrimCase cases[] = {
      {0, 1, 1, 0},   {99, 1, 100, 1}, {100, 1, 100, 2}, {97, 3, 98, 1},
      {98, 3, 96, 4}, {99, 2, 98, 3},  {100, 4, 97, 5},  {96, 4, 97, 1},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE("before " + std::to_string(c.before) + ", parts " + std::to_string(c.parts));
    Debug::ClearHistories();
    for (int i = 1; i <= c.before; ++i) {
      // The text is joined before the call, so each of these lines counts as one part, and up to
      // 100 of them fit without trimming.
      Debug::Log(System, "line " + std::to_string(i));
    }
    LogParts(c.parts);
    const auto& history = Debug::GetSystemHistory();
    ASSERT_EQ(history.size(), c.after);
    EXPECT_EQ(history.back(), "[SYSTEM] new");
    if (c.oldestKept > 0) {
      EXPECT_EQ(history.front(), "[SYSTEM] line " + std::to_string(c.oldestKept));
    }
  }
}

TEST_F(DebugLog, OneHundredFiftyLinesKeepTheLastHundred) {
  for (int i = 1; i <= 150; ++i) {
    Debug::Log(System, "line " + std::to_string(i));
  }
  const auto& history = Debug::GetSystemHistory();
  ASSERT_EQ(history.size(), 100u);
  EXPECT_EQ(history.front(), "[SYSTEM] line 51");
  EXPECT_EQ(history.back(), "[SYSTEM] line 150");
}

TEST_F(DebugLog, FilesGetStartLinesCallOrderAndExitLines) {
  TestSupport::TempDir dir;
  Debug::OpenLogFiles(dir.Path());
  ASSERT_TRUE(Debug::IsDebugLogOpen());
  ASSERT_TRUE(Debug::IsErrorLogOpen());
  Debug::Log(System, "one");
  Debug::Log(System_Error, "bad");
  Debug::Log(System_Debug, "two");
  Debug::Log(Lua_Debug, "script");
  Debug::Log(Lua_Error, "script failed");
  // Closing writes the Exit lines, so it has to come before the files are read.
  Debug::CloseLogFiles();
  EXPECT_FALSE(Debug::IsDebugLogOpen());

  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "SystemDebugLog.txt"),
            "SystemDebugLog:Initialize\n[SYSTEM] one\n[SYSTEM_DEBUG] two\nSystemDebugLog:Exit\n");
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "SystemErrorLog.txt"),
            "SystemErrorLog:Initialize\n[SYSTEM_ERROR] bad\nSystemErrorLog:Exit\n");
  // Lua lines stay in memory only.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 2);
  EXPECT_EQ(Debug::GetLuaHistory(), (std::vector<std::string>{"[LUA_DEBUG] script", "[LUA_ERROR] script failed"}));
  // Closing the files leaves the histories in memory untouched.
  EXPECT_EQ(Debug::GetSystemHistory().front(), "[SYSTEM] one");
}

TEST_F(DebugLog, OpeningTruncatesTheFilesOfAnEarlierRun) {
  TestSupport::TempDir dir;
  // The old text must be gone afterwards, which shows that opening starts the file afresh instead
  // of appending.
  dir.Write("SystemDebugLog.txt", "old run\n");
  Debug::OpenLogFiles(dir.Path());
  Debug::CloseLogFiles();
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "SystemDebugLog.txt"),
            "SystemDebugLog:Initialize\nSystemDebugLog:Exit\n");
}

TEST_F(DebugLog, MissingFolderIsNotCreatedAndLinesStayInMemory) {
  TestSupport::TempDir dir;
  const auto folder = dir.Path() / "LogHistory";
  // The folder does not exist, so neither file opens. Logging still fills the histories, and
  // closing must not create the folder either.
  Debug::OpenLogFiles(folder);
  EXPECT_FALSE(Debug::IsDebugLogOpen());
  EXPECT_FALSE(Debug::IsErrorLogOpen());
  Debug::Log(System, "kept");
  Debug::Log(System_Error, "kept too");
  Debug::CloseLogFiles();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(Debug::GetSystemHistory().back(), "[SYSTEM] kept");
  EXPECT_EQ(Debug::GetErrorHistory().back(), "[SYSTEM_ERROR] kept too");
}

TEST_F(DebugLog, DefaultFolderIsLogHistoryUnderTheWorkingDirectory) {
  TestSupport::TempDir dir;
  // Opening does not create the folder, so it has to exist beforehand.
  std::filesystem::create_directory(dir.Path() / "LogHistory");
  {
    // Without an argument the folder is resolved against the working directory, so the test moves
    // into the temporary directory just for this block.
    TestSupport::ScopedWorkingDir cwd(dir.Path());
    Debug::OpenLogFiles();
    Debug::Log(System_Debug, "here");
    Debug::CloseLogFiles();
  }
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "LogHistory" / "SystemDebugLog.txt"),
            "SystemDebugLog:Initialize\n[SYSTEM_DEBUG] here\nSystemDebugLog:Exit\n");
}

}  // namespace
