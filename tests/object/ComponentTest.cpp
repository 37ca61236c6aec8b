/*
 * Checks the life of a component: which callbacks it gets when attached, switched and detached,
 * and what it passes on to its owner. Probe writes its callbacks into the fixture's trace as
 * "name:callback", so a test compares the whole sequence and also notices extra calls. The
 * fixture's playing flag decides whether switching sends callbacks, so when a test sets it matters
 * as much as what it calls.
 */
#include "ObjectFixture.h"

using namespace VorrelEngine;

namespace ObjectTests {
namespace {

class ComponentTest : public ObjectFixture {};

struct AttachCase {
  const char* name;
  bool playing;
  bool componentEnabled;
  bool objectActive;
  Trace expected;
};

TEST_F(ComponentTest, AttachSendsAwakeAndOnEnableOnlyWhilePlayingToAnActiveEnabledComponent) {
  const std::vector<AttachCase> cases = {
      {"playing, active, enabled", true, true, true, {"p:OnAttach", "p:Awake", "p:OnEnable"}},
      {"playing, disabled component", true, false, true, {"p:OnAttach"}},
      {"playing, inactive object", true, true, false, {"p:OnAttach"}},
      {"not playing", false, true, true, {"p:OnAttach"}},
  };
  for (const auto& c : cases) {
    trace.clear();
    auto object = MakeObject("A");
    object->SetActive(c.objectActive, false);
    auto probe = std::make_shared<Probe>("p", &trace);
    // Done before playing is turned on, so that it merely stores the value and puts no OnDisable
    // into the trace.
    probe->SetEnabled(c.componentEnabled);
    // Playing is on for the attach alone; the setup of the next case then runs without callbacks
    // again.
    playing = c.playing;
    object->AddComponent(std::static_pointer_cast<Component>(probe));
    playing = false;
    EXPECT_EQ(trace, c.expected) << c.name;
  }
}

TEST_F(ComponentTest, EnablingLaterSendsOnEnableButNeverAwake) {
  auto object = MakeObject("A");
  auto probe = std::make_shared<Probe>("p", &trace);
  // A component attached while disabled misses its Awake, and enabling it afterwards does not make
  // up for that: just OnEnable and OnDisable follow.
  probe->SetEnabled(false);
  playing = true;
  object->AddComponent(std::static_pointer_cast<Component>(probe));
  probe->SetEnabled(true);
  probe->SetEnabled(false);
  EXPECT_EQ(trace, (Trace{"p:OnAttach", "p:OnEnable", "p:OnDisable"}));
}

TEST_F(ComponentTest, TheSwitchComparesWithTheInheritedState) {
  playing = true;
  Probe probe("p", &trace);
  // SetEnabled compares the new value with the effective state, which the inherited false holds at
  // false. Setting false therefore matches and sends nothing, while setting true differs and sends
  // OnEnable. IsEnabled still answers false, because the inherited part has not changed.
  probe.SetInheritEnabled(false);
  probe.SetEnabled(false);  // already counts as disabled
  probe.SetEnabled(true);
  EXPECT_EQ(trace, (Trace{"p:OnEnable"}));
  EXPECT_FALSE(probe.IsEnabled());
}

TEST_F(ComponentTest, NotPlayingTheSwitchOnlyStoresTheValue) {
  Probe probe("p", &trace);
  probe.SetEnabled(false);
  EXPECT_FALSE(probe.IsEnabled());
  probe.SetEnabled(true);
  EXPECT_TRUE(probe.IsEnabled());
  EXPECT_TRUE(trace.empty());
}

TEST_F(ComponentTest, ActiveAndEnabledFollowsTheOwner) {
  struct Case {
    const char* name;
    int hideFlags;
    bool active;
    bool expected;
  };
  // Just the exact value 49 marks a prefab template. 49 | 0x04 is 53, so that owner counts as an
  // ordinary active object.
  const std::vector<Case> cases = {
      {"plain", 0, true, true},
      {"inactive owner", 0, false, false},
      {"prefab template", 49, true, false},
      {"template bits plus another", 49 | 0x04, true, true},
  };
  for (const auto& c : cases) {
    auto object = MakeObject("A");
    auto probe = AddProbe(*object, "p", trace);
    object->SetHideFlags(HideFlags(c.hideFlags));
    object->SetActive(c.active, false);
    EXPECT_EQ(probe->IsActiveAndEnabled(), c.expected) << c.name;
  }
  // Without an owner the component's own switch alone decides.
  Probe detached("d", nullptr);
  EXPECT_TRUE(detached.IsActiveAndEnabled());
  detached.SetEnabled(false);
  EXPECT_FALSE(detached.IsActiveAndEnabled());
}

TEST_F(ComponentTest, DetachingFromAnotherObjectChangesNothing) {
  playing = true;
  auto owner = MakeObject("Owner");
  auto stranger = MakeObject("Stranger");
  auto probe = AddProbe(*owner, "p", trace);
  trace.clear();
  // Neither a foreign object nor null is the owner, so both calls leave the link in place and send
  // nothing.
  probe->RemoveGameObject(stranger);
  probe->RemoveGameObject(nullptr);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(probe->GetGameObject(), owner);
  probe->RemoveGameObject(owner);
  // OnDestroy comes before OnDetach, and afterwards the component no longer has an owner.
  EXPECT_EQ(trace, (Trace{"p:OnDestroy", "p:OnDetach"}));
  EXPECT_EQ(probe->GetGameObject(), nullptr);
}

TEST_F(ComponentTest, ForwardsToItsOwnerAndGivesEmptyResultsWhenDetached) {
  auto object = MakeObject("A");
  auto probe = AddProbe(*object, "p", trace);
  // The tag belongs to the object: setting it through the component changes the owner, as the
  // value 1 read from the object shows.
  probe->SetTag(Tag("Player"));
  EXPECT_EQ(probe->GetTag(), "Player");
  EXPECT_EQ(object->GetTag().GetValue(), 1u);
  // By value: a renamed copy of the player tag still compares equal.
  Tag renamed("Player");
  renamed.SetName("Hero");
  EXPECT_TRUE(probe->CompareTag(renamed));
  EXPECT_FALSE(probe->CompareTag(Tag("Enemy")));
  EXPECT_EQ(probe->GetTransform(), object->GetTransform());
  EXPECT_EQ(probe->GetComponent("Probe"), probe);
  EXPECT_EQ(probe->GetAllComponents(), object->GetAllComponents());

  Probe detached("d", nullptr);
  // With no owner there is nowhere to keep the tag, so the name stays empty and even "Untagged"
  // does not match.
  detached.SetTag(Tag("Enemy"));
  EXPECT_EQ(detached.GetTag(), "");
  EXPECT_FALSE(detached.CompareTag(Tag("Untagged")));
  EXPECT_EQ(detached.GetTransform(), nullptr);
  EXPECT_EQ(detached.GetComponent("Transform"), nullptr);
  EXPECT_TRUE(detached.GetAllComponents().empty());
}

TEST_F(ComponentTest, TypedGetterLooksUpTheNameAndChecksTheClass) {
  auto object = MakeObject("A");
  auto probe = AddProbe(*object, "p", trace);
  EXPECT_EQ(object->GetComponent<Probe>(), probe);
  EXPECT_EQ(object->GetComponent<Transform>(), object->GetTransform());
  // The object has no such component, so the typed getter gives null.
  EXPECT_EQ(object->GetComponent<Collider2D>(), nullptr);

  // A component of another class standing under the name "Probe" is not a Probe.
  auto impostor = MakeObject("B", false);
  // ProbeElement is registered under the name "Probe", so the lookup by name finds it. The typed
  // getter starts from the same name but then checks the class, and gives null instead of a
  // pointer of the wrong type.
  impostor->AddComponent(std::static_pointer_cast<Component>(std::make_shared<ProbeElement>("Probe")));
  EXPECT_NE(impostor->GetComponent("Probe"), nullptr);
  EXPECT_EQ(impostor->GetComponent<Probe>(), nullptr);
}

}  // namespace
}  // namespace ObjectTests
