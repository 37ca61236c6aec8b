#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace VorrelEngine {
class GameObject;
class GameObjectManager;
}  // namespace VorrelEngine

namespace BenchSupport {

// A file listing objects as a scene does: every body in one "Game Objects" array, parents as
// stored ids. Removed again with the object.
class SceneListFile {
public:
  explicit SceneListFile(const char* label);
  ~SceneListFile();
  SceneListFile(const SceneListFile&) = delete;
  SceneListFile& operator=(const SceneListFile&) = delete;

  void Write(const std::vector<std::shared_ptr<VorrelEngine::GameObject>>& objects) const;
  // Reads every body into a new object of `into`, then links the parents, as a scene load does;
  // the count of bodies read.
  std::size_t Read(VorrelEngine::GameObjectManager& into) const;
  // Every token through the handler, making no objects: the floor under Read.
  std::size_t CountTokens() const;

  const std::filesystem::path& Path() const { return path; }

private:
  std::filesystem::path path;
};

}  // namespace BenchSupport
