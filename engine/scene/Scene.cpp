/*
 * Reads and writes scene files, while the objects themselves live in the game-object manager and
 * not in the scene. Deserialize takes in only the name, path and build index; Load later opens the
 * file again and creates its objects, then links parents by id. A load that reads the whole file
 * sets maySave, and Save refuses without it, so a failed or partial load cannot replace the file.
 */
#include "scene/Scene.h"

#include <vector>

#include "assets/AssetKindHelpers.h"
#include "assets/AssetManager.h"
#include "assets/AssetPaths.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "scene/Prefab.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/JsonFileReader.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

// Hide flags of the objects a scene file never holds.
constexpr int NotInSceneFiles = HideInEditor | DontSaveInScene | DontDeleteOnLoad;

// Passes over a whole value, nested objects and arrays included; entered on its key.
void SkipValue(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  // For [{"a":1}] the depth goes 1, 2, stays 2 over the key and the number, then 1 and 0, and the
  // loop ends on the closing bracket. A plain value leaves it at 0, so one step is enough.
  int depth = 0;
  do {
    if (!Json::Step(reader, stream, handler)) return;
    if (handler.IsType("StartObject") || handler.IsType("StartArray")) ++depth;
    else if (handler.IsType("EndObject") || handler.IsType("EndArray")) --depth;
  } while (depth > 0);
}

// Entered on the "Game Objects" key. Objects read before a failure stay; the one that failed
// leaves at the end of the frame.
bool ReadGameObjects(JsonFileReader& file) {
  // On success the handler rests on the array's EndArray, from which Load carries on with the next
  // key. An empty array succeeds at once.
  JsonTokenHandler& handler = file.GetHandler();
  if (!file.Step() || !handler.IsType("StartArray") || !file.Step()) {
    Debug::Log(System_Debug, "Deserialization Error: Invalid Scene file!");
    return false;
  }
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  for (;;) {
    if (handler.IsType("EndArray")) return true;
    if (!handler.IsType("StartObject")) {
      Debug::Log(System_Debug, "Deserialization Error: Invalid Game Object!");
      return false;
    }
    // The object is made first and then filled from the file, so one that fails is already in the
    // manager and has to be destroyed.
    std::shared_ptr<GameObject> object = objects->Instantiate("Game Object");
    if (!object->Deserialize(file.GetReader(), file.GetStream(), handler)) {
      Debug::Log(System_Debug, "Deserialization Error: Failure to load " + object->GetName() + ", invalid variable ",
                 handler.text);
      Debug::Log(System_Debug, "Deleting Invalid Game Object " + object->GetName());
      objects->Destroy(object);
      return false;
    }
    // Moves off the object just read, onto the next StartObject or the EndArray.
    if (!file.Step()) {
      Debug::Log(System_Debug, "Deserialization Error: Invalid Scene file!");
      return false;
    }
  }
}

}  // namespace

// The constructors and destructor are defined after this struct because the unique_ptr needs the
// complete type to delete it.
struct Scene::Impl {
  bool maySave = false;
  // 0 stands for a scene with no file to read: Load succeeds at once and Save stays refused.
  std::uint64_t buildIndex = 0;
};

Scene::Scene() : impl(std::make_unique<Impl>()) {}

Scene::Scene(std::uint64_t buildIndex, std::string sceneName) : Asset(std::move(sceneName)), impl(std::make_unique<Impl>()) {
  impl->buildIndex = buildIndex;
}

Scene::~Scene() = default;

bool Scene::Serialize(Json::Writer& writer) {
  bool written = Json::WriteKey(writer, "Type") && Json::WriteString(writer, "Scene");
  written = Json::WriteKey(writer, "Name") && Json::WriteString(writer, name) && written;
  written = Json::WriteKey(writer, "Path") && Json::WriteString(writer, path) && written;
  written = Json::WriteKey(writer, "Build Index") && writer.Uint64(impl->buildIndex) && written;
  written = Json::WriteKey(writer, "Game Objects") && writer.StartArray() && written;
  // Writes whatever the manager holds at this moment, so the result is this scene only while its
  // objects are the ones loaded.
  for (const auto& object : GameObjectManager::GetGameObjectManager()->GetAllGameObjects(NotInSceneFiles)) {
    object->Serialize(writer);
  }
  return writer.EndArray() && written;
}

// Returns true on every path, and a token that is no key just moves the reader on by one. "Game
// Objects" uses up the rest of the input, so keys after it would not be read; Serialize writes it
// last.
bool Scene::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) {
    Json::Step(reader, stream, handler);
    return true;
  }
  if (handler.IsKey("Type")) {
    Json::Step(reader, stream, handler);
  } else if (handler.IsKey("Name")) {
    if (Json::Step(reader, stream, handler)) name = handler.text;
  } else if (handler.IsKey("Path")) {
    if (Json::Step(reader, stream, handler)) path = handler.text;
  } else if (handler.IsKey("Build Index")) {
    if (Json::Step(reader, stream, handler)) Json::TextToUint64(handler.text, impl->buildIndex);
  } else if (handler.IsKey("Game Objects")) {
    // The objects are made only when the scene loads.
    while (!reader.IterativeParseComplete() && Json::Step(reader, stream, handler)) {
    }
  } else {
    // Each call takes one key with its whole value, so the keys after it stay in step.
    Debug::Log(System_Debug, "Deserialization Error: ", handler.text, " is skipped.");
    SkipValue(reader, stream, handler);
  }
  return true;
}

bool Scene::Load() {
  // A scene that failed to read must never be saved over its good file.
  impl->maySave = false;
  if (impl->buildIndex == 0) return true;

  // The two are joined with nothing between them, so path has to end in its own separator.
  const std::string file = path + name;
  if (!AssetPaths::IsSafeFileName(name)) {
    Debug::Log(System_Error, "Scene Error: ", file, " is not a file name the scene may be read from.");
    return false;
  }
  JsonFileReader reader(file);
  if (!reader.IsOpen()) {
    Debug::Log(System_Debug, "Scene Error: " + file + " cannot be opened.");
    return false;
  }
  JsonTokenHandler& handler = reader.GetHandler();
  // Tells the two failures apart for the message at the end: an object list that could not be
  // read, or a file that is malformed.
  bool objectsRead = true;
  // A good file takes two passes. The first steps onto the root's StartObject and runs through its
  // keys to its EndObject; the second finds the reader complete and finishes the load. A file cut
  // short ends the inner loop, then fails the step in the next pass.
  for (;;) {
    // A syntax error also finishes the reader; it is an invalid file, not a loaded one.
    if (reader.IsComplete() && !reader.GetReader().HasParseError()) {
      reader.Close();
      // Links are made once all objects exist, so a child may come before its parent in the file.
      Transform::LinkParentsById();
      Debug::Log(System_Debug, name + " has been loaded successfully.");
      impl->maySave = true;
      return true;
    }
    if (!reader.Step() || !handler.IsType("StartObject")) break;
    while (reader.Step() && !handler.IsType("EndObject")) {
      if (handler.IsKey("Game Objects") && !ReadGameObjects(reader)) {
        objectsRead = false;
        break;
      }
    }
    if (!objectsRead) break;
  }
  reader.Close();
  // The objects that stay get their parents, and their ids never meet those of a later file.
  Transform::LinkParentsById();
  if (!objectsRead) {
    Debug::Log(System_Debug, "Scene Error: " + file + " cannot be loaded.");
  } else {
    Debug::Log(System_Debug, "Deserialization Error: " + file + " is an invalid scene file!");
  }
  return false;
}

bool Scene::Save(const std::string& folder) {
  // Holds for a scene never loaded, one whose load failed and the one with build index 0.
  if (!impl->maySave) return false;
  return AssetManager::GetAssetManager()->SaveAssetToFile(shared_from_this(), name, folder);
}

bool Scene::MaySave() const { return impl->maySave; }

void Scene::ClearMaySave() { impl->maySave = false; }

void Scene::SetBuildIndex(std::uint64_t index) { impl->buildIndex = index; }

std::uint64_t Scene::GetBuildIndex() const { return impl->buildIndex; }

void Scene::ClearGameObjects(int keepMask) {
  // The prefabs forget their instance ids along with the objects, so ApplyToAllInstances does not
  // go on looking up ids from the cleared scene.
  GameObjectManager::GetGameObjectManager()->DestroyAllExcept(keepMask);
  for (const auto& entry : AssetManager::GetAssetManager()->GetPrefabs()) {
    if (entry.second) entry.second->instanceIds.clear();
  }
}

void Scene::RegisterAssetKinds(AssetKindRegistry& registry) {
  // The factory's scene starts with build index 0, which stays unless the file's "Build Index"
  // replaces it.
  registry.RegisterJsonKind("Scene", AssetKinds::JsonKind<Scene>(0, "Scene", &AssetManager::GetScenes,
                                                                 [] { return std::make_shared<Scene>(); }));
  registry.RegisterStoredKind(StoredAssetKind::Scene, AssetKinds::SavedAndDeletedKind<Scene>(&AssetManager::GetScenes));
}

}  // namespace VorrelEngine
