/*
 * Makes instances of a stored object tree and merges changes between that template and its
 * instances in both directions. The constructor copies a source object into an inactive template;
 * CreateGameObject clones it, and ApplyToInstance and UpdateFromInstance run the two recursive
 * merges, which pair children by prefab id and then rebuild the child lists. The ids in
 * instanceIds lead to the instances by way of the game-object manager. When a prefab is read,
 * Deserialize takes one key per call and fills a template that must already exist, so the
 * registered factory makes one with a bare root.
 */
#include "scene/Prefab.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "assets/AssetKindHelpers.h"
#include "assets/AssetManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/PlayState.h"
#include "pathfinding/Waypoint.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/DepthFirstWalk.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

using ObjectList = std::vector<std::shared_ptr<GameObject>>;

// A local static is built on its first use, so the slot exists whenever it is asked for, whatever
// order the program's files are initialised in.
Prefab::KeptChildHook& KeptChildHookSlot() {
  static Prefab::KeptChildHook hook;
  return hook;
}

// Returns a separate list of owning pointers, so the merges can detach and re-parent children
// while they walk it. An object without a transform gives an empty list, and a child transform
// with no game object is left out.
ObjectList Children(const GameObject& object) {
  ObjectList children;
  if (std::shared_ptr<Transform> transform = object.GetTransform()) {
    for (const auto& child : transform->GetChildren()) {
      if (std::shared_ptr<GameObject> childObject = child->GetGameObject()) children.push_back(std::move(childObject));
    }
  }
  return children;
}

// Keeps the child's world placement.
void Attach(const std::shared_ptr<GameObject>& child, const std::shared_ptr<GameObject>& parent) {
  // Both transforms are used unchecked, so each side must have one.
  child->GetTransform()->SetParent(parent->GetTransform(), true);
}

bool HasTransform(const std::shared_ptr<GameObject>& object) { return object && object->GetTransform(); }

// Each object before its children's subtrees, in child order.
template <typename Visit>
void WalkTree(ObjectList roots, Visit visit) {
  // The walk dereferences what it is given, so no root may be null.
  WalkDepthFirst(
      std::move(roots), [](const std::shared_ptr<GameObject>& object) { return Children(*object); },
      [&visit](const std::shared_ptr<GameObject>& object) {
        visit(*object);
        return true;
      },
      [](const std::shared_ptr<GameObject>&) {});
}

void SendToTree(const std::shared_ptr<GameObject>& object, MessageEvent event) {
  WalkTree({object}, [event](GameObject& each) { each.SendMessageToAll(event); });
}

// Starts at the children because the root is written under its own key. For a root with children A
// and B, and A1 below A, the flat list is A, A1, B.
void WriteDescendants(Json::Writer& writer, const GameObject& object) {
  WalkTree(Children(object), [&writer](GameObject& each) { each.Serialize(writer); });
}

// Template node into instance node. The instance keeps its name, its own transform with its
// place in the hierarchy and its positions; it takes everything else of the template node.
void MergeIntoInstance(const std::shared_ptr<GameObject>& from, const std::shared_ptr<GameObject>& into) {
  // Without a transform on both sides, neither this node nor anything below it is merged.
  if (!HasTransform(from) || !HasTransform(into)) return;
  const std::string keptName = into->GetName();
  // Holding the transform here keeps it alive while CopyFrom changes the node's components, so the
  // same one can be put back.
  const std::shared_ptr<Transform> own = into->GetTransform();
  const std::shared_ptr<Transform> ownParent = own->GetParent();
  // Both child lists are taken before anything is detached or copied; after that only these lists
  // tell which children each side had.
  const ObjectList templateChildren = Children(*from);
  ObjectList candidates = Children(*into);

  own->DetachChildren();
  into->CopyFrom(from);
  into->SetName(keptName);
  // The copied transform goes again, and with it the copies of the template's children.
  into->ReplaceComponent(own);
  own->SetParent(ownParent, true);
  const std::shared_ptr<Transform> source = from->GetTransform();
  // Scale and rotation are copied field by field so that the position fields stay the instance's
  // own.
  own->scale = source->scale;
  own->localScale = source->localScale;
  own->rotation = source->rotation;
  own->localRotation = source->localRotation;

  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  // With template children 1, 2, 3 and instance children 1, 3, 5, 0: 1 and 3 are merged and kept,
  // 2 is cloned from the template, 5 is destroyed and 0 is attached again. A matched child leaves
  // the candidates, so the last loop sees only those no template child claimed.
  for (const auto& templateChild : templateChildren) {
    auto match = std::find_if(candidates.begin(), candidates.end(), [&](const std::shared_ptr<GameObject>& c) {
      return c->GetPrefabID() == templateChild->GetPrefabID();
    });
    if (match != candidates.end()) {
      const std::shared_ptr<GameObject> instanceChild = *match;
      candidates.erase(match);
      MergeIntoInstance(templateChild, instanceChild);
      // The child is merged with its own subtree first and then attached, so the hook finds it
      // finished and in place. Merges further down call the hook for their own kept children too.
      Attach(instanceChild, into);
      if (const Prefab::KeptChildHook& hook = KeptChildHookSlot()) hook(instanceChild);
    } else if (std::shared_ptr<GameObject> copy = objects->Instantiate(templateChild)) {
      Attach(copy, into);
    }
  }
  for (const auto& left : candidates) {
    // Prefab id 0: added to the instance by hand, so it stays.
    if (left->GetPrefabID() != 0) objects->Destroy(left);
    else Attach(left, into);
  }
}

// Instance node into template node. The template keeps its name, its own transform and its
// positions; both child lists are renumbered in the instance's order.
void MergeIntoTemplate(const std::shared_ptr<GameObject>& into, const std::shared_ptr<GameObject>& from) {
  if (!HasTransform(from) || !HasTransform(into)) return;
  const std::string keptName = into->GetName();
  const std::shared_ptr<Transform> own = into->GetTransform();
  const ObjectList templateChildren = Children(*into);
  const ObjectList instanceChildren = Children(*from);

  own->DetachChildren();
  // The instance's children come off before CopyFrom reads the node, so only the node itself is
  // copied; the paired ones are attached again at the end.
  from->GetTransform()->DetachChildren();
  into->CopyFrom(from);
  into->SetName(keptName);
  into->ReplaceComponent(own);
  const std::shared_ptr<Transform> source = from->GetTransform();
  own->rotation = source->rotation;
  own->localRotation = source->localRotation;
  own->scale = source->scale;
  own->localScale = source->localScale;

  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  // Template child and instance child, in the instance's order. With template ids 1, 2, 3 and
  // unflagged instance ids 2, 0, 1, the pairs are 2 with 2, a new clone with 0, and 1 with 1;
  // template child 3 has no pair and is destroyed.
  std::vector<std::pair<std::shared_ptr<GameObject>, std::shared_ptr<GameObject>>> pairs;
  for (const auto& instanceChild : instanceChildren) {
    // The test below asks for the whole EditorDeleted mask, so sharing some of its bits is not
    // enough to skip a child. A child with other flags still merges into its match, but without a
    // match it adds nothing to the template.
    const int flags = instanceChild->GetHideFlags();
    // Deleted in the editor and held there for undo.
    if ((flags & EditorDeleted) == EditorDeleted) continue;
    auto match = std::find_if(templateChildren.begin(), templateChildren.end(), [&](const std::shared_ptr<GameObject>& t) {
      return t->GetPrefabID() == instanceChild->GetPrefabID();
    });
    if (match != templateChildren.end()) {
      MergeIntoTemplate(*match, instanceChild);
      pairs.emplace_back(*match, instanceChild);
    } else if (flags == 0) {
      if (std::shared_ptr<GameObject> copy = objects->Instantiate(instanceChild)) pairs.emplace_back(copy, instanceChild);
    }
  }
  for (const auto& templateChild : templateChildren) {
    // This compares the old prefab ids, so it has to run before the loop below gives out new ones.
    const bool kept = std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) {
      return pair.first->GetPrefabID() == templateChild->GetPrefabID();
    });
    if (!kept) {
      templateChild->GetTransform()->SetParent(nullptr, true);
      objects->Destroy(templateChild);
    }
  }
  // Numbering starts at 1 because 0 marks a root or an object added by hand. Both sides of a pair
  // get the same number, which is what the next merge matches them by.
  std::uint64_t position = 1;
  for (const auto& [templateSide, instanceSide] : pairs) {
    Attach(templateSide, into);
    Attach(instanceSide, from);
    templateSide->SetPrefabID(position);
    instanceSide->SetPrefabID(position);
    ++position;
  }
}

}  // namespace

// The source is registered by id only. shared_from_this cannot be used until a shared pointer owns
// the prefab, so the source gets no link to it here.
Prefab::Prefab(const std::shared_ptr<GameObject>& source) {
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  if (source) {
    gameObject = objects->Instantiate(source);
    // The source's flags and activity are stored for later instances, since the template's own are
    // overwritten below.
    hideFlags = source->GetHideFlags();
    active = source->GetActiveSelf();
    if (HasTransform(gameObject)) gameObject->GetTransform()->SetParent(nullptr, true);
    instanceIds.insert(source->GetObjectID());
    source->SetPrefabID(0);
  } else {
    gameObject = objects->Instantiate("Game Object");
  }
  if (!gameObject) return;
  gameObject->SetActive(false, false);
  gameObject->SetHideFlags(PrefabTemplate);
  // A template made from an instance of another prefab belongs to no prefab itself.
  if (gameObject->GetPrefab()) gameObject->UnlinkPrefab(true);
  gameObject->SetPrefabID(0);
}

// Every instance's link holds the prefab, so none is linked to it any more by now; the
// template's objects stay in the game-object manager.
Prefab::~Prefab() = default;

// Returns null when the template has been let go or cannot be cloned.
std::shared_ptr<GameObject> Prefab::CreateGameObject() {
  if (!gameObject) return nullptr;
  std::shared_ptr<GameObject> copy = GameObjectManager::GetGameObjectManager()->Instantiate(gameObject);
  if (!copy) return nullptr;
  // The template carries PrefabTemplate, so the clone is given the flags meant for instances.
  copy->SetHideFlags(HideFlags(hideFlags));
  {
    // The tree's activity follows the stored flag now; its events come in the passes below.
    const bool wasPlaying = playing;
    // The saved value is put back rather than true, so a call made while not playing leaves the
    // state as it was and sends no events.
    playing = false;
    copy->SetActive(active, false);
    playing = wasPlaying;
  }
  copy->SetPrefab(shared_from_this());
  if (playing) {
    // Each event goes through the whole tree before the next one starts. For an active root R with
    // child C the order is Awake R, Awake C, OnEnable R, OnEnable C, Start R, Start C, so a
    // script's Start can count on every Awake having been sent.
    SendToTree(copy, &Message::Awake);
    SendToTree(copy, active ? &Message::OnEnable : &Message::OnDisable);
    SendToTree(copy, &Message::Start);
  }
  return copy;
}

// Flags and activity come from the stored fields, because the template itself is inactive and
// flagged as a template. They and the link are set even when the merge does nothing for want of a
// transform.
void Prefab::ApplyToInstance(const std::shared_ptr<GameObject>& instance) {
  if (!instance) return;
  MergeIntoInstance(gameObject, instance);
  instance->SetHideFlags(HideFlags(hideFlags));
  instance->SetActive(active, false);
  instance->SetPrefab(shared_from_this());
}

void Prefab::ApplyToAllInstances() {
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  // The loop runs over a copy, so a change to the registered ids during a merge cannot disturb it.
  // Ids whose object is gone look up as null and are passed over.
  const std::set<std::uint64_t> ids = instanceIds;
  for (std::uint64_t id : ids) {
    std::shared_ptr<GameObject> instance = objects->GetGameObjectByID(id);
    if (instance && (instance->GetHideFlags() & HideInEditor) == 0) ApplyToInstance(instance);
  }
}

void Prefab::UpdateFromInstance(const std::shared_ptr<GameObject>& instance) {
  if (!instance) return;
  MergeIntoTemplate(gameObject, instance);
  // Taken from the instance before the template is reset below; later instances get these values.
  hideFlags = instance->GetHideFlags();
  active = instance->GetActiveSelf();
  if (gameObject) {
    // The merge copies the instance's node over the template's root, so everything that marks it
    // as a template is set again: no parent, inactive, the template flags, no link and prefab id
    // 0.
    if (std::shared_ptr<Transform> transform = gameObject->GetTransform()) transform->SetParent(nullptr, true);
    gameObject->SetActive(false, false);
    gameObject->SetHideFlags(PrefabTemplate);
    gameObject->UnlinkPrefab(false);
    gameObject->SetPrefabID(0);
  }
  // A root carries 0; only nodes below it are numbered.
  instance->SetPrefabID(0);
  AssetManager::GetAssetManager()->SaveAssetToFile(shared_from_this(), name, "Resources/Prefabs/");
}

// The caller must hold the prefab throughout, because each unlink drops a link that shares
// ownership of it and the template is released after the last one. From then on CreateGameObject
// returns null.
void Prefab::UnlinkInstances() {
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  // Each unlink takes its id out of the set, so the walk goes over a copy.
  const std::set<std::uint64_t> ids = instanceIds;
  for (std::uint64_t id : ids) {
    std::shared_ptr<GameObject> instance = objects->GetGameObjectByID(id);
    // An id can outlive its object's link to this prefab; a link to another prefab stays.
    if (instance && instance->GetPrefab().get() == this) instance->UnlinkPrefab(true);
  }
  gameObject.reset();
}

bool Prefab::Serialize(Json::Writer& writer) {
  // In the lines below the write stands to the left of the old result, so a failure is remembered
  // but the later keys are still attempted.
  bool written = Json::WriteKey(writer, "Type") && Json::WriteString(writer, "Prefab");
  written = Json::WriteKey(writer, "Name") && Json::WriteString(writer, name) && written;
  written = Json::WriteKey(writer, "Path") && Json::WriteString(writer, path) && written;
  written = Json::WriteKey(writer, "Prefab ID") && writer.Uint64(prefabId) && written;
  written = Json::WriteKey(writer, "Game Object Flag") && writer.Int(hideFlags) && written;
  written = Json::WriteKey(writer, "Game Object Active") && writer.Int(active ? 1 : 0) && written;
  written = Json::WriteKey(writer, "Game Object") && writer.StartArray() && written;
  // Without a template both arrays are written empty.
  if (gameObject) gameObject->Serialize(writer);
  written = writer.EndArray() && written;
  written = Json::WriteKey(writer, "Child Game Object") && writer.StartArray() && written;
  if (gameObject) WriteDescendants(writer, *gameObject);
  return writer.EndArray() && written;
}

bool Prefab::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Game Object")) return ReadTemplateRoot(reader, stream, handler);
  if (handler.IsKey("Child Game Object")) return ReadTemplateChildren(reader, stream, handler);

  // The key is settled before the next step, because that step puts the value into the same
  // handler.
  enum class Key { Type, Name, Path, PrefabId, Flag, Active } key;
  if (handler.IsKey("Type")) key = Key::Type;
  else if (handler.IsKey("Name")) key = Key::Name;
  else if (handler.IsKey("Path")) key = Key::Path;
  else if (handler.IsKey("Prefab ID")) key = Key::PrefabId;
  else if (handler.IsKey("Game Object Flag")) key = Key::Flag;
  else if (handler.IsKey("Game Object Active")) key = Key::Active;
  else return false;

  // A file that breaks off inside a value fails instead of keeping what came before.
  if (!Json::Step(reader, stream, handler)) return false;
  int number = 0;
  switch (key) {
    case Key::Type: break;
    case Key::Name: name = handler.text; break;
    case Key::Path: path = handler.text; break;
    case Key::PrefabId: Json::TextToUint64(handler.text, prefabId); break;
    case Key::Flag: Json::TextToInt(handler.text, hideFlags); break;
    case Key::Active:
      // Text that does not convert leaves the flag as it was; 0 reads as false and any other
      // number as true.
      if (Json::TextToInt(handler.text, number)) active = number != 0;
      break;
  }
  return true;
}

// Reads into the root the constructor made instead of creating one. It fails when there is no root
// or the root cannot be read, and then lets the template go; input that ends early or holds no
// array returns true.
bool Prefab::ReadTemplateRoot(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  // A template's waypoint links stay with the template; instances are clones without links.
  const Waypoint::PendingIdScope ownIds;
  if (!Json::Step(reader, stream, handler) || !handler.IsType("StartArray")) return true;
  if (!Json::Step(reader, stream, handler)) return true;
  for (;;) {
    if (handler.IsType("EndArray")) return true;
    if (handler.IsType("StartObject")) {
      if (!gameObject || !gameObject->Deserialize(reader, stream, handler)) {
        gameObject.reset();
        return false;
      }
    }
    if (!Json::Step(reader, stream, handler)) return true;
  }
}

// Makes a separate object in the game-object manager for each entry and attaches none of them
// here. If one fails it is destroyed and reading stops, while those read before it stay.
bool Prefab::ReadTemplateChildren(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  const Waypoint::PendingIdScope ownIds;
  if (!Json::Step(reader, stream, handler) || !handler.IsType("StartArray")) return true;
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
  while (Json::Step(reader, stream, handler) && !handler.IsType("EndArray")) {
    if (!handler.IsType("StartObject")) continue;
    std::shared_ptr<GameObject> child = objects->Instantiate("Game Object");
    if (!child->Deserialize(reader, stream, handler)) {
      Debug::Log(System_Error, "Deserialization Error: Failure to load child object in prefab " + child->GetName(),
                 ", invalid variable ", handler.text);
      Debug::Log(System_Debug, "Deleting Invalid Game Object " + child->GetName());
      objects->Destroy(child);
      return false;
    }
  }
  return true;
}

void Prefab::SetKeptChildHook(KeptChildHook hook) { KeptChildHookSlot() = std::move(hook); }

void Prefab::RegisterAssetKinds(AssetKindRegistry& registry) {
  // The null source gives each new prefab a bare root, without which ReadTemplateRoot would fail.
  registry.RegisterJsonKind("Prefab", AssetKinds::JsonKind<Prefab>(2, "Prefab", &AssetManager::GetPrefabs, [] {
                              return std::make_shared<Prefab>(nullptr);
                            }));
  registry.RegisterStoredKind(StoredAssetKind::Prefab, AssetKinds::SavedAndDeletedKind<Prefab>(&AssetManager::GetPrefabs));
}

}  // namespace VorrelEngine
