/*
 * Checks the links between transforms that belong to game objects: activity after re-parenting,
 * child lookup, ancestor checks, detaching, removal from the object and cloning. Each test builds
 * a small tree, changes one link and then looks at both ends of it, since parent and child each
 * know the other. Tests that look objects up by ID or flush destroyed ones create them through the
 * manager. The global manager holder decides what happens to the children of a removed transform,
 * so it is set by hand where that matters.
 */
#include "object/ObjectFixture.h"
#include "runtime/ServiceHolders.h"

using namespace VorrelEngine;

namespace ObjectTests {
namespace {

// Positions that pass through a 90 degree turn use sine and cosine, which are not exact in float.
constexpr float Tolerance = 1e-4f;

using Transforms = std::vector<std::shared_ptr<Transform>>;

class TransformHierarchyTest : public ObjectFixture {
protected:
  void TearDown() override {
    // A test may have put the manager into this global holder; emptying it first keeps the manager
    // from living on into the next test.
    gameObjectManagerHolder.reset();
    ObjectFixture::TearDown();
  }
  std::shared_ptr<Transform> Of(const std::shared_ptr<GameObject>& object) { return object->GetTransform(); }
};

// Re-parenting takes the parent object's own active flag, unparenting makes the object active
// in the hierarchy again, and neither sends an event.
TEST_F(TransformHierarchyTest, ParentingSetsActivityInTheHierarchyWithoutEvents) {
  playing = true;
  auto parent = MakeObject("Parent");
  auto child = MakeObject("Child");
  AddProbe(*child, "c", trace);
  parent->SetActive(false, false);
  // Drops whatever attaching the probe and deactivating the parent recorded, so the final check
  // covers only the two parenting calls.
  trace.clear();
  Of(child)->SetParent(Of(parent), true);
  EXPECT_FALSE(child->GetActiveInHierarchy());
  // Only the value in the hierarchy follows the parent; the child's own flag is left alone, which
  // is why unparenting can bring it back.
  EXPECT_TRUE(child->GetActiveSelf());
  Of(child)->Unparent();
  EXPECT_TRUE(child->GetActiveInHierarchy());
  EXPECT_EQ(Of(child)->GetParent(), nullptr);
  EXPECT_TRUE(trace.empty());
}

TEST_F(TransformHierarchyTest, ChildrenAreFoundByIndexAndByExactName) {
  auto parent = MakeObject("Parent");
  auto a = MakeObject("Enemy");
  auto b = MakeObject("Ally");
  auto c = MakeObject("Enemy");
  auto grandchild = MakeObject("Boss");
  // The order of parenting fixes the indices: 0, 1 and 2. The grandchild hangs below the second
  // child to show that searches stop at direct children.
  for (const auto& child : {a, b, c}) Parent(*child, *parent);
  Parent(*grandchild, *b);

  // Index 3 equals the number of children and is the first one out of range; such an index gives
  // null rather than an error.
  const std::vector<std::pair<unsigned, std::shared_ptr<Transform>>> byIndex = {
      {0, Of(a)}, {1, Of(b)}, {2, Of(c)}, {3, nullptr}, {7, nullptr}};
  for (const auto& [index, expected] : byIndex) EXPECT_EQ(Of(parent)->GetChild(index), expected) << index;

  // With two children of the same name the single lookup returns the first in child order, while
  // the plural one returns both in that order.
  EXPECT_EQ(Of(parent)->FindChild("Enemy"), Of(a));
  EXPECT_EQ(Of(parent)->FindChildren("Enemy"), (Transforms{Of(a), Of(c)}));
  EXPECT_EQ(Of(parent)->FindChild("enemy"), nullptr);
  EXPECT_EQ(Of(parent)->FindChild("Enemy "), nullptr);
  EXPECT_EQ(Of(parent)->FindChild("Boss"), nullptr);
  EXPECT_TRUE(Of(parent)->FindChildren("Boss").empty());
}

TEST_F(TransformHierarchyTest, IsChildOfLooksUpTheWholeParentChain) {
  auto root = MakeObject("Root");
  auto parent = MakeObject("Parent");
  auto child = MakeObject("Child");
  auto sibling = MakeObject("Sibling");
  Parent(*parent, *root);
  Parent(*child, *parent);
  Parent(*sibling, *parent);
  // A transform does not count as its own child, and a null argument gives false.
  const std::vector<std::pair<std::shared_ptr<Transform>, bool>> cases = {
      {Of(parent), true}, {Of(root), true}, {Of(child), false}, {Of(sibling), false}, {nullptr, false}};
  for (const auto& [other, expected] : cases) {
    EXPECT_EQ(Of(child)->IsChildOf(other), expected) << (other ? other->GetGameObject()->GetName() : "none");
  }
  EXPECT_FALSE(Of(root)->IsChildOf(Of(parent)));
}

TEST_F(TransformHierarchyTest, DetachingChildrenLeavesRootsWithTheirWorldValues) {
  auto parent = MakeObject("Parent");
  auto a = MakeObject("A");
  auto b = MakeObject("B");
  Parent(*a, *parent);
  Parent(*b, *parent);
  Of(parent)->SetPosition({10, 0});
  Of(parent)->SetRotation(90);
  // The parent's quarter turn takes the local (1, 0) to (0, 1), so the world position is (10, 1),
  // which the child must keep once detached.
  Of(a)->SetLocalPosition({1, 0});
  // Made inactive so that the children's return to activity after detaching can be seen.
  parent->SetActive(false, false);
  ASSERT_FALSE(a->GetActiveInHierarchy());
  Of(parent)->DetachChildren();
  EXPECT_TRUE(Of(parent)->GetChildren().empty());
  for (const auto& child : {a, b}) {
    EXPECT_EQ(Of(child)->GetParent(), nullptr);
    EXPECT_TRUE(child->GetActiveInHierarchy()) << child->GetName();
    // Without a parent, local and world space are the same, so the two match exactly.
    EXPECT_EQ(Of(child)->GetLocalPosition(), Of(child)->GetPosition());
  }
  EXPECT_NEAR(Of(a)->GetPosition().x, 10, Tolerance);
  EXPECT_NEAR(Of(a)->GetPosition().y, 1, Tolerance);
  EXPECT_NEAR(Of(a)->GetRotation(), 90, Tolerance);
  Of(parent)->DetachChildren();  // none left: nothing happens
}

// Leaving its game object, a transform leaves its parent and takes its children's objects with
// it once start-up has filled the manager holder; without it the children only become roots.
TEST_F(TransformHierarchyTest, ATransformLeavingItsObjectUnparentsAndMarksItsChildren) {
  for (const bool holderFilled : {true, false}) {
    gameObjectManagerHolder = holderFilled ? manager : nullptr;
    auto grandparent = manager->Instantiate("Grandparent");
    auto object = manager->Instantiate("Object");
    auto child = manager->Instantiate("Child");
    Parent(*object, *grandparent);
    Parent(*child, *object);
    Of(object)->SetPosition({3, 0});
    // Under a parent at (3, 0) this is world (4, 1). Once the link is gone the local x must
    // therefore change from 1 to 4.
    Of(child)->SetLocalPosition({1, 1});

    // Holds the transform after its object drops it, so its links can still be examined.
    const auto transform = Of(object);
    object->RemoveAllComponents();
    EXPECT_TRUE(Of(grandparent)->GetChildren().empty());
    EXPECT_EQ(transform->GetParent(), nullptr);
    EXPECT_TRUE(transform->GetChildren().empty());
    EXPECT_EQ(Of(child)->GetParent(), nullptr);
    EXPECT_NEAR(Of(child)->GetPosition().x, 4, Tolerance);
    EXPECT_NEAR(Of(child)->GetLocalPosition().x, 4, Tolerance);
    // With the holder filled, the child's object is already inactive here, but it leaves the
    // manager only at the flush below.
    EXPECT_EQ(child->GetActiveSelf(), !holderFilled);
    manager->FlushDestroyed();
    EXPECT_EQ(manager->GetGameObjectByID(child->GetObjectID()) == nullptr, holderFilled);
  }
}

TEST_F(TransformHierarchyTest, ACloneCarriesCopiesOfTheChildrensObjects) {
  auto parent = manager->Instantiate("Parent");
  auto source = manager->Instantiate("Source");
  auto a = manager->Instantiate("A");
  auto b = manager->Instantiate("B");
  Parent(*source, *parent);
  Parent(*a, *source);
  Parent(*b, *source);
  Of(source)->SetPosition({2, 0});
  const auto clone = std::dynamic_pointer_cast<Transform>(Of(source)->Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetParent(), Of(parent));
  // The clone joins the source's parent and goes behind the source in the child list.
  EXPECT_EQ(Of(parent)->GetChildren(), (Transforms{Of(source), clone}));
  EXPECT_EQ(Of(source)->GetChildren(), (Transforms{Of(a), Of(b)}));
  const auto copies = clone->GetChildren();
  ASSERT_EQ(copies.size(), 2u);
  // Copies come in the order of their originals, are separate objects with the same names, and are
  // registered with the manager under their own IDs.
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const auto copy = copies[i]->GetGameObject();
    const auto original = i == 0 ? a : b;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->GetName(), original->GetName());
    EXPECT_EQ(manager->GetGameObjectByID(copy->GetObjectID()), copy);
  }
  EXPECT_EQ(clone->GetPosition(), Vector2(2, 0));
  // Nothing else takes the clone down, so its links to the parent and to the copies are undone by
  // hand.
  clone->OnDetach(nullptr);
}

}  // namespace
}  // namespace ObjectTests
