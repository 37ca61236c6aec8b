#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace VorrelEngine {

class LuaBindManager;

// Log types. Scripts pass plain numbers, so the underlying type is fixed and any int is a valid value.
enum DEBUG_TYPE : int {
  System = 0,
  System_Debug = 1,
  System_Error = 2,
  Lua_Debug = 3,
  Lua_Error = 4,
};

// The engine's one logging entry point. Lines are "<prefix><part1><part2>...", kept in a bounded
// history per category (system, error, Lua) and written to the category's log file.
class Debug {
public:
  static constexpr std::size_t HistoryCapacity = 100;

  // Joins the parts with no separator; floating-point parts (and the components of a Vector2 part)
  // are written in fixed notation with six decimals. A type outside 0..4 logs nothing.
  template <typename... Parts>
  static void Log(DEBUG_TYPE type, const Parts&... parts);

  // Opens "<folder>/SystemDebugLog.txt" and "<folder>/SystemErrorLog.txt" (truncating) and writes
  // their start lines. The folder is never created here: a missing folder leaves the files closed
  // and only the in-memory histories fill.
  static void OpenLogFiles(const std::filesystem::path& folder = "LogHistory");
  // Writes the exit lines of the open files and closes them.
  static void CloseLogFiles();
  static bool IsDebugLogOpen();
  static bool IsErrorLogOpen();

  // Oldest line first, without line ends.
  static const std::vector<std::string>& GetSystemHistory();
  static const std::vector<std::string>& GetErrorHistory();
  static const std::vector<std::string>& GetLuaHistory();
  // The engine never clears its histories; tests and tools start from empty ones.
  static void ClearHistories();

  static const char* GetPrefix(DEBUG_TYPE type);

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

private:
  static std::ostringstream& Buffer();
  static void Commit(DEBUG_TYPE type, std::size_t partCount);
  static void ResetBuffer();
};

template <typename... Parts>
void Debug::Log(DEBUG_TYPE type, const Parts&... parts) {
  static_assert(sizeof...(Parts) >= 1, "Debug::Log takes at least one message part");
  if (static_cast<int>(type) < System || static_cast<int>(type) > Lua_Error) {
    ResetBuffer();
    return;
  }
  std::ostringstream& buffer = Buffer();
  buffer << GetPrefix(type);
  ((buffer << std::fixed << parts), ...);
  Commit(type, sizeof...(Parts));
}

}  // namespace VorrelEngine
