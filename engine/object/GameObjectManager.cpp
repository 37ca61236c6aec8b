#include "object/GameObjectManager.h"

#include <cassert>
#include <deque>
#include <algorithm>
#include <vector>

#include "object/GameObject.h"
#include "object/PlayState.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/DepthFirstWalk.h"

namespace VorrelEngine {

std::shared_ptr<GameObjectManager> gameObjectManagerHolder;

// The objects in ascending id order. Ids only grow, so new objects almost always go at the end,
// and a walk over the array is a plain scan. Erased entries stay as empty slots until no walk is
// running, so erasing never moves an entry under a walk; walks step by id, so an object inserted
// behind the current one is not visited twice.
struct GameObjectManager::Impl {
  struct Slot {
    std::uint64_t id;
    std::shared_ptr<GameObject> object;  // empty once erased
  };

  std::vector<Slot> slots;
  std::size_t erased = 0;
  int walking = 0;
  std::deque<std::shared_ptr<GameObject>> destroyQueue;

  std::vector<Slot>::iterator Find(std::uint64_t id) {
    auto it = std::lower_bound(slots.begin(), slots.end(), id, [](const Slot& s, std::uint64_t v) { return s.id < v; });
    return it != slots.end() && it->id == id ? it : slots.end();
  }
  std::vector<Slot>::const_iterator Find(std::uint64_t id) const {
    auto it = std::lower_bound(slots.begin(), slots.end(), id, [](const Slot& s, std::uint64_t v) { return s.id < v; });
    return it != slots.end() && it->id == id ? it : slots.end();
  }

  void Insert(const std::shared_ptr<GameObject>& object) {
    const std::uint64_t id = object->GetObjectID();
    if (slots.empty() || slots.back().id < id) {
      slots.push_back({id, object});
      return;
    }
    auto it = std::lower_bound(slots.begin(), slots.end(), id, [](const Slot& s, std::uint64_t v) { return s.id < v; });
    if (it != slots.end() && it->id == id) {
      if (!it->object) --erased;
      it->object = object;
      return;
    }
    slots.insert(it, {id, object});
  }

  void Erase(std::uint64_t id) {
    auto it = Find(id);
    if (it == slots.end() || !it->object) return;
    it->object.reset();
    ++erased;
    Compact();
  }

  void Compact() {
    if (walking > 0 || erased * 2 < slots.size()) return;
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.object; }), slots.end());
    erased = 0;
  }

  // Calls visit(object) for every live object in ascending id order, including objects made
  // during the walk whose ids come after the current one.
  template <typename Visit>
  void Walk(Visit visit) {
    ++walking;
    std::size_t i = 0;
    while (i < slots.size()) {
      const std::uint64_t id = slots[i].id;
      if (GameObject* object = slots[i].object.get()) visit(*object);
      if (i < slots.size() && slots[i].id == id) {
        ++i;
      } else {
        i = static_cast<std::size_t>(
            std::upper_bound(slots.begin(), slots.end(), id, [](std::uint64_t v, const Slot& s) { return v < s.id; }) -
            slots.begin());
      }
    }
    --walking;
    Compact();
  }

  // First live object, in ascending id order, that passes the test.
  template <typename Test>
  std::shared_ptr<GameObject> First(Test test) const {
    for (const Slot& slot : slots) {
      if (slot.object && test(*slot.object)) return slot.object;
    }
    return nullptr;
  }

  template <typename Test>
  GameObjectList All(Test test) const {
    GameObjectList list;
    for (const Slot& slot : slots) {
      if (slot.object && test(*slot.object)) list.push_back(slot.object);
    }
    return list;
  }
};

namespace {

constexpr int NotFoundByName = 0x31;

bool HoldsAllOf(int flags, int mask) { return (flags & mask) == mask; }

bool IsInvalidTag(const Tag& tag) { return tag.GetName() == Tag::Invalid().GetName(); }

bool PassesTagLookup(const GameObject& object, const Tag& tag, int mask) {
  return (mask == 0 || !HoldsAllOf(object.GetHideFlags(), mask)) && object.GetTag() == tag;
}

void SendCreationEvents(GameObject& object) {
  if (!playing) return;
  object.SendMessage(&Message::Awake);
  object.SendMessage(object.GetActiveInHierarchy() ? &Message::OnEnable : &Message::OnDisable);
  object.SendMessage(&Message::Start);
}

}  // namespace

GameObjectManager::GameObjectManager() : impl(std::make_unique<Impl>()) {}

GameObjectManager::~GameObjectManager() {
  while (std::shared_ptr<GameObject> object = impl->First([](const GameObject&) { return true; })) {
    object->RemoveAllComponents();
    impl->Erase(object->GetObjectID());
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
  impl->Insert(object);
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
  impl->Insert(copy);
  SendCreationEvents(*copy);
  return copy;
}

void GameObjectManager::Destroy(const std::shared_ptr<GameObject>& object) {
  if (!object) return;
  // Each object's events, then its children's subtrees, then the object is queued: children
  // are queued before their parents. An object the manager does not hold stops its subtree.
  WalkDepthFirst(
      std::vector<std::shared_ptr<GameObject>>{object},
      [](const std::shared_ptr<GameObject>& held) {
        std::vector<std::shared_ptr<GameObject>> children;
        if (std::shared_ptr<Transform> transform = held->GetTransform()) {
          for (const auto& child : transform->GetChildren()) {
            if (std::shared_ptr<GameObject> childObject = child->GetGameObject()) children.push_back(childObject);
          }
        }
        return children;
      },
      [this](std::shared_ptr<GameObject>& next) {
        if (playing) {
          next->SendMessage(&Message::OnDisable);
          next->SendMessage(&Message::OnDestroy);
        }
        auto it = impl->Find(next->GetObjectID());
        if (it == impl->slots.end() || !it->object) return false;
        next = it->object;
        return true;
      },
      [this](const std::shared_ptr<GameObject>& held) {
        impl->destroyQueue.push_back(held);
        held->SetActive(false, false);
      });
}

void GameObjectManager::FlushDestroyed() {
  // Children were queued before their parents, so each leaves its parent's child list before the
  // parent's transform goes. Handlers may queue more; they are flushed in the same loop.
  while (!impl->destroyQueue.empty()) {
    std::shared_ptr<GameObject> object = impl->destroyQueue.front();
    impl->Erase(object->GetObjectID());
    object->RemoveAllComponents();
    impl->destroyQueue.pop_front();
  }
}

void GameObjectManager::DestroyAllExcept(int mask) {
  while (std::shared_ptr<GameObject> victim =
             impl->First([mask](const GameObject& object) { return (object.GetHideFlags() & mask) == 0; })) {
    victim->RemoveAllComponents();
    impl->Erase(victim->GetObjectID());
  }
}

GameObjectList GameObjectManager::GetAllGameObjects(int mask) const {
  return impl->All([mask](const GameObject& object) { return (object.GetHideFlags() & mask) == 0; });
}

void GameObjectManager::BroadcastMessage(MessageEvent event) {
  impl->Walk([event](GameObject& object) {
    if (object.GetHideFlags() != PrefabTemplate) object.SendMessage(event);
  });
}

std::shared_ptr<GameObject> GameObjectManager::FindGameObjectByName(const std::string& name, int mask) const {
  return impl->First([&](const GameObject& object) {
    return !HoldsAllOf(object.GetHideFlags(), mask) && object.GetName() == name;
  });
}

std::shared_ptr<GameObject> GameObjectManager::GetGameObjectByName(const std::string& name) const {
  return FindGameObjectByName(name, NotFoundByName);
}

GameObjectList GameObjectManager::GetGameObjectsByName(const std::string& name) const {
  return impl->All([&](const GameObject& object) {
    return !HoldsAllOf(object.GetHideFlags(), NotFoundByName) && object.GetName() == name;
  });
}

std::shared_ptr<GameObject> GameObjectManager::GetGameObjectByTag(Tag tag, HideFlags mask) const {
  // "Invalid" is what a failed tag look-up gives; it shares value 0 with "Untagged" but names
  // no tag, so it must not find the untagged objects.
  if (IsInvalidTag(tag)) return nullptr;
  return impl->First([&](const GameObject& object) { return PassesTagLookup(object, tag, mask); });
}

GameObjectList GameObjectManager::GetGameObjectsByTag(Tag tag, HideFlags mask) const {
  if (IsInvalidTag(tag)) return {};
  return impl->All([&](const GameObject& object) { return PassesTagLookup(object, tag, mask); });
}

std::shared_ptr<GameObject> GameObjectManager::GetGameObjectByID(std::uint64_t id) const {
  auto it = impl->Find(id);
  return it == impl->slots.end() ? nullptr : it->object;
}

}  // namespace VorrelEngine
