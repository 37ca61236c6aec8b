#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "object/ObjectFixture.h"
#include "runtime/ServiceHolders.h"
#include "transform/Transform.h"
#include "utilities/JsonFileReader.h"
#include "utilities/JsonFileWriter.h"

namespace StorageTests {

// Object tests with files: bodies are written the way a scene lists them and read back into
// objects the manager makes, with the parents linked at the end of each file. The link tables
// start and end empty.
class StorageFixture : public ObjectTests::ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    VorrelEngine::Transform::LinkParentsById();
  }
  void TearDown() override {
    VorrelEngine::Transform::LinkParentsById();
    VorrelEngine::gameObjectManagerHolder.reset();
    ObjectFixture::TearDown();
  }

  // {"Game Objects": [ <each body> ]}
  std::filesystem::path WriteBodies(const std::vector<std::shared_ptr<VorrelEngine::GameObject>>& objects) {
    const auto path = dir.Path() / ("written" + std::to_string(++files) + ".json");
    VorrelEngine::JsonFileWriter file(path);
    auto& writer = file.GetWriter();
    writer.StartObject();
    writer.Key("Game Objects");
    writer.StartArray();
    for (const auto& object : objects) object->Serialize(writer);
    writer.EndArray();
    writer.EndObject();
    return path;
  }

  // What one object writes, inside an array so that writing nothing still makes a file.
  std::string BodyText(VorrelEngine::GameObject& object) {
    const auto path = dir.Path() / ("body" + std::to_string(++files) + ".json");
    {
      VorrelEngine::JsonFileWriter file(path);
      file.GetWriter().StartArray();
      object.Serialize(file.GetWriter());
      file.GetWriter().EndArray();
    }
    return TestSupport::ReadFile(path);
  }

  // Reads every body of a file written by WriteBodies into a new "Game Object" of the manager,
  // then links the parents. `results` gets each body's result.
  std::vector<std::shared_ptr<VorrelEngine::GameObject>> ReadBodies(const std::filesystem::path& path,
                                                                    std::vector<bool>* results = nullptr) {
    std::vector<std::shared_ptr<VorrelEngine::GameObject>> objects;
    VorrelEngine::JsonFileReader file(path);
    file.Step();  // {
    file.Step();  // "Game Objects"
    file.Step();  // [
    while (file.Step() && file.GetHandler().IsType("StartObject")) {
      auto object = manager->Instantiate("Game Object");
      const bool read = object->Deserialize(file.GetReader(), file.GetStream(), file.GetHandler());
      if (results) results->push_back(read);
      objects.push_back(object);
      if (!read) break;
    }
    VorrelEngine::Transform::LinkParentsById();
    return objects;
  }

  // Reads one body text into `object`; the handler is left where the read stopped.
  bool ReadBody(VorrelEngine::GameObject& object, const std::string& json) {
    const auto path = dir.Write("body" + std::to_string(++files) + ".json", json);
    VorrelEngine::JsonFileReader file(path);
    file.Step();
    const bool read = object.Deserialize(file.GetReader(), file.GetStream(), file.GetHandler());
    lastToken = file.GetHandler().text;
    return read;
  }

  TestSupport::TempDir dir;
  int files = 0;
  std::string lastToken;
};

}  // namespace StorageTests
