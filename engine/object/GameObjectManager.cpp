#include "object/GameObjectManager.h"

#include <cassert>
#include <deque>
#include <map>

#include "object/GameObject.h"
#include "scene/PlayState.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

struct GameObjectManager::Impl {
  std::map<std::uint64_t, std::shared_ptr<GameObject>> objects;
  std::deque<std::shared_ptr<GameObject>> destroyQueue;
};

namespace {

constexpr int NotFoundByName = 0x31;

bool HoldsAllOf(int flags, int mask) { return (flags & mask) == mask; }

bool IsInvalidTag(const Tag& tag) { return tag.GetName() == Tag::Invalid().GetName(); }

void SendCreationEvents(GameObject& object) {
  if (!playing) return;
  object.SendMessage(&Message::Awake);
  object.SendMessage(object.GetActiveInHierarchy() ? &Message::OnEnable : &Message::OnDisable);
  object.SendMessage(&Message::Start);
}

}  // namespace

GameObjectManager::GameObjectManager() : impl(std::make_unique<Impl>()) {}

GameObjectManager::~GameObjectManager() {
  while (!impl->objects.empty()) {
    std::shared_ptr<GameObject> object = impl->objects.begin()->second;
    object->RemoveAllComponents();
    impl->objects.erase(object->GetObjectID());
  }
  impl->destroyQueue.clear();
}

std::shared_ptr<GameObjectManager> GameObjectManager::GetGameObjectManager() {
  static std::shared_ptr<GameObjectManager> instance = std::make_shared<GameObjectManager>();
  assert(instance && "gom");
  return instance;
}

std::shared_ptr<GameObject> GameObjectManager::Instantiate(const std::string& name) {
  auto object = std::make_shared<GameObject>(name);
  object->AddComponent(std::string("Transform"));
  impl->objects.emplace(object->GetObjectID(), object);
  SendCreationEvents(*object);
  return object;
}

std::shared_ptr<GameObject> GameObjectManager::Instantiate(const std::shared_ptr<GameObject>& source) {
  if (!source) {
    Debug::Log(System_Debug, "Game Object Error: Game object does not exist!");
    return nullptr;
  }
  auto copy = std::make_shared<GameObject>(*source);
  copy->RemoveAllComponents();
  // The transform's clone copies the children, each through this same operation.
  for (const auto& component : source->GetAllComponents()) copy->AddComponent(component->Clone());
  impl->objects.emplace(copy->GetObjectID(), copy);
  SendCreationEvents(*copy);
  return copy;
}

void GameObjectManager::Destroy(const std::shared_ptr<GameObject>& object) {
  if (!object) return;
  if (playing) {
    object->SendMessage(&Message::OnDisable);
    object->SendMessage(&Message::OnDestroy);
  }
  auto it = impl->objects.find(object->GetObjectID());
  if (it == impl->objects.end()) return;
  std::shared_ptr<GameObject> held = it->second;
  if (std::shared_ptr<Transform> transform = held->GetTransform()) {
    for (const auto& child : transform->GetChildren()) {
      if (std::shared_ptr<GameObject> childObject = child->GetGameObject()) Destroy(childObject);
    }
  }
  impl->destroyQueue.push_back(held);
  held->SetActive(false, false);
}

void GameObjectManager::FlushDestroyed() {
  // Children were queued before their parents, so each leaves its parent's child list before the
  // parent's transform goes. Handlers may queue more; they are flushed in the same loop.
  while (!impl->destroyQueue.empty()) {
    std::shared_ptr<GameObject> object = impl->destroyQueue.front();
    impl->objects.erase(object->GetObjectID());
    object->RemoveAllComponents();
    impl->destroyQueue.pop_front();
  }
}

void GameObjectManager::DestroyAllExcept(int mask) {
  for (;;) {
    std::shared_ptr<GameObject> victim;
    for (const auto& entry : impl->objects) {
      if ((entry.second->GetHideFlags() & mask) == 0) {
        victim = entry.second;
        break;
      }
    }
    if (!victim) return;
    victim->RemoveAllComponents();
    impl->objects.erase(victim->GetObjectID());
  }
}

GameObjectList GameObjectManager::GetAllGameObjects(int mask) const {
  GameObjectList list;
  for (const auto& entry : impl->objects) {
    if ((entry.second->GetHideFlags() & mask) == 0) list.push_back(entry.second);
  }
  return list;
}

void GameObjectManager::BroadcastMessage(MessageEvent event) {
  // Insertions do not disturb a map iterator, and new ids sort after every existing one.
  for (auto it = impl->objects.begin(); it != impl->objects.end(); ++it) {
    GameObject& object = *it->second;
    if (object.GetHideFlags() != PrefabTemplate) object.SendMessage(event);
  }
}

std::shared_ptr<GameObject> GameObjectManager::FindGameObjectByName(const std::string& name, int mask) const {
  for (const auto& entry : impl->objects) {
    const GameObject& object = *entry.second;
    if (!HoldsAllOf(object.GetHideFlags(), mask) && object.GetName() == name) return entry.second;
  }
  return nullptr;
}

std::shared_ptr<GameObject> GameObjectManager::GetGameObjectByName(const std::string& name) const {
  return FindGameObjectByName(name, NotFoundByName);
}

GameObjectList GameObjectManager::GetGameObjectsByName(const std::string& name) const {
  GameObjectList list;
  for (const auto& entry : impl->objects) {
    const GameObject& object = *entry.second;
    if (!HoldsAllOf(object.GetHideFlags(), NotFoundByName) && object.GetName() == name) list.push_back(entry.second);
  }
  return list;
}

std::shared_ptr<GameObject> GameObjectManager::GetGameObjectByTag(Tag tag, HideFlags mask) const {
  // "Invalid" is what a failed tag look-up gives; it shares value 0 with "Untagged" but names
  // no tag, so it must not find the untagged objects.
  if (IsInvalidTag(tag)) return nullptr;
  for (const auto& entry : impl->objects) {
    const GameObject& object = *entry.second;
    if ((mask == 0 || !HoldsAllOf(object.GetHideFlags(), mask)) && object.GetTag() == tag) return entry.second;
  }
  return nullptr;
}

GameObjectList GameObjectManager::GetGameObjectsByTag(Tag tag, HideFlags mask) const {
  GameObjectList list;
  if (IsInvalidTag(tag)) return list;
  for (const auto& entry : impl->objects) {
    const GameObject& object = *entry.second;
    if ((mask == 0 || !HoldsAllOf(object.GetHideFlags(), mask)) && object.GetTag() == tag) list.push_back(entry.second);
  }
  return list;
}

std::shared_ptr<GameObject> GameObjectManager::GetGameObjectByID(std::uint64_t id) const {
  auto it = impl->objects.find(id);
  return it == impl->objects.end() ? nullptr : it->second;
}

}  // namespace VorrelEngine
