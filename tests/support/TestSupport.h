#pragma once
#include <filesystem>
#include <string>

namespace TestSupport {

// A fresh folder under the system temp directory, removed when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // Writes a file below the folder (creating its parents) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const;

private:
  std::filesystem::path path_;
};

// Reads a whole file; empty when it cannot be opened.
std::string ReadFile(const std::filesystem::path& path);

// Changes the working directory for the object's lifetime.
class ScopedWorkingDir {
public:
  explicit ScopedWorkingDir(const std::filesystem::path& dir);
  ~ScopedWorkingDir();

private:
  std::filesystem::path previous_;
};

}  // namespace TestSupport
