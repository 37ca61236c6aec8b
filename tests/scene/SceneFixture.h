#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditorCommand.h"
#include "assets/AssetManager.h"
#include "component/Component.h"
#include "component/ComponentManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "object/PlayState.h"
#include "runtime/ServiceHolders.h"
#include "support/TestSupport.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

namespace SceneTests {

using Lines = std::vector<std::string>;

// One sequence of what happened: the events the trace probes receive ("<object>:<event>") with
// the system log lines written between them, in order.
class EventTrace {
public:
  static EventTrace& Get() {
    static EventTrace trace;
    return trace;
  }
  // Starts from an empty log history.
  void Reset() {
    VorrelEngine::Debug::ClearHistories();
    lines.clear();
    seenLogs = 0;
  }
  void Event(const std::string& event) {
    TakeLogs();
    lines.push_back(event);
  }
  Lines Take() {
    TakeLogs();
    Lines taken;
    taken.swap(lines);
    return taken;
  }

private:
  void TakeLogs() {
    const auto& history = VorrelEngine::Debug::GetSystemHistory();
    for (; seenLogs < history.size(); ++seenLogs) lines.push_back(history[seenLogs]);
  }
  Lines lines;
  std::size_t seenLogs = 0;
};

// A component the factory can make by name ("TraceProbe"), as a scene or prefab file lists it.
// It records the lifecycle events and Update under its game object's name.
class TraceProbe : public VorrelEngine::Component {
public:
  static constexpr const char* TypeName = "TraceProbe";
  TraceProbe() : Component(TypeName) {}

  const char* GetTypeName() const override { return TypeName; }
  void Serialize(VorrelEngine::Json::Writer& writer) override { Object::Serialize(writer); }
  bool Deserialize(VorrelEngine::Json::Reader& reader, VorrelEngine::Json::ReadStream& stream,
                   VorrelEngine::JsonTokenHandler& handler) override {
    return Object::Deserialize(reader, stream, handler);
  }
  std::shared_ptr<Component> Create(std::shared_ptr<VorrelEngine::GameObject>) override {
    return std::make_shared<TraceProbe>();
  }
  std::shared_ptr<Component> Clone() override {
    auto copy = std::make_shared<TraceProbe>();
    copy->enabled = enabled;
    return copy;
  }
  void DrawInspector() override {}

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void OnDisable() override { Record("OnDisable"); }
  void Start() override { Record("Start"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void Update() override { Record("Update"); }

private:
  void Record(const char* event) {
    EventTrace::Get().Event((gameObject ? gameObject->GetName() : std::string("?")) + ":" + event);
  }
};

// A scene file's text, with its objects' bodies as given.
inline std::string SceneText(const std::string& name, int buildIndex, const std::vector<std::string>& objects) {
  std::string text = "{\"Type\": \"Scene\", \"Name\": \"" + name + "\", \"Path\": \"Resources/Scene/\", \"Build Index\": " +
                     std::to_string(buildIndex) + ", \"Game Objects\": [";
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? ", " : "") + objects[i];
  return text + "]}";
}

struct Body {
  std::string name;
  int hideFlags = 0;
  bool active = true;
  bool isStatic = false;
  bool probe = true;
  bool probeEnabled = true;
};

// A game object's body with a transform and, unless asked otherwise, a trace probe.
inline std::string BodyText(const Body& body) {
  std::string text = "{\"Name\": \"" + body.name + "\", \"Hide Flags\": " + std::to_string(body.hideFlags) +
                     ", \"Active\": " + (body.active ? "true" : "false") +
                     ", \"Is Static\": " + (body.isStatic ? "true" : "false") +
                     ", \"Components\": [{\"Name\": \"Transform\"}";
  if (body.probe) text += std::string(", {\"Name\": \"TraceProbe\", \"Enabled\": ") + (body.probeEnabled ? "true" : "false") + "}";
  return text + "]}";
}

// Each test runs in a working folder of its own, not playing, with an empty object manager and
// empty log histories; the asset manager reads that folder when a test asks for it.
class SceneFixture : public ::testing::Test {
protected:
  void SetUp() override {
    static const bool registered = VorrelEngine::ComponentManager::GetComponentManager()->RegisterComponent(
        std::make_shared<TraceProbe>());
    (void)registered;
    VorrelEngine::playing = false;
    VorrelEngine::playAfterLoad = false;
    VorrelEngine::LayerTagManager::GetLayerTagManager()->Initialise();
    VorrelEngine::gameObjectManagerHolder = objects;
    VorrelEngine::Transform::LinkParentsById();
    here.emplace(dir.Path());
    EventTrace::Get().Reset();
  }
  void TearDown() override {
    VorrelEngine::playing = false;
    VorrelEngine::playAfterLoad = false;
    assets->Uninitialise();
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
    VorrelEngine::gameObjectManagerHolder.reset();
    VorrelEditor::deletedObjects.clear();
    here.reset();
  }

  void WriteScene(const std::string& name, int buildIndex, const std::vector<std::string>& objectBodies) {
    dir.Write("Resources/Scene/" + name, SceneText(name, buildIndex, objectBodies));
  }
  void LoadAssets() { assets->Initialise(); }

  // Live objects, by id, whose hide flags share no bit with the mask.
  Lines Names(int mask = 0) const {
    Lines names;
    for (const auto& object : objects->GetAllGameObjects(mask)) names.push_back(object->GetName());
    return names;
  }
  std::shared_ptr<VorrelEngine::GameObject> Find(const std::string& name) const {
    for (const auto& object : objects->GetAllGameObjects(0)) {
      if (object->GetName() == name) return object;
    }
    return nullptr;
  }
  static Lines Trace() { return EventTrace::Get().Take(); }
  static Lines ErrorLines() { return VorrelEngine::Debug::GetErrorHistory(); }

  TestSupport::TempDir dir;
  std::optional<TestSupport::ScopedWorkingDir> here;
  std::shared_ptr<VorrelEngine::AssetManager> assets = VorrelEngine::AssetManager::GetAssetManager();
  std::shared_ptr<VorrelEngine::GameObjectManager> objects = VorrelEngine::GameObjectManager::GetGameObjectManager();
};

}  // namespace SceneTests
