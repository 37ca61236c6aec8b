#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "runtime/ProgramRun.h"
#include "utilities/Debug.h"

namespace KethraTests {

// A program run on the game's whole asset tree, as ./play.sh starts it, copied into a folder of
// its own so the logs the run writes stay out of the source tree. The copy is made once, by the
// parent: the death-test child re-runs the test up to its statement and finds it there.
class KethraRun {
public:
  KethraRun() : isChild(std::getenv(RuntimeTests::ProgramRun::FolderVariable) != nullptr) {
    if (isChild) return;
    const char* assets = std::getenv("VORREL_ASSETS");
    if (!assets) return;
    namespace fs = std::filesystem;
    fs::copy(fs::path(assets) / "Resources", run.Folder() / "Resources",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  const std::filesystem::path& Folder() const { return run.Folder(); }
  const RuntimeTests::ProgramRun& Program() const { return run; }

  // A file of the test data copied over one of the game's, before the child starts.
  void Replace(const std::string& dataFile, const std::string& relative) const {
    if (isChild) return;
    namespace fs = std::filesystem;
    const fs::path data = fs::path(std::getenv("VORREL_TEST_DATA")) / dataFile;
    fs::create_directories((Folder() / relative).parent_path());
    fs::copy_file(data, Folder() / relative, fs::copy_options::overwrite_existing);
  }

  // The child's fault lines, written as facts "fault=..." (see RecordFaults).
  std::vector<std::string> Faults() const {
    std::vector<std::string> faults;
    for (const std::string& line : run.Lines("facts.txt")) {
      if (line.rfind("fault=", 0) == 0) faults.push_back(line.substr(6));
    }
    return faults;
  }

private:
  bool isChild;
  RuntimeTests::ProgramRun run;
};

// What a clean run never logs: assets that fail, keys nobody reads, broken shaders, missing
// standard assets, script errors.
inline bool IsFaultLine(const std::string& line) {
  for (const char* mark :
       {"Failure to Load", "Deserialization Error", "Incomplete Shader", "Missing standard", "[LUA_ERROR] "}) {
    if (line.find(mark) != std::string::npos) return true;
  }
  return false;
}

inline std::vector<std::string> FaultLines(const std::vector<std::string>& lines) {
  std::vector<std::string> faults;
  for (const std::string& line : lines) {
    if (IsFaultLine(line)) faults.push_back(line);
  }
  return faults;
}

// The child's side: every fault line of the three histories not recorded yet becomes a fact.
// The histories keep their last lines only, so a long run records them as it goes.
inline void RecordFaults() {
  static std::set<std::string> recorded;
  using VorrelEngine::Debug;
  for (const auto* history : {&Debug::GetSystemHistory(), &Debug::GetErrorHistory(), &Debug::GetLuaHistory()}) {
    for (const std::string& line : FaultLines(*history)) {
      if (recorded.insert(line).second) RuntimeTests::Fact("fault", line);
    }
  }
}

}  // namespace KethraTests
