/*
 * Checks the shared list of colliders: who gets in, in what order, and how entries leave. Adding a
 * collider to a game object lists it through the manager, and removing the component takes it out
 * again; AddCollider and RemoveCollider do the same directly. The list belongs to a single manager
 * and outlives a test, so it is emptied with Uninitialise between tests and between cases.
 */
#include "CollisionFixture.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/PolygonCollider2D.h"

using namespace VorrelEngine;

namespace CollisionTests {
namespace {

using ColliderManagerTest = CollisionFixture;

TEST_F(ColliderManagerTest, IsOneServiceNamedColliderManager) {
  const auto manager = ColliderManager::GetColliderManager();
  EXPECT_EQ(manager, ColliderManager::GetColliderManager());
  EXPECT_EQ(manager->GetName(), "Collider Manager");
  EXPECT_FALSE(manager->IsProfiling());
  EXPECT_TRUE(manager->Initialise());
  EXPECT_TRUE(manager->Uninitialise());
}

TEST_F(ColliderManagerTest, RefusesCollidersWithoutAnObjectOrOnAPrefabTemplate) {
  struct Case {
    const char* what;
    bool withObject;
    int hideFlags;
    const char* error;  // null: listed
  };
  // A collider is refused only when its object's flags hold all the bits of 0x31. So 0x35, which
  // is 0x31 with 0x04 added, is refused, while 0x30 and 0x21 each lack one bit and pass.
  const std::vector<Case> cases = {
      {"no game object", false, 0, "[SYSTEM_ERROR] Collider Error: Invalid gameobject"},
      {"a prefab template", true, 0x31, "[SYSTEM_ERROR] Collider Error: Tried to add Prefab's collider"},
      {"flags holding 0x31 and more", true, 0x35, "[SYSTEM_ERROR] Collider Error: Tried to add Prefab's collider"},
      {"flags 0x30", true, 0x30, nullptr},
      {"flags 0x21", true, 0x21, nullptr},
      {"no flags", true, 0, nullptr},
  };
  const auto manager = ColliderManager::GetColliderManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager->Uninitialise();
    Debug::ClearHistories();
    auto box = std::make_shared<BoxCollider2D>();
    if (c.withObject) {
      auto object = MakeObject("Holder");
      // The flags must be set before the collider is added, since they are checked at that moment.
      object->SetHideFlags(HideFlags(c.hideFlags));
      object->AddComponent(std::static_pointer_cast<Collider2D>(box));
    } else {
      manager->AddCollider(box);
    }
    EXPECT_EQ(Listed(), c.error ? ColliderList{} : ColliderList{box});
    EXPECT_EQ(ErrorLog(), c.error ? Lines{c.error} : Lines{});
  }
  manager->AddCollider(nullptr);
  EXPECT_EQ(ErrorLog().back(), "[SYSTEM_ERROR] Collider Error: Invalid gameobject");
}

// The list does not filter duplicates, and a removal takes out one entry: from box, circle, box
// the first box goes and the later one stays listed.
TEST_F(ColliderManagerTest, ListsInOrderWithDuplicatesAndRemovesTheFirstEntryOnly) {
  const auto manager = ColliderManager::GetColliderManager();
  auto box = Attach<BoxCollider2D>("Box", {0, 0}, {1, 1});
  auto circle = Attach<CircleCollider2D>("Circle", {0, 0}, {1, 1});
  manager->AddCollider(box);
  EXPECT_EQ(Listed(), (ColliderList{box, circle, box}));

  box->GetGameObject()->RemoveComponent(std::string("BoxCollider2D"));
  EXPECT_EQ(Listed(), (ColliderList{circle, box}));

  // Entries are matched by identity, so another default box does not count as the listed one.
  manager->RemoveCollider(std::make_shared<BoxCollider2D>());
  EXPECT_EQ(Listed(), (ColliderList{circle, box})) << "an unlisted collider changes nothing";

  manager->Uninitialise();
  EXPECT_TRUE(Listed().empty());
  manager->AddCollider(circle);
  EXPECT_EQ(Listed(), ColliderList{circle});
}

TEST_F(ColliderManagerTest, APolygonFillsTheSlotButIsNeverListed) {
  auto object = MakeObject("Polygon");
  const auto polygon = object->AddComponent(std::string("PolygonCollider2D"));
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(object->GetCollider2D(), polygon);
  EXPECT_TRUE(Listed().empty());
  object->GetCollider2D()->Update();
  EXPECT_FALSE(object->GetCollider2D()->isUpdated);
}

}  // namespace
}  // namespace CollisionTests
