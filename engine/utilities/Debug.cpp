/*
 * Gathers each log message in one shared text buffer, then commits it as a line to a bounded
 * history and, if open, to a file, both picked by the message's type. The buffer, files and
 * histories live in one static state reached through State(). Log, in the header, writes the
 * prefix and the parts into Buffer(); Commit then stores the line and empties the buffer for the
 * next message. While the files are closed, lines reach only the histories.
 */
#include "utilities/Debug.h"

#include <algorithm>
#include <fstream>

namespace VorrelEngine {

namespace {

// One buffer serves all types, so a message must be committed or reset before the next one starts.
struct LogState {
  std::ostringstream buffer;
  std::ofstream systemDebugLog;
  std::ofstream systemErrorLog;
  std::ofstream luaLog;  // never opened: Lua lines stay in memory
  std::vector<std::string> systemHistory;
  std::vector<std::string> errorHistory;
  std::vector<std::string> luaHistory;
};

// Built on first use so that logging from other static initialisers is safe.
LogState& State() {
  static LogState state;
  return state;
}

// System and System_Debug both take the default branch and so share one history; StreamFor groups
// the types the same way.
std::vector<std::string>& HistoryFor(DEBUG_TYPE type) {
  LogState& s = State();
  switch (type) {
    case System_Error:
      return s.errorHistory;
    case Lua_Debug:
    case Lua_Error:
      return s.luaHistory;
    default:
      return s.systemHistory;
  }
}

std::ofstream& StreamFor(DEBUG_TYPE type) {
  LogState& s = State();
  switch (type) {
    case System_Error:
      return s.systemErrorLog;
    case Lua_Debug:
    case Lua_Error:
      return s.luaLog;
    default:
      return s.systemDebugLog;
  }
}

}  // namespace

const char* Debug::GetPrefix(DEBUG_TYPE type) {
  switch (type) {
    case System:
      return "[SYSTEM] ";
    case System_Debug:
      return "[SYSTEM_DEBUG] ";
    case System_Error:
      return "[SYSTEM_ERROR] ";
    case Lua_Debug:
      return "[LUA_DEBUG] ";
    case Lua_Error:
      return "[LUA_ERROR] ";
  }
  return "";
}

std::ostringstream& Debug::Buffer() { return State().buffer; }

// str() replaces only the text. clear() resets the error flags, because one left set would make
// later insertions write nothing.
void Debug::ResetBuffer() {
  std::ostringstream& buffer = State().buffer;
  buffer.str(std::string());
  buffer.clear();
}

void Debug::Commit(DEBUG_TYPE type, std::size_t partCount) {
  std::string line = State().buffer.str();
  std::vector<std::string>& history = HistoryFor(type);
  // A message of k parts makes room for k lines, so a k-part call cuts k old lines at once.
  if (HistoryCapacity - std::min(history.size(), HistoryCapacity) < partCount) {
    // With 99 lines and a 3-part message only 1 slot is free, so 3 lines go and the push below
    // leaves 97. The min keeps the erase inside a history shorter than partCount.
    std::size_t remove = std::min(partCount, history.size());
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(remove));
  }
  history.push_back(line);
  std::ofstream& stream = StreamFor(type);
  if (stream.is_open()) {
    stream << line << "\n";
  }
  ResetBuffer();
}

void Debug::OpenLogFiles(const std::filesystem::path& folder) {
  LogState& s = State();
  // A file that is already open is left alone, so a second call does not truncate it.
  if (!s.systemDebugLog.is_open()) {
    s.systemDebugLog.clear();
    s.systemDebugLog.open(folder / "SystemDebugLog.txt", std::ios::out | std::ios::trunc);
    if (s.systemDebugLog.is_open()) {
      s.systemDebugLog << "SystemDebugLog:Initialize\n";
    }
  }
  if (!s.systemErrorLog.is_open()) {
    s.systemErrorLog.clear();
    s.systemErrorLog.open(folder / "SystemErrorLog.txt", std::ios::out | std::ios::trunc);
    if (s.systemErrorLog.is_open()) {
      s.systemErrorLog << "SystemErrorLog:Initialize\n";
    }
  }
}

void Debug::CloseLogFiles() {
  LogState& s = State();
  if (s.systemDebugLog.is_open()) {
    s.systemDebugLog << "SystemDebugLog:Exit\n";
    s.systemDebugLog.close();
  }
  if (s.systemErrorLog.is_open()) {
    s.systemErrorLog << "SystemErrorLog:Exit\n";
    s.systemErrorLog.close();
  }
  if (s.luaLog.is_open()) {
    s.luaLog << "LuaLog:Exit\n";
    s.luaLog.close();
  }
}

bool Debug::IsDebugLogOpen() { return State().systemDebugLog.is_open(); }
bool Debug::IsErrorLogOpen() { return State().systemErrorLog.is_open(); }

// These refer to the live vectors: a later Log may erase or move lines, so copy what must outlast
// it.
const std::vector<std::string>& Debug::GetSystemHistory() { return State().systemHistory; }
const std::vector<std::string>& Debug::GetErrorHistory() { return State().errorHistory; }
const std::vector<std::string>& Debug::GetLuaHistory() { return State().luaHistory; }

void Debug::ClearHistories() {
  LogState& s = State();
  s.systemHistory.clear();
  s.errorHistory.clear();
  s.luaHistory.clear();
}

}  // namespace VorrelEngine
