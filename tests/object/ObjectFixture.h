#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Probe.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "object/PlayState.h"
#include "support/TestSupport.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/JsonFileReader.h"
#include "utilities/JsonFileWriter.h"

namespace ObjectTests {

// Starts every test not playing, with the built-in tags registered and empty log histories, and
// leaves the shared game-object manager empty afterwards.
class ObjectFixture : public ::testing::Test {
protected:
  void SetUp() override {
    VorrelEngine::playing = false;
    VorrelEngine::LayerTagManager::GetLayerTagManager()->Initialise();
    VorrelEngine::Debug::ClearHistories();
  }
  void TearDown() override {
    VorrelEngine::playing = false;
    // Components hold their objects: stripping breaks the cycles.
    for (const auto& object : made) object->RemoveAllComponents();
    manager->DestroyAllExcept(0);
    manager->FlushDestroyed();
  }

  static std::string LastLog() {
    const auto& history = VorrelEngine::Debug::GetSystemHistory();
    return history.empty() ? std::string() : history.back();
  }

  // An object outside the manager, with a transform unless asked otherwise; stripped at the end.
  std::shared_ptr<VorrelEngine::GameObject> MakeObject(const std::string& name, bool withTransform = true) {
    auto object = std::make_shared<VorrelEngine::GameObject>(name);
    if (withTransform) object->AddComponent(std::make_shared<VorrelEngine::Transform>());
    made.push_back(object);
    return object;
  }

  static std::shared_ptr<Probe> AddProbe(VorrelEngine::GameObject& object, const std::string& label, Trace& trace,
                                         const std::string& typeName = Probe::TypeName) {
    auto probe = std::make_shared<Probe>(label, &trace, typeName);
    object.AddComponent(std::static_pointer_cast<VorrelEngine::Component>(probe));
    return probe;
  }

  static void Parent(VorrelEngine::GameObject& child, VorrelEngine::GameObject& parent) {
    child.GetTransform()->SetParent(parent.GetTransform(), true);
  }

  std::vector<std::shared_ptr<VorrelEngine::GameObject>> made;
  std::shared_ptr<VorrelEngine::GameObjectManager> manager = VorrelEngine::GameObjectManager::GetGameObjectManager();
  Trace trace;
};

// Token kinds and texts of a JSON file, in order.
inline std::vector<std::pair<std::string, std::string>> Tokens(const std::filesystem::path& path) {
  std::vector<std::pair<std::string, std::string>> tokens;
  VorrelEngine::JsonFileReader reader(path);
  while (reader.Step()) {
    tokens.emplace_back(reader.GetHandler().type, reader.GetHandler().text);
    if (reader.IsComplete()) break;
  }
  return tokens;
}

// Feeds every key of a one-object JSON text to `object`'s object-key reader, one call per key,
// and returns each call's result. The reader is called by name: a game object's own Deserialize
// reads a whole body instead.
inline std::vector<bool> ReadKeys(VorrelEngine::Object& object, const std::string& json) {
  TestSupport::TempDir dir;
  const auto path = dir.Write("object.json", json);
  VorrelEngine::JsonFileReader reader(path);
  std::vector<bool> results;
  reader.Step();  // StartObject
  while (reader.Step() && !reader.GetHandler().IsType("EndObject")) {
    results.push_back(object.Object::Deserialize(reader.GetReader(), reader.GetStream(), reader.GetHandler()));
  }
  return results;
}

}  // namespace ObjectTests
