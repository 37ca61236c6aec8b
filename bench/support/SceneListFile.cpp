/*
 * Writes objects to a JSON file in the temporary directory and steps through that file again,
 * either building objects from it or only counting its tokens.
 */
#include "SceneListFile.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "transform/Transform.h"
#include "utilities/JsonFileReader.h"
#include "utilities/JsonFileWriter.h"

using namespace VorrelEngine;

namespace BenchSupport {

// The process id keeps programs running at the same time from sharing a file; within one process
// the label must differ.
SceneListFile::SceneListFile(const char* label)
    : path(std::filesystem::temp_directory_path() /
           ("vorrel-bench-" + std::string(label) + "-" + std::to_string(getpid()) + ".json")) {}

SceneListFile::~SceneListFile() {
  // With an error code remove reports failure instead of throwing, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

void SceneListFile::Write(const std::vector<std::shared_ptr<GameObject>>& objects) const {
  JsonFileWriter file(path);
  Json::Writer& writer = file.GetWriter();
  writer.StartObject();
  writer.Key("Game Objects");
  writer.StartArray();
  for (const auto& object : objects) object->Serialize(writer);
  writer.EndArray();
  writer.EndObject();
}

std::size_t SceneListFile::Read(GameObjectManager& into) const {
  std::size_t read = 0;
  JsonFileReader file(path);
  // Passes the object's start, the key and the array's start that Write puts before the first
  // body.
  file.Step();
  file.Step();
  file.Step();
  // The array's end is no StartObject and so ends the loop.
  while (file.Step() && file.GetHandler().IsType("StartObject")) {
    auto object = into.Instantiate("Game Object");
    if (!object->Deserialize(file.GetReader(), file.GetStream(), file.GetHandler())) break;
    ++read;
  }
  // Runs after the last body, when every object a stored id can name has been made.
  Transform::LinkParentsById();
  return read;
}

std::size_t SceneListFile::CountTokens() const {
  JsonFileReader file(path);
  std::size_t tokens = 0;
  while (file.Step() && !file.IsComplete()) ++tokens;
  return tokens;
}

}  // namespace BenchSupport
