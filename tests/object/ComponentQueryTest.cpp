/*
 * Checks how component lookups travel through an object tree, downwards to children and upwards to
 * parents, and in which order the results come. Lookups by type name give one entry per visited
 * object, empty where it lacks the type, while the "all components" calls list just what exists.
 * In the child queries the first flag limits the search to direct children and the second includes
 * inactive ones; the parent queries have just the first kind, limiting them to the direct parent.
 */
#include "ObjectFixture.h"

using namespace VorrelEngine;

namespace ObjectTests {
namespace {

// Root with the children First and Second (in that order), First with one child Inner; only
// Inner has a light.
class ComponentQueryTest : public ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    root = MakeObject("Root");
    first = MakeObject("First");
    second = MakeObject("Second");
    inner = MakeObject("Inner");
    // The order of these calls sets the order of the siblings, which the expected lists depend on.
    Parent(*first, *root);
    Parent(*second, *root);
    Parent(*inner, *first);
    light = inner->AddComponent(std::string("Light"));
  }

  // The owners of the listed components, "-" for an empty entry.
  static std::vector<std::string> Owners(const ComponentList& list) {
    std::vector<std::string> owners;
    for (const auto& component : list) owners.push_back(component ? component->GetGameObject()->GetName() : "-");
    return owners;
  }
  // Gives entries such as "Inner.Light". Unlike Owners it dereferences each entry unchecked, so
  // pass it lists without empty ones.
  static std::vector<std::string> Types(const ComponentList& list) {
    std::vector<std::string> types;
    for (const auto& component : list) {
      types.push_back(component->GetGameObject()->GetName() + "." + component->GetTypeName());
    }
    return types;
  }

  std::shared_ptr<GameObject> root, first, second, inner;
  std::shared_ptr<Component> light;
};

TEST_F(ComponentQueryTest, TheFirstComponentInTheChildrenIsFoundDepthFirst) {
  // The light sits two levels below Root, so the search finds it with the direct-children flag off
  // and misses it with the flag on. From First it is one level down and found either way.
  EXPECT_EQ(root->GetComponentInChildren("Light", false, false), light);
  EXPECT_EQ(root->GetComponentInChildren("Light", true, false), nullptr);
  EXPECT_EQ(first->GetComponentInChildren("Light", true, false), light);
  EXPECT_EQ(inner->GetComponentInChildren("Light", false, false), nullptr);  // never its own
  // Root has a Transform too, but the search starts below it, so the first child's is returned.
  EXPECT_EQ(root->GetComponentInChildren("Transform", false, false), first->GetTransform());
}

TEST_F(ComponentQueryTest, ListsOfChildrenHoldOneEntryPerVisitedObjectInPreOrder) {
  // The leading empty entry shows that the call appends and does not clear the list. After it come
  // First without a light, Inner with one, and Second without.
  ComponentList list = {nullptr};
  root->GetComponentsInChildren("Light", list, false, false);
  EXPECT_EQ(Owners(list), (std::vector<std::string>{"-", "-", "Inner", "-"}));  // appended to the caller's
  EXPECT_EQ(Owners(root->GetComponentsInChildren("Light", true, false)), (std::vector<std::string>{"-", "-"}));
  EXPECT_EQ(Owners(root->GetComponentsInChildren("Transform", false, false)),
            (std::vector<std::string>{"First", "Inner", "Second"}));
}

TEST_F(ComponentQueryTest, AllComponentsOfTheChildrenComeAfterTheirDescendants) {
  // Inner's components precede First's here, the reverse of the by-name lists, where a parent
  // comes before its children.
  EXPECT_EQ(Types(root->GetAllComponentsInChildren(false, false)),
            (std::vector<std::string>{"Inner.Transform", "Inner.Light", "First.Transform", "Second.Transform"}));
  EXPECT_EQ(Types(root->GetAllComponentsInChildren(true, false)),
            (std::vector<std::string>{"First.Transform", "Second.Transform"}));
}

// An inactive child, or a prefab template (flags exactly 49), is skipped with its subtree unless
// inactive ones are included; flags holding 49 and more do not count as a template.
TEST_F(ComponentQueryTest, InactiveChildrenAreSkippedWithTheirSubtreeUnlessIncluded) {
  struct Case {
    const char* label;
    std::function<void()> change;
    std::vector<std::string> visited;
  };
  // Each change is applied to First alone, so Inner drops out just because its parent is skipped.
  // 49 | 0x04 is 53, which no longer equals 49, and the whole tree is visited again.
  const std::vector<Case> cases = {
      {"inactive", [&] { first->SetActive(false, false); }, {"Second"}},
      {"template", [&] { first->Object::SetHideFlags(HideFlags(49)); }, {"Second"}},
      {"template and more", [&] { first->Object::SetHideFlags(HideFlags(49 | 0x04)); }, {"First", "Inner", "Second"}},
  };
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(Owners(root->GetComponentsInChildren("Transform", false, false)), c.visited) << c.label;
    EXPECT_EQ(Owners(root->GetComponentsInChildren("Transform", false, true)),
              (std::vector<std::string>{"First", "Inner", "Second"}))
        << c.label;
    // Three visited names mean that Inner was reached, and the light can be found in that case
    // alone.
    EXPECT_EQ(root->GetComponentInChildren("Light", false, false) == light, c.visited.size() == 3) << c.label;
    EXPECT_EQ(root->GetComponentInChildren("Light", false, true), light) << c.label;
    // Undoes both kinds of change, since the cases share one tree and would otherwise build on
    // each other.
    first->SetActive(true, false);
    // The qualified name calls Object's own version directly, without virtual dispatch.
    first->Object::SetHideFlags(HideFlags(0));
  }
}

TEST_F(ComponentQueryTest, ParentQueriesRunFromTheParentUpToTheRoot) {
  EXPECT_EQ(inner->GetComponentInParent("Transform", false), first->GetTransform());
  EXPECT_EQ(root->GetComponentInParent("Transform", false), nullptr);
  EXPECT_EQ(inner->GetComponentInParent("Light", false), nullptr);
  // Second is a sibling of First and not above Inner, so its camera must not turn up. The search
  // passes First, which has none, and ends at Root's.
  second->AddComponent(std::string("Camera"));
  root->AddComponent(std::string("Camera"));
  EXPECT_EQ(inner->GetComponentInParent("Camera", false), root->GetComponent("Camera"));
  EXPECT_EQ(inner->GetComponentInParent("Camera", true), nullptr);

  ComponentList list;
  inner->GetComponentsInParent("Light", list, false);
  // First and Root are both visited and neither has a light, hence two empty entries.
  EXPECT_EQ(Owners(list), (std::vector<std::string>{"-", "-"}));
  EXPECT_EQ(Owners(inner->GetComponentsInParent("Camera", false)), (std::vector<std::string>{"-", "Root"}));
  EXPECT_EQ(Owners(inner->GetComponentsInParent("Camera", true)), (std::vector<std::string>{"-"}));
  EXPECT_TRUE(root->GetComponentsInParent("Camera", false).empty());

  // This list starts at the root and ends with the direct parent, while the by-name lists above go
  // from the parent upwards.
  EXPECT_EQ(Types(inner->GetAllComponentsInParent(false)),
            (std::vector<std::string>{"Root.Transform", "Root.Camera", "First.Transform"}));
  EXPECT_EQ(Types(inner->GetAllComponentsInParent(true)), (std::vector<std::string>{"First.Transform"}));
  EXPECT_TRUE(root->GetAllComponentsInParent(false).empty());
}

// A component asks its owner; a detached one finds nothing.
TEST_F(ComponentQueryTest, ComponentsForwardTheQueriesToTheirOwner) {
  // Both sides of the next two checks ask the same question, once through the component and once
  // through its owner.
  const auto transform = inner->GetTransform();
  EXPECT_EQ(Owners(transform->GetComponentsInParent("Light", false)), Owners(inner->GetComponentsInParent("Light", false)));
  EXPECT_EQ(Types(transform->GetAllComponentsInParent(false)), Types(inner->GetAllComponentsInParent(false)));
  EXPECT_EQ(first->GetTransform()->GetComponentInChildren("Light", true, false), light);
  EXPECT_EQ(light->GetComponentInParent("Transform", true), first->GetTransform());
  ComponentList list = {nullptr};
  root->GetTransform()->GetComponentsInChildren("Light", list, false, false);
  // One entry was there before, and First, Inner and Second add three.
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(Types(root->GetTransform()->GetAllComponentsInChildren(true, false)),
            (std::vector<std::string>{"First.Transform", "Second.Transform"}));
  EXPECT_EQ(Owners(root->GetTransform()->GetComponentsInChildren("Light", false, false)),
            (std::vector<std::string>{"-", "Inner", "-"}));
  ComponentList parents;
  light->GetComponentsInParent("Transform", parents, false);
  EXPECT_EQ(Owners(parents), (std::vector<std::string>{"First", "Root"}));

  // A Transform made on its own has no owner to ask, so single lookups give null and lists come
  // back empty.
  Transform detached;
  EXPECT_EQ(detached.GetComponentInChildren("Light", false, true), nullptr);
  EXPECT_EQ(detached.GetComponentInParent("Light", false), nullptr);
  EXPECT_TRUE(detached.GetAllComponentsInChildren(false, true).empty());
  EXPECT_TRUE(detached.GetAllComponentsInParent(false).empty());
  EXPECT_TRUE(detached.GetComponentsInParent("Light", false).empty());
}

}  // namespace
}  // namespace ObjectTests
