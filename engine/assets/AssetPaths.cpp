/*
 * Cuts folder, name and extension out of path text, joins them again and tests whether a text may
 * be used as a path. All of it works on the text alone; nothing here touches the disk. File form
 * keeps the leading "/" and drops the trailing one, while JSON form does the reverse.
 */
#include "assets/AssetPaths.h"

#include <filesystem>

namespace VorrelEngine::AssetPaths {

std::string FileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Extension(const std::string& path) {
  const auto dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

std::string FileFormFolder(const std::string& rootRelativePath) {
  const auto slash = rootRelativePath.rfind('/');
  return slash == std::string::npos ? std::string() : rootRelativePath.substr(0, slash);
}

std::string JsonFormFolder(const std::string& rootRelativePath) {
  const auto slash = rootRelativePath.rfind('/');
  if (slash == std::string::npos || slash == 0) {
    return std::string();
  }
  // Starting at index 1, `slash` characters reach up to and including the last "/": for
  // "/A/B.json" slash is 2 and the result is "A/".
  return rootRelativePath.substr(1, slash);
}

std::string ScriptFilePath(const std::string& fileFormFolder, const std::string& name) {
  std::string folder = fileFormFolder;
  if (!folder.empty() && folder.front() == '/') {
    folder.erase(0, 1);
  }
  return folder.empty() ? name : folder + "/" + name;
}

bool IsSafeFileName(const std::string& name) {
  if (name.empty() || name == "..") {
    return false;
  }
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
    return false;
  }
  return !std::filesystem::path(name).has_root_path();
}

bool IsSafeFolder(const std::string& folder) {
  std::string relative = folder;
  while (!relative.empty() && relative.front() == '/') {
    relative.erase(0, 1);
  }
  const std::filesystem::path path(relative);
  if (path.has_root_name()) {
    return false;
  }
  for (const auto& part : path) {
    // Compared part by part, so a folder named "a..b" passes while "a/../b" is refused.
    if (part == "..") {
      return false;
    }
  }
  return true;
}

bool IsSafeSaveFolder(const std::string& folder) {
  // The root test needs the folder as given, because IsSafeFolder drops leading slashes and would
  // accept "/Resources/".
  return !std::filesystem::path(folder).has_root_path() && IsSafeFolder(folder);
}

std::string WorkingDirectoryPath(const std::string& folder, const std::string& name) {
  std::string joined = folder + name;
  while (!joined.empty() && joined.front() == '/') {
    joined.erase(0, 1);
  }
  return joined;
}

}  // namespace VorrelEngine::AssetPaths
