/*
 * Saves and loads a game object as JSON, and manages its prefab link and the copying of one object
 * onto another. Serialize writes the object's own fields and then a "Components" array.
 * Deserialize takes the same keys in whatever order they come and hands that array to
 * ReadComponentList, which passes entries on to ReadComponentEntry. These readers share one token
 * handler, so each must leave it on the token its caller expects, and a false return ends the
 * whole load. Tags, layers, prefabs and component types are looked up in their managers during a
 * load.
 */
#include <string>

#include "assets/AssetManager.h"
#include "component/ComponentManager.h"
#include "object/GameObject.h"
#include "object/LayerTagManager.h"
#include "scene/Prefab.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/JsonFields.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

constexpr int WritesNothing = DontSerialize | DontSaveInScene;

// Passes over the rest of a component entry whose type no class takes, nested values included;
// leaves the handler on the entry's own "EndObject".
bool SkipEntry(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  int depth = 0;
  for (;;) {
    if (handler.IsType("StartObject") || handler.IsType("StartArray")) {
      ++depth;
    } else if (handler.IsType("EndObject") || handler.IsType("EndArray")) {
      // At depth 0 a closing token belongs to the entry itself. With "A":[1] left to pass over,
      // the array raises depth to 1, its end lowers it to 0, and the "EndObject" after it returns
      // true; an "EndArray" met at depth 0 returns false.
      if (depth == 0) return handler.IsType("EndObject");
      --depth;
    }
    if (!Json::Step(reader, stream, handler)) return false;
  }
}

}  // namespace

void GameObject::Serialize(Json::Writer& writer) {
  // Returns before StartObject, so the writer gets no token at all. Both bits must be set (4 + 16
  // = 20): EditorDeleted, 29, holds both and is left out, while PrefabTemplate, 49, holds just the
  // 16 and is written.
  if ((hideFlags & WritesNothing) == WritesNothing) return;
  writer.StartObject();
  Object::Serialize(writer);
  Json::WriteField(writer, "Comment Section", comment);
  // Tag and layer go out as numbers; Deserialize gets their names back from LayerTagManager.
  Json::WriteField(writer, "Tag", tag.GetValue());
  Json::WriteField(writer, "Active", active);
  Json::WriteField(writer, "Active Inherit", activeInHierarchy);
  Json::WriteField(writer, "Is Static", isStatic);
  Json::WriteField(writer, "Layer", layer.GetValue());
  if (prefab) Json::WriteField(writer, "Prefab", prefab->name);
  Json::WriteField(writer, "Prefab ID", prefabId);
  Json::WriteKey(writer, "Components");
  writer.StartArray();
  for (const auto& entry : components) {
    writer.StartObject();
    entry.second->Serialize(writer);
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
}

bool GameObject::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  // Moves off the token before the first key. Each later pass starts on a key or on the object's
  // own "EndObject", where a successful read stops.
  bool stepped = Json::Step(reader, stream, handler);
  for (;;) {
    if (!stepped) return false;
    if (handler.IsType("EndObject")) return true;
    if (!handler.IsType("Key")) return false;

    if (handler.IsKey("Comment Section")) {
      if (!Json::Step(reader, stream, handler)) return false;
      comment = handler.text;
    } else if (handler.IsKey("Tag")) {
      std::uint64_t value = 0;
      if (!Json::ReadAsUint64(reader, stream, handler, value)) return false;
      // A number that no registered tag has yields the "Invalid" tag, so the built-in tags must be
      // registered before a load.
      tag = LayerTagManager::GetLayerTagManager()->GetTagByValue(value);
    } else if (handler.IsKey("Active")) {
      if (!Json::Step(reader, stream, handler)) return false;
      active = Json::TextToBool(handler.text);
    } else if (handler.IsKey("Active Inherit")) {
      if (!Json::Step(reader, stream, handler)) return false;
      activeInHierarchy = Json::TextToBool(handler.text);
    } else if (handler.IsKey("Layer")) {
      std::uint64_t value = 0;
      if (!Json::ReadAsUint64(reader, stream, handler, value)) return false;
      // The mask is rebuilt from registered layers: with the built-in ones, a stored 3 comes back
      // as "Default" with value 1.
      layer = LayerTagManager::GetLayerTagManager()->GetLayer(value);
    } else if (handler.IsKey("Is Static")) {
      if (!Json::Step(reader, stream, handler)) return false;
      isStatic = Json::TextToBool(handler.text);
    } else if (handler.IsKey("Prefab")) {
      if (!Json::Step(reader, stream, handler)) return false;
      if (std::shared_ptr<Prefab> found = AssetManager::GetAssetManager()->GetPrefab(handler.text)) {
        // Goes through SetPrefab so that the prefab also records this object's id.
        SetPrefab(found);
      } else {
        Debug::Log(System_Debug, "Prefab ", handler.text, " doesn't exist.");
      }
    } else if (handler.IsKey("Prefab ID")) {
      if (!Json::ReadAsUint64(reader, stream, handler, prefabId)) return false;
    } else if (handler.IsKey("Components")) {
      if (!Json::Step(reader, stream, handler) || !handler.IsType("StartArray")) return false;
      // The list leaves the handler on the token after its "EndArray": the next key.
      if (!ReadComponentList(reader, stream, handler)) return false;
      continue;
    } else if (!Object::Deserialize(reader, stream, handler)) {
      return false;
    }
    stepped = Json::Step(reader, stream, handler);
  }
}

bool GameObject::ReadComponentList(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!Json::Step(reader, stream, handler)) return false;
  for (;;) {
    if (handler.IsType("EndArray")) return Json::Step(reader, stream, handler);
    if (!handler.IsType("StartObject")) return false;
    if (!Json::Step(reader, stream, handler)) return false;
    // An empty entry is accepted and adds nothing. Otherwise "Name" must be the first key, because
    // the type decides which component reads the rest.
    if (!handler.IsType("EndObject")) {
      if (!handler.IsKey("Name") || !Json::Step(reader, stream, handler)) return false;
      // Copied because the handler's text changes with the steps that follow, while the type name
      // is still needed for the log.
      const std::string typeName = handler.text;
      if (!ReadComponentEntry(typeName, reader, stream, handler)) return false;
    }
    if (!Json::Step(reader, stream, handler)) return false;
  }
}

// Entered on the entry's "Name" value; leaves the handler on the entry's "EndObject".
bool GameObject::ReadComponentEntry(const std::string& typeName, Json::Reader& reader, Json::ReadStream& stream,
                                    JsonTokenHandler& handler) {
  // A "Transform" entry is read into the transform the object already has, so holders of that
  // pointer see the loaded values.
  std::shared_ptr<Component> component = typeName == Transform::TypeName ? transform : nullptr;
  // An object made without a transform gets one from its "Transform" entry.
  if (!component) component = ComponentManager::GetComponentManager()->CreateComponent(typeName, GetGameObject());
  if (!Json::Step(reader, stream, handler)) return false;
  if (!component) {
    Debug::Log(System_Debug, "Deserialization Error: Component ", typeName, " is skipped.");
    // An unknown type costs only its own entry; the list goes on with the next one.
    return SkipEntry(reader, stream, handler);
  }
  while (!handler.IsType("EndObject")) {
    // Each call takes one key and must stop on the last token of its value, since the step below
    // moves on to the next key or the end.
    if (!component->Deserialize(reader, stream, handler)) {
      Debug::Log(System_Debug,
                 "Deserialization Error: Failure to load " + component->GetName() + " into " + name,
                 ", invalid variable ", handler.text);
      return false;
    }
    if (!Json::Step(reader, stream, handler)) return false;
  }
  // The object's own transform is attached again; the table keeps its entry.
  AddComponent(component);
  return true;
}

// ---- prefab link ----

void GameObject::SetPrefab(std::shared_ptr<Prefab> value) {
  prefab = std::move(value);
  if (prefab) prefab->instanceIds.insert(id);
}

void GameObject::UnlinkPrefab(bool clearChildIds) {
  // Without a prefab nothing happens, not even the clearing of child ids. This object's own
  // prefabId is kept in either case.
  if (!prefab) return;
  prefab->instanceIds.erase(id);
  prefab.reset();
  if (clearChildIds) {
    for (const auto& child : ChildObjects()) child->ClearPrefabIds();
  }
}

void GameObject::ClearPrefabIds() {
  prefabId = 0;
  for (const auto& child : ChildObjects()) child->ClearPrefabIds();
}

void GameObject::AssignPrefabIds() {
  // Counting restarts at 1 under each parent, so an id is unique among siblings only: two children
  // get 1 and 2, and the first child's own child gets 1 again. 0 is what ClearPrefabIds leaves
  // behind.
  std::uint64_t position = 1;
  for (const auto& child : ChildObjects()) {
    child->prefabId = position++;
    child->AssignPrefabIds();
  }
}

std::shared_ptr<Prefab> GameObject::CreatePrefab() {
  // Numbered first, so that the prefab is built from an object whose descendants already carry
  // their ids.
  AssignPrefabIds();
  prefab = std::make_shared<Prefab>(GetGameObject());
  return prefab;
}

// ---- prefab merging ----

std::shared_ptr<GameObject> GameObject::CopyFrom(const std::shared_ptr<GameObject>& source) {
  std::shared_ptr<GameObject> self = GetGameObject();
  // A null source, or this object itself, changes nothing and still returns this object. In a real
  // copy the object keeps its own id and prefabId.
  if (!source || source.get() == this) return self;
  // Stored directly: the descendants' flags stay as they are.
  enabled = source->enabled;
  hideFlags = source->hideFlags;
  name = source->name;
  shownOrder = source->shownOrder;
  SetActive(source->active, false);
  comment = source->comment;
  isStatic = source->isStatic;
  tag = source->tag;
  layer = source->layer;

  std::shared_ptr<Transform> transformCopy;
  if (std::shared_ptr<Transform> sourceTransform = source->GetTransform()) {
    transformCopy = std::static_pointer_cast<Transform>(sourceTransform->Clone());
  }
  // Taken before this object changes, so that the walk below sees the source as it was.
  const ComponentList sourceComponents = source->GetAllComponents();
  RemoveAllComponents();
  // The cloned transform goes in before the other components, and the loop skips the source's
  // transform so that it is not added twice.
  if (transformCopy) AddComponent(transformCopy);
  for (const auto& component : sourceComponents) {
    if (std::string(component->GetTypeName()) != Transform::TypeName) AddComponent(component->Clone());
  }
  if (source->prefab) SetPrefab(source->prefab);
  return self;
}

void GameObject::ReplaceComponent(const std::shared_ptr<Transform>& replacement) {
  if (!replacement) {
    Debug::Log(System_Debug, "Game Object Error: Component does not exist!");
    return;
  }
  // The old entry is detached from the object and erased before the new one goes in. With no entry
  // of this type the replacement is simply added.
  if (std::shared_ptr<Component> current = FindEntry(replacement->GetTypeName())) {
    current->RemoveGameObject(GetGameObject());
    EraseEntry(current);
  }
  AddComponent(replacement);
}

}  // namespace VorrelEngine
