/*
 * Follows the tie between game objects and prefabs, and what happens to a tree when an object is
 * copied over or its transform is replaced. A link has two sides that must agree: the object
 * points to the prefab, and the prefab holds the ids of its instances. Prefab ids are separate
 * from that; they number children among their siblings and can be assigned, cleared or kept on
 * their own. The last two tests watch the hierarchy instead, where a transform that is swapped out
 * must leave its parent, its children and its object.
 */
#include "StorageFixture.h"
#include "graphics/Light.h"
#include "scene/Prefab.h"

using namespace VorrelEngine;

namespace StorageTests {
namespace {

// Root with the children First and Second, First with one child Inner.
class PrefabLinkTest : public StorageFixture {
protected:
  void SetUp() override {
    StorageFixture::SetUp();
    root = MakeObject("Root");
    first = MakeObject("First");
    second = MakeObject("Second");
    inner = MakeObject("Inner");
    Parent(*first, *root);
    Parent(*second, *root);
    Parent(*inner, *first);
    // No call below assigns 7, so a 7 found later means that the id was left alone.
    for (const auto& object : {root, first, second, inner}) object->SetPrefabID(7);
  }

  // The order is root, first, second, inner, so the expected lists put Inner last although it sits
  // below First.
  std::vector<std::uint64_t> PrefabIds() const {
    return {root->GetPrefabID(), first->GetPrefabID(), second->GetPrefabID(), inner->GetPrefabID()};
  }

  std::shared_ptr<GameObject> root, first, second, inner;
};

TEST_F(PrefabLinkTest, AssignedIdsArePositionsAmongSiblingsBelowTheObject) {
  // Numbering starts at 1 in each group of siblings: First and Second get 1 and 2, and Inner
  // starts again at 1. The object the call is made on keeps its own 7.
  root->AssignPrefabIds();
  EXPECT_EQ(PrefabIds(), (std::vector<std::uint64_t>{7, 1, 2, 1}));
  // Clearing does include the object itself, unlike assigning: First and Inner drop to 0 while its
  // sibling Second keeps 2.
  first->ClearPrefabIds();
  EXPECT_EQ(PrefabIds(), (std::vector<std::uint64_t>{7, 0, 2, 0}));
}

TEST_F(PrefabLinkTest, LinkingRegistersTheIdAndUnlinkingTakesItOut) {
  auto prefab = std::make_shared<Prefab>();
  root->SetPrefab(prefab);
  EXPECT_EQ(root->GetPrefab(), prefab);
  EXPECT_EQ(prefab->instanceIds, (std::set<std::uint64_t>{root->GetObjectID()}));
  // A copy of a linked object registers too.
  GameObject copy(*root);
  // The copy has an id of its own, so the prefab now lists two instances, and unlinking the root
  // must take out only the root's.
  EXPECT_EQ(copy.GetPrefab(), prefab);
  EXPECT_EQ(prefab->instanceIds, (std::set<std::uint64_t>{root->GetObjectID(), copy.GetObjectID()}));

  root->UnlinkPrefab(false);
  EXPECT_EQ(root->GetPrefab(), nullptr);
  EXPECT_EQ(prefab->instanceIds, (std::set<std::uint64_t>{copy.GetObjectID()}));
  EXPECT_EQ(PrefabIds(), (std::vector<std::uint64_t>{7, 7, 7, 7}));

  root->SetPrefab(prefab);
  root->UnlinkPrefab(true);
  // With true the ids below the root are cleared, but the root's own stays 7, where ClearPrefabIds
  // on the root would reset that as well.
  EXPECT_EQ(PrefabIds(), (std::vector<std::uint64_t>{7, 0, 0, 0}));
  // Unlinking an unlinked object changes nothing.
  first->SetPrefabID(3);
  root->UnlinkPrefab(true);
  EXPECT_EQ(first->GetPrefabID(), 3u);
}

TEST_F(PrefabLinkTest, CreatingAPrefabNumbersTheTreeAndLinksTheObject) {
  const auto prefab = root->CreatePrefab();
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(root->GetPrefab(), prefab);
  EXPECT_EQ(prefab->instanceIds, (std::set<std::uint64_t>{root->GetObjectID()}));
  // The root gets 0 here, while AssignPrefabIds alone would have left it at 7.
  EXPECT_EQ(PrefabIds(), (std::vector<std::uint64_t>{0, 1, 2, 1}));
}

// Copying over a target: the source's state and clones of its components and children; the
// target keeps its id and prefab id, and its own children go with its old transform.
TEST_F(PrefabLinkTest, CopyFromTakesTheSourcesStateAndClonesButKeepsTheTargetsId) {
  // Puts this test's manager into the shared holder; the fixture's TearDown lets go of it again.
  gameObjectManagerHolder = manager;
  auto source = manager->Instantiate("Source");
  auto sourceChild = manager->Instantiate("SourceChild");
  Parent(*sourceChild, *source);
  source->SetComment("copied");
  source->SetTag(Tag("Enemy"));
  source->SetLayer(8);
  source->SetIsStatic(true);
  source->SetShownOrder(99);
  source->GetTransform()->SetPosition({4, 5});
  const auto light = source->AddComponent(std::string("Light"));
  auto prefab = std::make_shared<Prefab>();
  source->SetPrefab(prefab);
  // Differs from the target's 0, so the check below can tell a kept prefab id from a copied one.
  source->SetPrefabID(5);

  auto target = manager->Instantiate("Target");
  auto oldChild = manager->Instantiate("OldChild");
  Parent(*oldChild, *target);
  // Holding the old transform keeps it alive after the copy, so that its links can still be
  // examined.
  const auto oldTransform = target->GetTransform();
  const std::uint64_t targetId = target->GetObjectID();

  EXPECT_EQ(target->CopyFrom(source), target);
  EXPECT_EQ(target->GetObjectID(), targetId);
  EXPECT_EQ(target->GetName(), "Source");
  EXPECT_EQ(target->GetShownOrder(), 99u);
  EXPECT_EQ(target->GetComment(), "copied");
  EXPECT_EQ(target->GetTag().GetName(), "Enemy");
  EXPECT_EQ(target->GetLayerMask().GetName(), "Player");
  EXPECT_TRUE(target->GetIsStatic());
  EXPECT_EQ(target->GetPrefabID(), 0u);
  // The link itself is copied though the prefab id is not, and the prefab now lists the target
  // beside the source.
  EXPECT_EQ(target->GetPrefab(), prefab);
  EXPECT_EQ(prefab->instanceIds.count(targetId), 1u);

  ASSERT_NE(target->GetTransform(), nullptr);
  EXPECT_NE(target->GetTransform(), source->GetTransform());
  EXPECT_NE(target->GetTransform(), oldTransform);
  EXPECT_EQ(target->GetTransform()->GetPosition(), Vector2(4, 5));
  const auto targetLight = target->GetComponent<Light>();
  ASSERT_NE(targetLight, nullptr);
  EXPECT_NE(targetLight, light);
  EXPECT_EQ(targetLight->GetGameObject(), target);

  const auto children = target->GetTransform()->GetChildren();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0]->GetGameObject()->GetName(), "SourceChild");
  EXPECT_NE(children[0]->GetGameObject(), sourceChild);
  // The source still has its child: the target received a clone, not the original moved over.
  EXPECT_EQ(source->GetTransform()->GetChildren().size(), 1u);

  // The target's own child left with the old transform and is marked for destruction.
  EXPECT_EQ(oldTransform->GetGameObject(), nullptr);
  EXPECT_EQ(oldChild->GetTransform()->GetParent(), nullptr);
  // Destruction has two stages: the child is inactive at once, and after the flush the manager no
  // longer finds it by id.
  EXPECT_FALSE(oldChild->GetActiveSelf());
  manager->FlushDestroyed();
  EXPECT_EQ(manager->GetGameObjectByID(oldChild->GetObjectID()), nullptr);
}

TEST_F(PrefabLinkTest, ReplacingTheTransformDetachesTheOldOne) {
  const auto old = first->GetTransform();
  auto replacement = std::make_shared<Transform>();
  replacement->SetPosition({2, 3});
  first->ReplaceComponent(replacement);
  EXPECT_EQ(first->GetTransform(), replacement);
  EXPECT_EQ(first->GetComponent("Transform"), replacement);
  // One component means that the new transform took the old one's place and was not added beside
  // it.
  EXPECT_EQ(first->GetComponentSize(), 1u);
  EXPECT_EQ(replacement->GetGameObject(), first);
  EXPECT_EQ(old->GetGameObject(), nullptr);
  // The old transform left the hierarchy both ways.
  EXPECT_EQ(old->GetParent(), nullptr);
  EXPECT_EQ(inner->GetTransform()->GetParent(), nullptr);
  // The replacement does not inherit the old place in the tree: Inner has become a root, and the
  // root object keeps only Second.
  EXPECT_EQ(root->GetTransform()->GetChildren(), (std::vector<std::shared_ptr<Transform>>{second->GetTransform()}));
}

}  // namespace
}  // namespace StorageTests
