/*
 * Moves a scene's file to another name, folder or build index by editing its JSON. RewriteFile
 * parses the whole file into a document, SetMember changes three members in it, and the result is
 * written to the target path. The scene's own name, path and index are set only after the commit,
 * so each failure return leaves them as they were.
 */
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/AssetPaths.h"
#include "assets/ReplacingJsonFileWriter.h"
#include "scene/Scene.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

namespace {

namespace fs = std::filesystem;

// Replaces the value in place, so the member keeps its position; a missing key is added, copied
// into the document's allocator.
void SetMember(rapidjson::Document& document, const char* key, rapidjson::Value value) {
  auto found = document.FindMember(key);
  if (found != document.MemberEnd()) {
    found->value = std::move(value);
  } else {
    document.AddMember(rapidjson::Value(key, document.GetAllocator()), std::move(value), document.GetAllocator());
  }
}

// Compares spelling only, without the disk: "Resources/Scene/./A" and "Resources/Scene/A" count as
// one file.
bool SameFile(const std::string& a, const std::string& b) {
  return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

}  // namespace

bool Scene::RewriteFile(const std::string& fileName, const std::string& folder, std::uint64_t index) {
  const std::string source = path + name;
  if (!AssetPaths::IsSafeFileName(fileName) || !AssetPaths::IsSafeSaveFolder(folder)) {
    Debug::Log(System_Error, "Scene Error: cannot move ", source, " to ", folder + fileName);
    return false;
  }
  std::ifstream in(source, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  rapidjson::Document document;
  // Full precision, so every number is written back exactly as it was read.
  document.Parse<rapidjson::kParseFullPrecisionFlag>(text.str().c_str());
  // The stream tests false when the file could not be opened; an empty file fails as a parse
  // error.
  if (!in || document.HasParseError() || !document.IsObject()) {
    Debug::Log(System_Error, "Scene Error: cannot read ", source, "; it stays at build index ", GetBuildIndex());
    return false;
  }
  SetMember(document, "Name", rapidjson::Value(fileName.c_str(), document.GetAllocator()));
  SetMember(document, "Path", rapidjson::Value(folder.c_str(), document.GetAllocator()));
  SetMember(document, "Build Index", rapidjson::Value(static_cast<std::uint64_t>(index)));

  std::error_code ec;
  fs::create_directory(folder, ec);
  const std::string target = folder + fileName;
  {
    ReplacingJsonFileWriter file(target);
    if (!file.IsOpen() || !document.Accept(file.GetWriter()) || !file.Commit()) {
      file.Abandon();
      Debug::Log(System_Error, "Scene Error: cannot write ", target, "; the scene stays at build index ",
                 GetBuildIndex());
      return false;
    }
  }
  // When only the index changed, source is the file just written, and removing it would lose the
  // scene.
  if (!SameFile(source, target)) fs::remove(source, ec);
  name = fileName;
  path = folder;
  SetBuildIndex(index);
  return true;
}

}  // namespace VorrelEngine
