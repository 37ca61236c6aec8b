/*
 * Gives tests a throwaway folder, whole-file reading and a temporary working directory, with
 * destructors undoing what the constructors set up.
 */
#include "support/TestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

namespace TestSupport {

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    auto candidate = std::filesystem::temp_directory_path() / ("vorrel-test-" + std::to_string(rd()));
    // False means the folder already exists, so another number is drawn instead of sharing it;
    // other failures throw.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, because an exception
  // leaving a destructor would end the process.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& content) const {
  auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << content;
  return file;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

ScopedWorkingDir::ScopedWorkingDir(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  // The previous directory was saved in the initializer list, before this change.
  std::filesystem::current_path(dir);
}

ScopedWorkingDir::~ScopedWorkingDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
}

}  // namespace TestSupport
