/*
 * Checks how the shared game-object manager creates, clones, finds, broadcasts to and destroys
 * objects. The tests build a small scene through the manager, attach probes that write
 * "label:Event" entries to the fixture's trace, clear the trace once the scene stands, and compare
 * what the next manager calls add. The order of setup matters: the playing flag is usually raised
 * after building, because it decides which lifecycle events attaching and destroying send. Destroy
 * only marks an object and FlushDestroyed removes it, while DestroyAllExcept removes at once.
 */
#include "ObjectFixture.h"

#include <utility>

using namespace VorrelEngine;

namespace ObjectTests {
namespace {

class GameObjectManagerTest : public ObjectFixture {
protected:
  // The object is stored by the manager, so lookups see it and the fixture's teardown removes it
  // without an entry in `made`.
  std::shared_ptr<GameObject> Made(const std::string& name, int hideFlags = 0) {
    auto object = manager->Instantiate(name);
    object->SetHideFlags(HideFlags(hideFlags));
    return object;
  }

  static std::vector<std::string> Names(const GameObjectList& list) {
    std::vector<std::string> names;
    for (const auto& object : list) names.push_back(object ? object->GetName() : "<none>");
    return names;
  }
};

TEST_F(GameObjectManagerTest, InstantiateByNameGivesATransformAndSendsNothingWhenNotPlaying) {
  auto enemy = manager->Instantiate("Enemy");
  ASSERT_NE(enemy->GetTransform(), nullptr);
  // The single component is the transform, which the manager adds by itself.
  EXPECT_EQ(enemy->GetComponentSize(), 1u);
  EXPECT_EQ(enemy->GetTransform()->GetGameObject(), enemy);
  EXPECT_EQ(manager->GetGameObjectByID(enemy->GetObjectID()), enemy);
  EXPECT_EQ(manager->GetGameObjectByID(enemy->GetObjectID() + 1000), nullptr);
}

// Broadcasts in creation order whatever the names; an object made by a handler during the walk
// is reached later in the same walk.
class Spawner : public Probe {
public:
  Spawner(Trace* trace, GameObjectManager& manager) : Probe("spawner", trace, "Spawner"), out_(trace), manager_(manager) {}
  void Update() override {
    Probe::Update();
    // Without this flag each later Update would create one more object. The base call comes first
    // so that "spawner:Update" stands in the trace ahead of the new object's events.
    if (spawned_) return;
    spawned_ = true;
    auto spawned = manager_.Instantiate("Spawned");
    // The cast fixes the argument's type as a plain Component pointer, since AddComponent also has
    // overloads for other pointer types and for names.
    spawned->AddComponent(std::static_pointer_cast<Component>(std::make_shared<Probe>("spawned", out_)));
  }

private:
  Trace* out_;
  GameObjectManager& manager_;
  bool spawned_ = false;
};

TEST_F(GameObjectManagerTest, BroadcastGoesInCreationOrderAndReachesObjectsMadeDuringIt) {
  for (const char* name : {"Zulu", "Alpha", "Mike"}) {
    auto object = manager->Instantiate(name);
    AddProbe(*object, name, trace);
  }
  auto spawnerObject = manager->Instantiate("Spawner");
  auto spawner = std::make_shared<Spawner>(&trace, *manager);
  spawnerObject->AddComponent(std::static_pointer_cast<Component>(spawner));
  // Update is broadcast whether playing or not; the flag is raised so that attaching the spawned
  // probe also sends Awake and OnEnable.
  playing = true;
  trace.clear();
  manager->BroadcastMessage(&Message::Update);
  EXPECT_EQ(trace, (Trace{"Zulu:Update", "Alpha:Update", "Mike:Update", "spawner:Update", "spawned:OnAttach", "spawned:Awake",
                          "spawned:OnEnable", "spawned:Update"}));
}

// Clones a source once from its Update. The copy of the source's child is stored before the
// copy of the source itself, which has the smaller id.
class Cloner : public Probe {
public:
  Cloner(Trace* trace, GameObjectManager& manager, std::shared_ptr<GameObject> source)
      : Probe("cloner", trace, "Cloner"), manager_(manager), source_(std::move(source)) {}
  void Update() override {
    Probe::Update();
    // The exchange empties source_ before the clone is made, so a later Update finds null and does
    // nothing, and the cloner stops holding the source.
    if (source_) manager_.Instantiate(std::exchange(source_, nullptr));
  }

private:
  GameObjectManager& manager_;
  std::shared_ptr<GameObject> source_;
};

TEST_F(GameObjectManagerTest, ACloneMadeDuringABroadcastIsReachedOncePerObjectInIdOrder) {
  auto root = manager->Instantiate("R");
  auto child = manager->Instantiate("C");
  Parent(*child, *root);
  AddProbe(*root, "r", trace);
  AddProbe(*child, "c", trace);
  auto clonerObject = manager->Instantiate("Cloner");
  clonerObject->AddComponent(std::static_pointer_cast<Component>(std::make_shared<Cloner>(&trace, *manager, root)));
  playing = true;
  trace.clear();
  manager->BroadcastMessage(&Message::Update);
  // The copies' labels carry a prime. The child's copy gets its attach events first, yet r' is
  // updated before c', because the walk goes by id and not by the order in which copies are
  // stored.
  EXPECT_EQ(trace, (Trace{"r:Update", "c:Update", "cloner:Update",
                          "c':OnAttach", "c':Awake", "c':OnEnable", "c':Awake", "c':OnEnable", "c':Start",
                          "r':OnAttach", "r':Awake", "r':OnEnable", "r':Awake", "r':OnEnable", "r':Start",
                          "r':Update", "c':Update"}));
}

TEST_F(GameObjectManagerTest, BroadcastSkipsOnlyExactPrefabTemplates) {
  auto ordinary = Made("Ordinary");
  auto template_ = Made("Template", 49);
  // 49 is 0x31, so adding 0x04 gives 0x35. The broadcast compares the whole value: 0x31 is
  // skipped, while 0x35 still receives Update although it contains every template bit.
  auto marked = Made("Marked", 49 | 0x04);
  for (const auto& object : {ordinary, template_, marked}) AddProbe(*object, object->GetName(), trace);
  trace.clear();
  manager->BroadcastMessage(&Message::Update);
  EXPECT_EQ(trace, (Trace{"Ordinary:Update", "Marked:Update"}));
}

TEST_F(GameObjectManagerTest, NameLookupsFollowTheirMasks) {
  // Both lookups leave out an object that has all bits of the mask. By name alone the mask behaves
  // as 0x31: 0x33 contains it and is hidden, 0x11 lacks 0x20 and is found. With mask 0x01, 0x11 is
  // hidden and 0x20 is found.
  struct Case {
    int hideFlags;
    bool byGetName;
    bool byFindWithMask1;
  };
  const std::vector<Case> cases = {
      {0, true, true}, {0x31, false, false}, {0x33, false, false}, {0x11, true, false}, {0x21, true, false},
      {0x20, true, true},
  };
  for (const auto& c : cases) {
    // The previous row's "Target" would otherwise be found first. Mask 0 shares no bit with any
    // flags, so this empties the manager.
    manager->DestroyAllExcept(0);
    auto object = Made("Target", c.hideFlags);
    EXPECT_EQ(manager->GetGameObjectByName("Target") == object, c.byGetName) << c.hideFlags;
    EXPECT_EQ(manager->GetGameObjectsByName("Target").size(), c.byGetName ? 1u : 0u) << c.hideFlags;
    EXPECT_EQ(manager->FindGameObjectByName("Target", 0x01) == object, c.byFindWithMask1) << c.hideFlags;
    // Every object has all bits of an empty mask, so mask 0 finds nothing, even an object whose
    // flags are 0.
    EXPECT_EQ(manager->FindGameObjectByName("Target", 0), nullptr) << c.hideFlags;
  }
  // The last row's object is still stored and can be found as "Target", so only the different case
  // makes this fail.
  EXPECT_EQ(manager->GetGameObjectByName("target"), nullptr);
}

TEST_F(GameObjectManagerTest, FindsTheFirstMatchInCreationOrder) {
  auto first = Made("Twin");
  Made("Other");
  auto second = Made("Twin");
  EXPECT_EQ(manager->GetGameObjectByName("Twin"), first);
  EXPECT_EQ(manager->GetGameObjectsByName("Twin"), (GameObjectList{first, second}));
}

TEST_F(GameObjectManagerTest, TagLookupsCompareValuesAndTheInvalidTagFindsNothing) {
  auto untagged = Made("Untagged");
  auto hidden = Made("HiddenEnemy", 0x31);
  hidden->SetTag(Tag("Enemy"));
  auto enemy = Made("Enemy");
  enemy->SetTag(Tag("Enemy"));
  // A stored tag value that names no tag leaves an object holding "Invalid" (value 0).
  auto unknown = Made("Unknown");
  unknown->SetTag(Tag::Invalid());

  // For tags a mask of 0 hides nothing, the opposite of FindGameObjectByName, where it hides
  // everything.
  EXPECT_EQ(Names(manager->GetGameObjectsByTag(Tag("Enemy"), HideFlags(0))),
            (std::vector<std::string>{"HiddenEnemy", "Enemy"}));
  EXPECT_EQ(Names(manager->GetGameObjectsByTag(Tag("Enemy"), HideFlags(0x31))), (std::vector<std::string>{"Enemy"}));
  EXPECT_EQ(manager->GetGameObjectByTag(Tag("Enemy"), HideFlags(0x31)), enemy);
  // "Untagged" also has the value 0, and tags are compared by value, so the object holding the
  // invalid tag is listed here too.
  EXPECT_EQ(Names(manager->GetGameObjectsByTag(Tag("Untagged"), HideFlags(0))),
            (std::vector<std::string>{"Untagged", "Unknown"}));
  EXPECT_EQ(manager->GetGameObjectByTag(Tag("NoSuchTag"), HideFlags(0)), nullptr);
  // The invalid tag has to be turned away as a query in its own right: compared by its value 0 it
  // would match both "Untagged" and "Unknown".
  EXPECT_TRUE(manager->GetGameObjectsByTag(Tag::Invalid(), HideFlags(0)).empty());
}

TEST_F(GameObjectManagerTest, GetAllGameObjectsLeavesOutObjectsSharingABitWithTheMask) {
  Made("Plain");
  Made("Hidden", 0x01);
  Made("Unsaved", 0x10);
  Made("Kept", 0x20);
  Made("Unserialised", 0x04);
  // One shared bit is enough to be left out, unlike the name lookups, which need all of them: 0x10
  // & 0x31 is 0x10, so Unsaved is dropped, while 0x04 & 0x31 is 0 and Unserialised stays.
  EXPECT_EQ(Names(manager->GetAllGameObjects(0x31)), (std::vector<std::string>{"Plain", "Unserialised"}));
  EXPECT_EQ(manager->GetAllGameObjects(0).size(), 5u);
}

// Made while not playing: the parent P (probe p) with one child C (probe c).
TEST_F(GameObjectManagerTest, DestroyingAParentAndChildThenFlushingSendsTheirEvents) {
  auto parent = manager->Instantiate("P");
  auto child = manager->Instantiate("C");
  Parent(*child, *parent);
  AddProbe(*parent, "p", trace);
  AddProbe(*child, "c", trace);
  playing = true;
  trace.clear();
  manager->Destroy(parent);
  // Until the flush a destroyed object can still be looked up by its id; it is only inactive.
  EXPECT_EQ(manager->GetGameObjectByID(child->GetObjectID()), child);
  EXPECT_FALSE(parent->GetActiveSelf());
  EXPECT_FALSE(child->GetActiveInHierarchy());
  manager->FlushDestroyed();
  // Each probe receives OnDestroy twice, once when marked and once when its component is removed,
  // so a handler has to tolerate the repeat.
  EXPECT_EQ(trace, (Trace{"p:OnDisable", "p:OnDestroy", "c:OnDisable", "c:OnDestroy",  // at Destroy
                          "c:OnDestroy", "c:OnDetach", "p:OnDestroy", "p:OnDetach"}));  // at the flush, child first
  EXPECT_EQ(manager->GetGameObjectByID(parent->GetObjectID()), nullptr);
  EXPECT_EQ(manager->GetGameObjectByID(child->GetObjectID()), nullptr);
  EXPECT_EQ(parent->GetComponentSize(), 0u);
}

TEST_F(GameObjectManagerTest, DestroyWhileNotPlayingSendsNothingAndStillRemovesAtTheFlush) {
  auto object = manager->Instantiate("A");
  AddProbe(*object, "a", trace);
  trace.clear();
  manager->Destroy(object);
  manager->Destroy(object);  // marked twice, flushed twice
  EXPECT_TRUE(trace.empty());
  manager->FlushDestroyed();
  // OnDetach is sent even when not playing, whereas OnDisable and OnDestroy need the playing flag.
  // The second Destroy adds no second detach.
  EXPECT_EQ(trace, (Trace{"a:OnDetach"}));
  EXPECT_EQ(manager->GetGameObjectByID(object->GetObjectID()), nullptr);
}

TEST_F(GameObjectManagerTest, DestroyingAnObjectOutsideTheManagerOnlySendsTheEvents) {
  auto outsider = MakeObject("Outsider");
  AddProbe(*outsider, "o", trace);
  playing = true;
  trace.clear();
  manager->Destroy(outsider);
  manager->Destroy(nullptr);
  manager->FlushDestroyed();
  EXPECT_EQ(trace, (Trace{"o:OnDisable", "o:OnDestroy"}));
  // A stored object is switched off by Destroy; an outsider gets the events but keeps its active
  // switch, and the flush leaves its components attached.
  EXPECT_TRUE(outsider->GetActiveSelf());
}

TEST_F(GameObjectManagerTest, AnObjectStrippedOfItsTransformIsStillDestroyed) {
  auto object = manager->Instantiate("Bare");
  // This takes the transform away as well, so destruction cannot rely on walking the transform
  // tree to reach the object.
  object->RemoveAllComponents();
  AddProbe(*object, "b", trace);
  playing = true;
  trace.clear();
  manager->Destroy(object);
  manager->FlushDestroyed();
  EXPECT_EQ(trace, (Trace{"b:OnDisable", "b:OnDestroy", "b:OnDestroy", "b:OnDetach"}));
  EXPECT_EQ(manager->GetGameObjectByID(object->GetObjectID()), nullptr);
}

TEST_F(GameObjectManagerTest, DestroyAllExceptRemovesAtOnceWhatSharesNoBitWithTheMask) {
  auto plain = Made("Plain");
  auto hidden = Made("Hidden", 0x01);
  auto kept = Made("Kept", 0x20);
  auto unsaved = Made("Unsaved", 0x10);
  auto parent = Made("Parent");
  auto keptChild = Made("KeptChild");
  Parent(*keptChild, *parent);
  // The flag goes on the child alone, leaving its parent at 0, so the mask separates the two.
  keptChild->SetHideFlags(HideFlags(0x20));
  AddProbe(*plain, "plain", trace);
  playing = true;
  trace.clear();
  manager->DestroyAllExcept(0x21);
  EXPECT_EQ(trace, (Trace{"plain:OnDestroy", "plain:OnDetach"}));  // no OnDisable
  // With mask 0x21, Unsaved goes because 0x10 & 0x21 is 0. The parent goes too, and its surviving
  // child becomes a root instead of pointing at a removed transform.
  EXPECT_EQ(Names(manager->GetAllGameObjects(0)), (std::vector<std::string>{"Hidden", "Kept", "KeptChild"}));
  EXPECT_EQ(keptChild->GetTransform()->GetParent(), nullptr);
  EXPECT_EQ(plain->GetComponentSize(), 0u);
}

// Made while not playing: R (probe r) with one child C (probe c); cloned while playing.
TEST_F(GameObjectManagerTest, CloningWhilePlayingCopiesTheSubtreeWithItsDoubledEvents) {
  auto root = manager->Instantiate("R");
  auto child = manager->Instantiate("C");
  Parent(*child, *root);
  AddProbe(*root, "r", trace);
  AddProbe(*child, "c", trace);
  playing = true;
  trace.clear();
  auto copy = manager->Instantiate(root);
  EXPECT_EQ(trace, (Trace{"c':OnAttach", "c':Awake", "c':OnEnable", "c':Awake", "c':OnEnable", "c':Start",
                          "r':OnAttach", "r':Awake", "r':OnEnable", "r':Awake", "r':OnEnable", "r':Start"}));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, root);
  EXPECT_EQ(copy->GetName(), "R");
  // The transform and the probe; the copied child hangs below the transform and does not count
  // here.
  EXPECT_EQ(copy->GetComponentSize(), 2u);
  ASSERT_EQ(copy->GetTransform()->GetChildren().size(), 1u);
  auto childCopy = copy->GetTransform()->GetChildren()[0]->GetGameObject();
  EXPECT_NE(childCopy, child);
  EXPECT_EQ(childCopy->GetName(), "C");
  EXPECT_EQ(root->GetTransform()->GetChildren().size(), 1u);
  // Two sources and two copies: the child's copy is stored by the manager in its own right, not
  // just linked under its parent.
  EXPECT_EQ(manager->GetAllGameObjects(0).size(), 4u);
}

TEST_F(GameObjectManagerTest, ACloneOfAnInactiveObjectReceivesNoObjectWideEvents) {
  auto source = manager->Instantiate("S");
  AddProbe(*source, "s", trace);
  source->SetActive(false, false);
  playing = true;
  trace.clear();
  auto copy = manager->Instantiate(source);
  // The object-wide sends pass through SendMessage, which an inactive object does not let through.
  EXPECT_EQ(trace, (Trace{"s':OnAttach"}));
  EXPECT_FALSE(copy->GetActiveSelf());
  EXPECT_EQ(copy->GetHideFlags(), 0);
}

TEST_F(GameObjectManagerTest, ACopyOfAPrefabTemplateIsAnOrdinaryObject) {
  auto source = std::make_shared<GameObject>("Template");
  // The template is built outside the manager, so it has to be listed here for teardown to strip
  // its components.
  made.push_back(source);
  source->AddComponent(std::make_shared<Transform>());
  source->SetHideFlags(PrefabTemplate);
  auto copy = manager->Instantiate(source);
  EXPECT_EQ(copy->GetHideFlags(), 0);
  EXPECT_NE(copy->GetTransform(), source->GetTransform());
  // The typed empty pointer selects the cloning overload rather than the one taking a name. A null
  // source yields null and a log entry.
  EXPECT_EQ(manager->Instantiate(std::shared_ptr<GameObject>()), nullptr);
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Game Object Error: Game object does not exist!");
}

}  // namespace
}  // namespace ObjectTests
