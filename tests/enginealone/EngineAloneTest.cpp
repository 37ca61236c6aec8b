// This program links the engine library alone: no game, no editor, nothing registered from
// above. What the engine makes or calls of them comes only through what is handed to it here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "component/ComponentManager.h"
#include "component/PlaceholderComponent.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "scene/Prefab.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

std::shared_ptr<Component> Make(const std::string& typeName) {
  return ComponentManager::GetComponentManager()->CreateComponent(typeName, nullptr);
}

// A stand-in for a game's own component, handed to the factory from above.
class Probe : public PlaceholderComponent<Probe> {
public:
  static constexpr const char* TypeName = "Probe";
  Probe() : PlaceholderComponent(TypeName) {}
};

// Runs in a fresh process, so the call below builds the table: the engine's entries and the
// game's handed over, each taking an id; once built, no other game maker is taken.
TEST(EngineAloneFactory, TakesTheGamesEntriesHandedOverBeforeTheFirstCallOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool ok = [] {
          const bool taken = ComponentManager::SetGamePrototypeMaker([] {
            return std::vector<ComponentManager::Prototype>{{Probe::TypeName, std::make_shared<Probe>()}};
          });
          const std::uint64_t before = Transform().GetObjectID();
          const std::shared_ptr<Component> made = Make(Probe::TypeName);
          const bool later = ComponentManager::SetGamePrototypeMaker({});
          return taken && made && made->GetTypeName() == std::string(Probe::TypeName) &&
                 made->GetObjectID() == before + 26 && !later && Make("Light") != nullptr;
        }();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Without a game the table holds the engine's own classes, and nothing of Kethra's.
TEST(EngineAloneFactory, WithNoGameTheEnginesOwnClassesAreMade) {
  for (const char* name : {"Transform", "SpriteRenderer", "Script", "Emitter", "Canvas", "Dialogue"}) {
    const std::shared_ptr<Component> made = Make(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->GetTypeName(), std::string(name));
  }
  EXPECT_EQ(Make("ParallaxBackground"), nullptr);
  EXPECT_EQ(Make("WindZone"), nullptr);
}

std::shared_ptr<GameObject> Child(const std::shared_ptr<GameObject>& object, const std::string& name) {
  const auto found = object->GetTransform()->FindChild(name);
  return found ? found->GetGameObject() : nullptr;
}

// Merging into an instance keeps the children matched to the template's; each is handed to the
// installed hook, and nothing is called while none is installed.
TEST(EngineAlonePrefab, AMergeHandsEachKeptChildToTheInstalledHookOnly) {
  auto objects = GameObjectManager::GetGameObjectManager();
  auto ship = objects->Instantiate("Ship");
  auto wing = objects->Instantiate("Wing");
  wing->GetTransform()->SetParent(ship->GetTransform(), true);
  auto prefab = ship->CreatePrefab();
  ASSERT_NE(prefab, nullptr);
  auto instance = prefab->CreateGameObject();
  ASSERT_NE(Child(instance, "Wing"), nullptr);

  prefab->ApplyToInstance(instance);
  std::vector<std::shared_ptr<GameObject>> kept;
  Prefab::SetKeptChildHook([&kept](const std::shared_ptr<GameObject>& object) { kept.push_back(object); });
  prefab->ApplyToInstance(instance);
  EXPECT_EQ(kept, (std::vector<std::shared_ptr<GameObject>>{Child(instance, "Wing")}));

  Prefab::SetKeptChildHook(nullptr);
  prefab->ApplyToInstance(instance);
  EXPECT_EQ(kept.size(), 1u);
  objects->DestroyAllExcept(0);
  objects->FlushDestroyed();
}

}  // namespace
