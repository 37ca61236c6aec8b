/*
 * Checks how components are built from nothing but a type name, first straight through the
 * component manager and last through a game object that adds them. The tests call Make for a fresh
 * instance and then look at its class, name, owner and id. Object ids serve as a counter for how
 * many objects a call has built, so the first-call test needs a process of its own, while the
 * other tests work whatever ran before them. The test for unknown names reads the shared debug
 * history and has to empty it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "collision/CircleCollider2D.h"
#include "collision/Collider2D.h"
#include "component/ComponentManager.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "object/GameObject.h"
#include "scripting/Script.h"
#include "transform/Transform.h"
#include "ui/UIElement.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;

namespace {

// The owner is only handed on: the factory leaves the new component detached even when one is
// given, as the tests below expect.
std::shared_ptr<Component> Make(const std::string& typeName, std::shared_ptr<GameObject> owner = nullptr) {
  return ComponentManager::GetComponentManager()->CreateComponent(typeName, std::move(owner));
}

// Runs in a fresh process, so the call below is the factory's first: every prototype takes an
// id before the asked-for component does, and the next call takes one id only.
TEST(ComponentFactoryFirstCall, BuildsTwentySixPrototypesBeforeTheFirstComponent) {
  // The threadsafe style runs the test binary again for the child. A plain fork would inherit a
  // factory that earlier tests in this process had already set up, and the count of ids would be
  // wrong.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool ok = [] {
          const std::uint64_t before = Transform().GetObjectID();
          const std::uint64_t first = Make("Light")->GetObjectID();
          const std::uint64_t second = Make("Light")->GetObjectID();
          // If the lone Transform took id 1, the prototypes take 2 to 27, the first light takes 28
          // and the second 29.
          return first == before + 27 && second == first + 1;
        }();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Every name the factory knows gives a new detached default instance of the class of that name.
TEST(ComponentFactory, EveryKnownNameGivesADefaultInstanceOfItsClass) {
  const std::vector<std::string> names = {
      "Transform",  "RigidBody",   "Animator",         "SpriteRenderer",     "Light",    "Camera",   "AudioSource",
      "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "Script", "Waypoint", "Pathfinding", "IKJoint",
      "IKArm",      "IKSnake",     "IKTentacle",       "TextRenderer",       "Emitter",  "ParallaxBackground",
      "WindZone",   "Canvas",      "Button",           "Image",              "Dialogue"};
  // A live owner is passed so that the null game object checked below shows the factory did not
  // attach the component, rather than that there was nothing to attach it to.
  auto owner = std::make_shared<GameObject>("Owner");
  for (const auto& name : names) {
    const auto made = Make(name, owner);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->GetTypeName(), name);
    EXPECT_EQ(made->GetName(), name);
    EXPECT_EQ(made->GetGameObject(), nullptr) << name;
    // Both instances are alive during the comparison, so different addresses really mean different
    // objects.
    EXPECT_NE(Make(name), made) << name;
    const auto copy = made->Clone();
    EXPECT_EQ(copy->GetTypeName(), name);
    EXPECT_NE(copy->GetObjectID(), made->GetObjectID()) << name;
  }
}

TEST(ComponentFactory, NamesOutsideTheTableGiveNothingSilently) {
  // Goes first so that anything the factory logs while setting itself up is cleared with the
  // history and not blamed on the unknown names.
  Make("Transform");
  Debug::ClearHistories();
  // The match is exact: another case or a trailing space misses, and so does the base class
  // Collider2D.
  for (const char* name : {"LineCollider2D", "script", "Script ", "", "GameObject", "Collider2D"}) {
    EXPECT_EQ(Make(name), nullptr) << '"' << name << '"';
  }
  EXPECT_TRUE(Debug::GetSystemHistory().empty());
}

// The slot kinds come out as the bases the game object's slots hold; the game's parallax
// background is a script.
TEST(ComponentFactory, SlotKindsAndScriptsComeWithTheirBases) {
  for (const char* name : {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D"}) {
    EXPECT_NE(std::dynamic_pointer_cast<Collider2D>(Make(name)), nullptr) << name;
  }
  for (const char* name : {"Canvas", "Button", "Image"}) {
    EXPECT_NE(std::dynamic_pointer_cast<UIElement>(Make(name)), nullptr) << name;
  }
  EXPECT_NE(std::dynamic_pointer_cast<Script>(Make("ParallaxBackground")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<Script>(Make("Script")), nullptr);
  const auto transform = std::dynamic_pointer_cast<Transform>(Make("Transform"));
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->GetPosition(), Vector2(0, 0));
  EXPECT_EQ(transform->GetScale(), Vector2(1, 1));
}

TEST(ComponentFactory, AGameObjectAddsByNameThroughTheFactory) {
  auto object = std::make_shared<GameObject>("Ship");
  const auto light = object->AddComponent(std::string("Light"));
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->GetGameObject(), object);
  EXPECT_EQ(object->GetComponent<Light>(), light);
  const auto circle = object->AddComponent(std::string("CircleCollider2D"));
  // A collider added by name fills the collider slot and is also found by its concrete class.
  EXPECT_EQ(object->GetCollider2D(), circle);
  EXPECT_EQ(object->GetComponent<CircleCollider2D>(), circle);
  EXPECT_EQ(object->GetComponent<Camera>(), nullptr);
  EXPECT_EQ(object->AddComponent(std::string("Unknown")), nullptr);
  object->RemoveAllComponents();
}

}  // namespace
