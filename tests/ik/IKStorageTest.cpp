/*
 * Tests what the joint and the three chain classes store as JSON and what their clones copy. A
 * table gives for each class a way to make it, a function that changes its settings and its keys
 * in written order, and the tests run over that table. Components are compared through their
 * written text, so a setting lost on reading or cloning shows up as a difference. Bone ids get
 * tests of their own, because reading one also moves the counter shared by all joints.
 */
#include <functional>

#include "IKFixture.h"
#include "ik/IKArm.h"
#include "ik/IKSnake.h"
#include "ik/IKTentacle.h"
#include "support/JsonTestSupport.h"

using namespace VorrelEngine;

namespace IKTests {
namespace {

std::string Written(Component& component) {
  return TestSupport::WriteJson([&](Json::Writer& writer) {
    // Serialize writes only keys and values, so the enclosing object has to be opened and closed
    // around it.
    writer.StartObject();
    component.Serialize(writer);
    writer.EndObject();
  });
}

// Feeds every key of a one-object text to the component, one call per key; each call's result.
std::vector<bool> ReadKeys(Component& component, const std::string& json) {
  // Declared before the reader so that it is destroyed after it, and the file's directory outlives
  // the reading.
  TestSupport::TempDir dir;
  JsonFileReader reader(dir.Write("component.json", json));
  std::vector<bool> results;
  // The first step enters the object; each one in the loop then moves to the next key. Deserialize
  // has to consume the value itself, otherwise the next call would get the value in place of a
  // key.
  reader.Step();
  while (reader.Step() && !reader.GetHandler().IsType("EndObject")) {
    results.push_back(component.Deserialize(reader.GetReader(), reader.GetStream(), reader.GetHandler()));
  }
  return results;
}

// One row per class. The function in fill casts to the class that make creates, so the two have to
// be changed together.
struct StoredClass {
  const char* typeName;
  std::function<std::shared_ptr<Component>()> make;
  // Sets every stored setting away from its default.
  std::function<void(Component&)> fill;
  // In the order in which Serialize writes them.
  std::vector<const char*> keys;
};

// The numbers have exact binary forms and differ within a class, so the text comparison neither
// depends on rounding nor misses two settings exchanged on reading. A new stored setting needs a
// value and a key here.
std::vector<StoredClass> StoredClasses() {
  return {
      {"IKJoint", [] { return std::make_shared<IKJoint>(); },
       [](Component& c) {
         auto& joint = static_cast<IKJoint&>(c);
         joint.angleLimit = 45.5f;
         joint.boneId = 12;
       },
       {"Angle Limit", "Bone ID"}},
      {"IKArm", [] { return std::make_shared<IKArm>(); },
       [](Component& c) {
         auto& arm = static_cast<IKArm&>(c);
         arm.handMoveSpeed = 2.5f;
         arm.jointTurnSpeed = 7.0f;
         arm.rotateClockwise = false;
       },
       {"Hand Move Speed", "Joint Turn Speed", "Rotate Clockwise"}},
      {"IKSnake", [] { return std::make_shared<IKSnake>(); },
       [](Component& c) {
         auto& snake = static_cast<IKSnake&>(c);
         snake.speedBend = 2.5f;
         snake.magnitudeBend = 4.0f;
         snake.speedTurn = 33.0f;
       },
       {"Speed Bend", "Magnitude Bend", "Speed Turn"}},
      {"IKTentacle", [] { return std::make_shared<IKTentacle>(); },
       [](Component& c) {
         auto& tentacle = static_cast<IKTentacle&>(c);
         tentacle.speedBend = 2.5f;
         tentacle.factorSpeedBendMin = 0.5f;
         tentacle.factorSpeedBendMax = 0.75f;
         tentacle.magnitudeBend = 12.0f;
         tentacle.factorMagnitudeBendMin = 0.125f;
         tentacle.factorMagnitudeBendMax = 3.0f;
         tentacle.usingSkeleton = true;
       },
       {"Speed Bend", "Factor Speed Bend Min", "Factor Speed Bend Max", "Magnitude Bend",
        "Factor Magnitude Bend Min", "Factor Magnitude Bend Max", "Using Skeleton"}},
  };
}

TEST(IKStorage, EachClassWritesItsKeysInOrderAfterTheObjectKeysAndReadsThemBack) {
  for (const StoredClass& stored : StoredClasses()) {
    SCOPED_TRACE(stored.typeName);
    auto original = stored.make();
    EXPECT_STREQ(original->GetTypeName(), stored.typeName);
    stored.fill(*original);
    const std::string text = Written(*original);
    // The search starts from the last of the common keys, so each key of the class has to come
    // after it and after the one before.
    std::size_t last = text.find("\"Enabled\"");
    ASSERT_NE(last, std::string::npos) << text;
    for (const char* key : stored.keys) {
      // The quotes are part of the search: without them "Speed Bend" would also be found inside
      // "Factor Speed Bend Min".
      const std::size_t at = text.find(std::string("\"") + key + "\"");
      ASSERT_NE(at, std::string::npos) << key << "\n" << text;
      EXPECT_GT(at, last) << key;
      last = at;
    }
    auto read = stored.make();
    for (const bool result : ReadKeys(*read, text)) EXPECT_TRUE(result);
    // The results alone would also pass if no key had been read; equal text shows that the changed
    // settings arrived.
    EXPECT_EQ(Written(*read), text);
  }
}

TEST(IKStorage, ClonesCopyTheSettingsOnly) {
  for (const StoredClass& stored : StoredClasses()) {
    if (std::string(stored.typeName) == "IKJoint") continue;  // its id is new: see the bone id tests
    SCOPED_TRACE(stored.typeName);
    auto original = stored.make();
    stored.fill(*original);
    // After the skip above, each class left in the table is handled as an IKChain.
    auto& chain = static_cast<IKChain&>(*original);
    chain.SetTarget({5, 6});
    auto copy = original->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetTypeName(), stored.typeName);
    EXPECT_EQ(copy->GetName(), original->GetName());
    EXPECT_EQ(Written(*copy), Written(*original));
    // The target belongs to the running chain, not to its settings, so the copy starts without it.
    EXPECT_EQ(static_cast<IKChain&>(*copy).GetTarget(), Vector2(0, 0));
  }
}

TEST(IKStorage, ReadingABoneIdMovesTheCounterToTheValueReadPlusOne) {
  // Both joints exist before anything is read, so no constructor moves the counter between a read
  // and its check.
  IKJoint first;
  IKJoint second;
  for (const bool result : ReadKeys(first, R"({"Bone ID": 9})")) EXPECT_TRUE(result);
  EXPECT_EQ(IKJoint::GetNextBoneId(), 10);
  for (const bool result : ReadKeys(second, R"({"Bone ID": 3})")) EXPECT_TRUE(result);
  EXPECT_EQ(first.boneId, 9);
  EXPECT_EQ(second.boneId, 3);
  // The counter is set to the value read plus one, not kept at the highest so far: 9 gives 10, and
  // a later 3 takes it back to 4.
  EXPECT_EQ(IKJoint::GetNextBoneId(), 4) << "below where it stood";
  EXPECT_EQ(IKJoint().boneId, 4);

  // The largest id wraps the counter instead of overflowing.
  IKJoint top;
  for (const bool result : ReadKeys(top, R"({"Bone ID": 2147483647})")) EXPECT_TRUE(result);
  // The counter stays at this value for the tests that follow in the same process, so they cannot
  // assume where ids start.
  EXPECT_EQ(IKJoint::GetNextBoneId(), INT32_MIN);
}

TEST(IKStorage, ReadsNothingWhenNotOnAKey) {
  TestSupport::JsonInput input(R"({"Angle Limit": 4})");
  // One step stands on the object's start and not on a key. Each class has to refuse it without
  // consuming anything, which is why one input serves them all.
  input.Step();
  for (const StoredClass& stored : StoredClasses()) {
    auto component = stored.make();
    EXPECT_FALSE(component->Deserialize(input.Reader(), input.Stream(), input.Handler())) << stored.typeName;
  }
}

}  // namespace
}  // namespace IKTests
