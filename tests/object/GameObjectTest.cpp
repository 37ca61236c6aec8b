/*
 * Checks a game object on its own, outside the manager: its starting and copied state, its
 * component table with the transform, collider and UI element slots, its message filters, and the
 * flags and active switches it passes down to children. Objects are mostly made by the fixture's
 * MakeObject, which keeps them so that teardown can strip their components. Probes log to a shared
 * trace, which tests clear between setup and the call they measure. OnAttach, OnDetach and Update
 * are logged whether playing or not, while OnDestroy, OnEnable and OnDisable are expected only
 * while playing. Refusals are read from the debug history.
 */
#include "ObjectFixture.h"

using namespace VorrelEngine;

namespace ObjectTests {
namespace {

class GameObjectTest : public ObjectFixture {
protected:
  // Converts any component pointer to the base type, so that the call below picks the general
  // AddComponent or RemoveComponent overload and not one for a derived type or a name.
  std::shared_ptr<Component> AsComponent(const std::shared_ptr<Component>& c) { return c; }
};

TEST_F(GameObjectTest, StartsEmptyUntaggedOnTheDefaultLayerAndActive) {
  GameObject object("A");
  EXPECT_EQ(object.GetComponentSize(), 0u);
  EXPECT_EQ(object.GetTransform(), nullptr);
  EXPECT_EQ(object.GetTag().GetName(), "Untagged");
  EXPECT_EQ(object.GetTag().GetValue(), 0u);
  EXPECT_EQ(object.GetLayerMask().GetName(), "Default");
  EXPECT_EQ(object.GetLayer(), 1u);
  EXPECT_TRUE(object.GetActiveSelf());
  // With no transform there is no parent to ask, so the object's own switch decides.
  EXPECT_TRUE(object.GetActiveInHierarchy());
  EXPECT_FALSE(object.GetIsStatic());
  EXPECT_STREQ(object.GetTypeName(), "GameObject");
}

TEST_F(GameObjectTest, TheCopyKeepsStateButTakesANewIdAndNoComponents) {
  auto source = MakeObject("Source");
  source->SetComment("note");
  source->SetActive(false, false);
  source->SetIsStatic(true);
  source->SetTag(Tag("Enemy"));
  source->SetLayer(8);
  source->SetHideFlags(HideFlags(0x20));
  source->SetEnabled(false);
  // The source is set away from its defaults on purpose, so that a value carried over can be told
  // from one that starts afresh.
  GameObject copy(*source);
  EXPECT_EQ(copy.GetName(), "Source");
  EXPECT_EQ(copy.GetComment(), "note");
  EXPECT_FALSE(copy.GetActiveSelf());
  EXPECT_TRUE(copy.GetIsStatic());
  EXPECT_EQ(copy.GetTag().GetName(), "Enemy");
  EXPECT_EQ(copy.GetLayerMask().GetName(), "Player");
  // Hide flags and the enabled switch are not copied: 0x20 becomes 0 and false becomes true. This
  // is also what turns a copied prefab template into an ordinary object.
  EXPECT_EQ(copy.GetHideFlags(), 0);
  EXPECT_TRUE(copy.IsEnabled());
  EXPECT_NE(copy.GetObjectID(), source->GetObjectID());
  // The shown order follows the copy's new id and not the order of its source.
  EXPECT_EQ(copy.GetShownOrder(), copy.GetObjectID());
  EXPECT_EQ(copy.GetComponentSize(), 0u);
}

// Each row fills a slot, then asks for a component by name; the refusal names what is there.
TEST_F(GameObjectTest, AddingByNameRefusesATakenTypeOrSlot) {
  // `collider` and `element` choose how the present component is added. A slot holds one component
  // of its whole family: with a BoxCollider2D present, asking for a CircleCollider2D is refused,
  // and the log names the box, not the circle.
  struct Case {
    const char* present;
    bool collider;
    bool element;
    const char* requested;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"SpriteRenderer", false, false, "SpriteRenderer", "[SYSTEM_DEBUG] SpriteRendererComponent exists!"},
      {"BoxCollider2D", true, false, "CircleCollider2D", "[SYSTEM_DEBUG] BoxCollider2DComponent exists!"},
      {"PolygonCollider2D", true, false, "BoxCollider2D", "[SYSTEM_DEBUG] PolygonCollider2DComponent exists!"},
      {"Canvas", false, true, "Image", "[SYSTEM_DEBUG] CanvasComponent exists!"},
      {"Button", false, true, "Button", "[SYSTEM_DEBUG] ButtonComponent exists!"},
      {"Transform", false, false, "Transform", "[SYSTEM_DEBUG] TransformComponent exists!"},
  };
  for (const auto& c : cases) {
    // The check below compares the whole history, so an entry left by an earlier row would fail
    // this one.
    Debug::ClearHistories();
    // Made without a transform so that the count of 1 below is the present component alone, and so
    // that the "Transform" row can add its own.
    auto object = MakeObject("A", false);
    if (c.collider) {
      object->AddComponent(std::static_pointer_cast<Collider2D>(std::make_shared<ProbeCollider>(c.present)));
    } else if (c.element) {
      object->AddComponent(AsComponent(std::make_shared<ProbeElement>(c.present)));
    } else if (std::string(c.present) == "Transform") {
      object->AddComponent(std::make_shared<Transform>());
    } else {
      AddProbe(*object, "p", trace, c.present);
    }
    // The explicit string selects the overload that creates a component by type name.
    EXPECT_EQ(object->AddComponent(std::string(c.requested)), nullptr) << c.requested;
    EXPECT_EQ(Debug::GetSystemHistory(), (std::vector<std::string>{c.line})) << c.requested;
    EXPECT_EQ(object->GetComponentSize(), 1u) << c.requested;
  }
}

TEST_F(GameObjectTest, AddingByNameCreatesAttachesAndFillsTheSlot) {
  auto object = MakeObject("A", false);
  // Creating by name has to do the same as adding an instance: store it, attach it and fill the
  // matching slot.
  auto made = object->AddComponent(std::string("Transform"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(object->GetTransform(), made);
  EXPECT_EQ(made->GetGameObject(), object);
  // A name the factory does not know gives nothing and says nothing.
  EXPECT_EQ(object->AddComponent(std::string("NoSuchComponent")), nullptr);
  EXPECT_TRUE(Debug::GetSystemHistory().empty());
  EXPECT_EQ(object->GetComponentSize(), 1u);
}

TEST_F(GameObjectTest, AddingAnEmptyComponentIsReported) {
  auto object = MakeObject("A");
  // A typed empty pointer is needed to reach the overload for components.
  object->AddComponent(std::shared_ptr<Component>());
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Game Object Error: Component does not exist!");
  // Only the transform that MakeObject added; the empty pointer takes no place in the table.
  EXPECT_EQ(object->GetComponentSize(), 1u);
}

TEST_F(GameObjectTest, ASecondInstanceOfAHeldTypeIsRefusedUnattached) {
  auto object = MakeObject("A");
  auto first = AddProbe(*object, "first", trace);
  trace.clear();
  auto second = std::make_shared<Probe>("second", &trace);
  // Both probes report the same type name, and the table holds one component per name. The refusal
  // comes before attaching, so the newcomer never learns of the object.
  object->AddComponent(AsComponent(second));
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] ProbeComponent exists!");
  EXPECT_TRUE(trace.empty());  // no OnAttach: nothing registered
  EXPECT_EQ(second->GetGameObject(), nullptr);
  EXPECT_EQ(object->GetComponent("Probe"), first);

  // A second collider instance under the same name leaves the slot alone.
  auto box = std::make_shared<ProbeCollider>("BoxCollider2D");
  object->AddComponent(AsComponent(box));
  object->AddComponent(AsComponent(std::make_shared<ProbeCollider>("BoxCollider2D")));
  EXPECT_EQ(object->GetCollider2D(), box);
}

TEST_F(GameObjectTest, TheSameInstanceAddedAgainIsSilentAndAttachedAgain) {
  auto object = MakeObject("A");
  auto probe = AddProbe(*object, "p", trace);
  object->AddComponent(AsComponent(object->GetTransform()));
  object->AddComponent(AsComponent(probe));
  EXPECT_TRUE(Debug::GetSystemHistory().empty());
  EXPECT_EQ(object->GetComponentSize(), 2u);
  // Adding a component that is already held runs its attach step again without storing it twice,
  // so attach code must cope with being repeated on the same object.
  EXPECT_EQ(trace, (Trace{"p:OnAttach", "p:OnAttach"}));
}

TEST_F(GameObjectTest, RemovingByNameDetachesAndClearsTheSlot) {
  // Needed for the OnDestroy expected below; when not playing, removal sends OnDetach alone.
  playing = true;
  auto object = MakeObject("A");
  object->AddComponent(std::static_pointer_cast<Collider2D>(std::make_shared<ProbeCollider>("CircleCollider2D")));
  object->AddComponent(AsComponent(std::make_shared<ProbeElement>("Image")));
  AddProbe(*object, "p", trace);
  trace.clear();
  object->RemoveComponent("CircleCollider2D");
  object->RemoveComponent("Image");
  object->RemoveComponent("Probe");
  // A name that is not in the table is ignored.
  object->RemoveComponent("Absent");
  // The slots are separate from the table, so removal has to clear both, or the object would go on
  // handing out a detached collider or element.
  EXPECT_EQ(object->GetCollider2D(), nullptr);
  EXPECT_EQ(object->GetUIElement(), nullptr);
  EXPECT_EQ(object->GetComponentSize(), 1u);
  EXPECT_EQ(trace, (Trace{"p:OnDestroy", "p:OnDetach"}));
}

TEST_F(GameObjectTest, TheTransformCannotBeRemovedSingly) {
  auto object = MakeObject("A");
  auto transform = object->GetTransform();
  object->RemoveComponent("Transform");
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] You cannot remove Transform");
  // Clearing the history makes sure the next check sees the refusal by pointer and not the one by
  // name.
  Debug::ClearHistories();
  object->RemoveComponent(AsComponent(transform));
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] You cannot remove Transform");
  EXPECT_EQ(object->GetTransform(), transform);
  // Stripping everything is the one removal here that takes the transform too. It also cuts the
  // link back to the object, which teardown depends on to break ownership cycles.
  object->RemoveAllComponents();
  EXPECT_EQ(object->GetTransform(), nullptr);
  EXPECT_EQ(object->GetComponentSize(), 0u);
  EXPECT_EQ(transform->GetGameObject(), nullptr);
}

TEST_F(GameObjectTest, RemovingAnotherInstanceOfAHeldTypeRemovesNothing) {
  auto object = MakeObject("A");
  auto held = AddProbe(*object, "held", trace);
  auto collider = std::make_shared<ProbeCollider>("BoxCollider2D");
  object->AddComponent(AsComponent(collider));
  // Removal by pointer compares the instance and not just the type name, so a stranger of the same
  // type leaves the held one attached and its slot filled.
  object->RemoveComponent(AsComponent(std::make_shared<Probe>("other", &trace)));
  object->RemoveComponent(AsComponent(std::make_shared<ProbeCollider>("BoxCollider2D")));
  EXPECT_EQ(object->GetComponent("Probe"), held);
  EXPECT_EQ(held->GetGameObject(), object);
  EXPECT_EQ(object->GetCollider2D(), collider);
  object->RemoveComponent(AsComponent(held));
  EXPECT_EQ(object->GetComponent("Probe"), nullptr);
}

TEST_F(GameObjectTest, RemovingAllDetachesEveryComponentInTableOrder) {
  playing = true;
  auto object = MakeObject("A");
  AddProbe(*object, "a", trace, "A");
  AddProbe(*object, "b", trace, "B");
  trace.clear();
  object->RemoveAllComponents();
  // Each component gets both of its events before the next one is touched.
  EXPECT_EQ(trace, (Trace{"a:OnDestroy", "a:OnDetach", "b:OnDestroy", "b:OnDetach"}));
}

// Which objects a plain message reaches, and which the reach-everything form reaches.
TEST_F(GameObjectTest, MessagesPassOnlyThroughTheirFilters) {
  // SendMessage is stopped by any of five conditions: flags of exactly 49, a static object, an
  // inactive one, a disabled object or a disabled component. SendMessageToAll respects only the
  // first two, so it still reaches a disabled component on an inactive object.
  struct Case {
    const char* name;
    int hideFlags;
    bool active;
    bool isStatic;
    bool objectEnabled;
    bool componentEnabled;
    bool bySendMessage;
    bool bySendMessageToAll;
  };
  const std::vector<Case> cases = {
      {"plain", 0, true, false, true, true, true, true},
      {"prefab template", 49, true, false, true, true, false, false},
      {"template bits plus 0x04", 49 | 0x04, true, false, true, true, true, true},
      {"static", 0, true, true, true, true, false, false},
      {"inactive", 0, false, false, true, true, false, true},
      {"object disabled", 0, true, false, false, true, false, true},
      {"component disabled", 0, true, false, true, false, false, true},
      {"inactive with a disabled component", 0, false, false, true, false, false, true},
  };
  for (const auto& c : cases) {
    auto object = MakeObject("A");
    auto probe = AddProbe(*object, "p", trace);
    object->SetHideFlags(HideFlags(c.hideFlags));
    object->SetActive(c.active, false);
    object->SetIsStatic(c.isStatic);
    object->SetEnabled(c.objectEnabled);
    probe->SetEnabled(c.componentEnabled);
    // Attaching the probe has already logged OnAttach, so the trace is emptied before each of the
    // two sends.
    trace.clear();
    object->SendMessage(&Message::Update);
    EXPECT_EQ(trace, c.bySendMessage ? Trace{"p:Update"} : Trace{}) << c.name;
    trace.clear();
    object->SendMessageToAll(&Message::Update);
    EXPECT_EQ(trace, c.bySendMessageToAll ? Trace{"p:Update"} : Trace{}) << c.name;
  }
}

// Changes its own copy of the collision; the next receiver must not see them.
class CollisionRecorder : public Probe {
public:
  using Probe::Probe;
  void OnCollisionStay(CollisionInfo2D info) override {
    // The size is recorded before the points are cleared. If receivers shared one object, the
    // second would record 0 instead of 2.
    seen.push_back(info.points.size());
    info.points.clear();
    info.collided = false;
  }
  void OnTriggerStay(const Collider2D& other) override { others.push_back(&other); }
  // Static, so both receivers add to the same lists, which keeps the order of delivery visible.
  // The lists outlive a test and must be cleared before use.
  static inline std::vector<std::size_t> seen;
  static inline std::vector<const Collider2D*> others;
};

TEST_F(GameObjectTest, EachCollisionReceiverGetsItsOwnCopy) {
  auto object = MakeObject("A");
  object->AddComponent(AsComponent(std::make_shared<CollisionRecorder>("a", &trace, "A")));
  object->AddComponent(AsComponent(std::make_shared<CollisionRecorder>("b", &trace, "B")));
  CollisionInfo2D info;
  info.collided = true;
  info.points = {Vector2(1, 2), Vector2(3, 4)};
  info.owner = object;
  CollisionRecorder::seen.clear();
  object->SendMessageWithValue(&Message::OnCollisionStay, info);
  EXPECT_EQ(CollisionRecorder::seen, (std::vector<std::size_t>{2, 2}));
  // The sender's own value is untouched as well, although both receivers set their copy to false.
  EXPECT_TRUE(info.collided);
  info.owner.reset();

  // A trigger's other collider is passed by reference, the same one to every receiver.
  Collider2D other;
  CollisionRecorder::others.clear();
  object->SendMessageWithArg(&Message::OnTriggerStay, other);
  EXPECT_EQ(CollisionRecorder::others, (std::vector<const Collider2D*>{&other, &other}));
}

// Removes itself, then its neighbour, while an Update walk is running over them.
class SelfRemover : public Probe {
public:
  using Probe::Probe;
  void Update() override {
    Probe::Update();
    // The owner must be fetched before the first removal, because a detached component no longer
    // knows its object.
    auto owner = GetGameObject();
    owner->RemoveComponent(GetTypeName());
    owner->RemoveComponent("Neighbour");
  }
};

TEST_F(GameObjectTest, AComponentRemovingComponentsDuringAWalkIsSafe) {
  auto object = MakeObject("A");
  object->AddComponent(AsComponent(std::make_shared<SelfRemover>("self", &trace, "Self")));
  AddProbe(*object, "neighbour", trace, "Neighbour");
  AddProbe(*object, "last", trace, "Last");
  trace.clear();
  object->SendMessage(&Message::Update);
  // The neighbour was still ahead in the walk but gets no Update once removed, while "last" is not
  // missed. The walk follows the order of adding: by type name, "Last" would come first.
  EXPECT_EQ(trace, (Trace{"self:Update", "self:OnDetach", "neighbour:OnDetach", "last:Update"}));
  // The transform and "Last" remain.
  EXPECT_EQ(object->GetComponentSize(), 2u);
}

TEST_F(GameObjectTest, HideFlagsCascadeAndDontDeleteOnLoadSetsExactly0x20) {
  auto root = MakeObject("Root");
  auto child = MakeObject("Child");
  auto grandchild = MakeObject("Grandchild");
  Parent(*child, *root);
  Parent(*grandchild, *child);
  root->SetHideFlags(HideFlags(0x01));
  EXPECT_EQ(grandchild->GetHideFlags(), 0x01);
  // Giving the grandchild other flags shows that the later call replaces values and does not add a
  // bit: adding 0x20 would give 0x31 here and 0x21 at the root.
  grandchild->SetHideFlags(HideFlags(0x11));
  root->DontDeleteOnLoad();
  for (const auto& object : {root, child, grandchild}) EXPECT_EQ(object->GetHideFlags(), 0x20) << object->GetName();
}

TEST_F(GameObjectTest, TagComparesByNameAndLayerTakesTheRegisteredLayer) {
  GameObject object("A");
  object.SetTag(Tag("Player"));
  EXPECT_TRUE(object.CompareTag("Player"));
  EXPECT_FALSE(object.CompareTag("player"));
  object.SetLayer(9);
  // Layer 9 keeps its number while its name reads "Default"; in the copy test layer 8 gives
  // "Player". The number can therefore not be worked out from the name.
  EXPECT_EQ(object.GetLayerMask().GetName(), "Default");
  EXPECT_EQ(object.GetLayer(), 9u);
  // Passing a whole layer takes over its name as given, without a lookup by number.
  object.SetLayer(LayerMask("Custom", 2));
  EXPECT_EQ(object.GetLayerMask().GetName(), "Custom");
}

// A parent with two children A and B, all active; one trace per row, recorded while playing.
TEST_F(GameObjectTest, SetActiveOverTwoChildrenSendsItsEvents) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, bool>> calls;  // (value, recursive), the last one traced
    Trace expected;
  };
  // The events do not come in pairs. Switching off without recursion is silent, but switching back
  // on sends OnEnable to the children and then the parent; with recursion only switching off is
  // heard. A handler cannot count on one OnDisable for each OnEnable.
  const std::vector<Case> cases = {
      {"non-recursive deactivation", {{false, false}}, {}},
      {"non-recursive reactivation, bottom-up", {{false, false}, {true, false}},
       {"a:OnEnable", "b:OnEnable", "parent:OnEnable"}},
      {"recursive deactivation, children first", {{false, true}},
       {"a:OnDisable", "b:OnDisable", "parent:OnDisable"}},
      {"recursive reactivation sends nothing", {{false, true}, {true, true}}, {}},
  };
  for (const auto& c : cases) {
    // The previous row left the flag raised; each row has to build its objects while not playing.
    playing = false;
    auto parent = MakeObject("Parent");
    auto a = MakeObject("A");
    auto b = MakeObject("B");
    Parent(*a, *parent);
    Parent(*b, *parent);
    AddProbe(*parent, "parent", trace);
    AddProbe(*a, "a", trace);
    AddProbe(*b, "b", trace);
    playing = true;
    // Replays all calls but the last to reach the starting state, so a row with one call skips the
    // loop. A row needs at least one call, because back() is read below.
    for (std::size_t i = 0; i + 1 < c.calls.size(); ++i) parent->SetActive(c.calls[i].first, c.calls[i].second);
    trace.clear();
    parent->SetActive(c.calls.back().first, c.calls.back().second);
    EXPECT_EQ(trace, c.expected) << c.name;
  }
}

TEST_F(GameObjectTest, SetActiveKeepsTheChildrensOwnSwitches) {
  auto parent = MakeObject("Parent");
  auto a = MakeObject("A");
  Parent(*a, *parent);
  parent->SetActive(false, false);
  // The child's own switch stays on and only its state in the hierarchy changes, so turning the
  // parent back on restores it without touching the child.
  EXPECT_TRUE(a->GetActiveSelf());
  EXPECT_FALSE(a->GetActiveInHierarchy());
  parent->SetActive(true, false);
  EXPECT_TRUE(a->GetActiveInHierarchy());
  // Recursion overwrites the child's own switch, so its earlier setting is lost.
  parent->SetActive(false, true);
  EXPECT_FALSE(a->GetActiveSelf());
}

TEST_F(GameObjectTest, AnObjectWithoutATransformStillTakesTheHierarchyOperations) {
  playing = true;
  auto object = MakeObject("Bare", false);
  AddProbe(*object, "p", trace);
  trace.clear();
  // Recursion normally goes through the transform's children. Without a transform it ends at the
  // object itself, which still sends its own events and takes its own flags.
  object->SetActive(false, true);
  object->SetActive(true, false);
  object->DontDeleteOnLoad();
  EXPECT_EQ(trace, (Trace{"p:OnDisable", "p:OnEnable"}));
  EXPECT_EQ(object->GetHideFlags(), 0x20);
  EXPECT_TRUE(object->GetActiveInHierarchy());
}

}  // namespace
}  // namespace ObjectTests
