#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Controller.h"
#include "platform/TestSeams.h"
#include "runtime/Application.h"
#include "support/GlChild.h"
#include "support/TestSupport.h"
#include "time/FrameRateController.h"
#include "window/Window.h"

namespace RuntimeTests {

// Runs the program in a fresh copy of this test binary (a death-test child), so every service
// starts new as it does in the game, whatever ran before in this process. The copy re-runs the
// test up to its statement, so the working folder reaches it through the environment; the
// child writes what it saw into "facts.txt" there and the parent reads it back with the logs.
// A child that starts the program ends with TestSupport::EndGlChild (see support/GlChild.h).
class ProgramRun {
public:
  static constexpr const char* FolderVariable = "VORREL_RUNTIME_TEST_FOLDER";

  explicit ProgramRun(bool withLogFolder = true) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestSupport::RenderOnCallingThread();  // inherited by the child, which makes the context
    if (const char* inherited = std::getenv(FolderVariable)) {
      folder = inherited;
      LoadControllerSupport();
      return;
    }
    temp.emplace();
    folder = temp->Path();
    if (withLogFolder) std::filesystem::create_directory(folder / "LogHistory");
    CopyShippedResources();
    setenv(FolderVariable, folder.c_str(), 1);
  }
  ~ProgramRun() {
    if (temp) unsetenv(FolderVariable);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  const std::filesystem::path& Folder() const { return folder; }

  // The child's controller support comes up before its GL driver. SDL loads it (and libudev
  // with its thread-local storage) on first use, which is otherwise shut-down's motors-off;
  // a library with thread-local storage loaded after the driver's LLVM moves the thread's TLS
  // table under LeakSanitizer's record of it, and the check at the child's end then crashes
  // now and then ("Tracer caught signal 11").
  static void LoadControllerSupport() { Platform::IsControllerConnected(0); }

  // The engine's own standard shaders, textures and key names, as the game ships them, so the
  // run starts on what a real start-up finds.
  void CopyShippedResources() const {
    const char* assets = std::getenv("VORREL_ASSETS");
    if (!assets) return;
    for (const char* kind : {"Shaders", "Textures", "LuaScripts"}) {
      std::filesystem::path from = std::filesystem::path(assets) / "Resources" / kind;
      if (!std::filesystem::exists(from)) continue;
      std::filesystem::create_directories(folder / "Resources" / kind);
      std::filesystem::copy(from, folder / "Resources" / kind, std::filesystem::copy_options::recursive);
    }
  }

  // A file of the run split at its line ends; a last line without one is kept as it is.
  std::vector<std::string> Lines(const std::string& relative) const {
    std::vector<std::string> lines;
    std::istringstream in(TestSupport::ReadFile(folder / relative));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Text(const std::string& relative) const { return TestSupport::ReadFile(folder / relative); }

  std::map<std::string, std::string> Facts() const {
    std::map<std::string, std::string> facts;
    for (const std::string& line : Lines("facts.txt")) {
      auto eq = line.find('=');
      if (eq != std::string::npos) facts[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return facts;
  }

private:
  std::optional<TestSupport::TempDir> temp;
  std::filesystem::path folder;
};

// The child's side: facts appended to "facts.txt" in the working folder.
inline void Fact(const std::string& name, const std::string& value) {
  std::ofstream out("facts.txt", std::ios::app);
  out << name << "=" << value << "\n";
}
inline void Fact(const std::string& name, const char* value) { Fact(name, std::string(value)); }
inline void Fact(const std::string& name, int value) { Fact(name, std::to_string(value)); }
inline void Fact(const std::string& name, std::uint32_t value) { Fact(name, std::to_string(value)); }
inline void Fact(const std::string& name, bool value) { Fact(name, std::string(value ? "true" : "false")); }
inline void Fact(const std::string& name, double value) {
  std::ostringstream text;
  text << value;
  Fact(name, text.str());
}

// Counts the frames, runs `each` in every one and closes the window in frame `closeAt`, the way
// the close button does. The frame clock moves 1 ms at each reading instead of with the machine,
// so frame lengths, and what runs on the fixed step, come out the same however busy it is.
inline void StepFrames(int closeAt, std::function<void(int frame)> each = {}) {
  auto now = std::make_shared<std::int64_t>(Platform::ClockNanoseconds());
  VorrelEngine::FrameRateController::GetFrameRateController()->SetClockSource([now] { return *now += 1'000'000; });
  auto frame = std::make_shared<int>(0);
  VorrelEngine::SetFrameTestStep([=] {
    ++*frame;
    Fact("frames", *frame);
    if (each) each(*frame);
    if (*frame == closeAt) Platform::InjectCloseButton(VorrelEngine::Window::GetWindow()->GetHandle());
  });
}

}  // namespace RuntimeTests
