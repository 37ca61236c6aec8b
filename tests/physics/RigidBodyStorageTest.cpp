/*
 * Checks how a RigidBody is written to JSON, read from scene and prefab files, and cloned. The
 * plain tests serialize or clone a body in memory, while RigidBodyFiles writes asset files into a
 * temporary folder and lets the asset manager load them from there. Together they pin down which
 * fields are stored, which are left at their defaults by a load, and which a clone copies, derives
 * or resets.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "assets/AssetManager.h"
#include "object/PlayState.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "support/JsonTestSupport.h"
#include "support/TestSupport.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace PhysicsTests {
namespace {

using Lines = std::vector<std::string>;

// Assets read from a working folder of the test's own.
class RigidBodyFiles : public PhysicsFixture {
protected:
  // The base set-up comes first, then the working folder changes, so the relative "Resources/..."
  // paths resolve inside `dir` once a test calls Initialise.
  void SetUp() override {
    PhysicsFixture::SetUp();
    here.emplace(dir.Path());
  }
  // Undoes SetUp in reverse: the assets are released while the temporary folder is still current,
  // then the former folder is restored, then the base clears objects and physics.
  void TearDown() override {
    assets->Uninitialise();
    here.reset();
    PhysicsFixture::TearDown();
  }

  // Declared before `here`, so it is destroyed after it and the folder still exists while it is
  // the working folder.
  TestSupport::TempDir dir;
  std::optional<TestSupport::ScopedWorkingDir> here;
  std::shared_ptr<AssetManager> assets = AssetManager::GetAssetManager();
};

TEST_F(PhysicsFixture, WritesTheObjectKeysThenItsNineKeysAndNeverMinVelocity) {
  RigidBody body;
  // Given a value other than its default, so its absence from the key list cannot be put down to
  // skipping defaults.
  body.MinVelocity = 2.0f;
  body.bodyType = KINEMATIC;
  const std::string text = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    body.Serialize(writer);
    writer.EndObject();
  });
  Lines keys;
  std::string bodyType;
  bool nextIsBodyType = false;
  // Walks the token stream with one token of memory: the flag set on the key "Body Type" makes the
  // next pass record its value. The check comes before the flag is updated, so the tokens ("Key",
  // "Body Type") and ("Uint", "2") yield "Uint 2".
  for (const auto& [event, value] : TestSupport::PullTokens(text)) {
    if (nextIsBodyType) bodyType = event + " " + value;
    nextIsBodyType = event == "Key" && value == "Body Type";
    // The x and y keys belong to the vectors nested under Velocity and Force, so they are dropped
    // to leave the body's own keys in written order.
    if (event == "Key" && value != "x" && value != "y") keys.push_back(value);
  }
  EXPECT_EQ(keys, (Lines{"Name", "Enabled", "Inherit Enabled", "Shown Order", "Hide Flags", "Velocity", "Force",
                         "Torque", "Mass", "Damping", "Gravity", "Max Velocity", "Body Type", "Restitution"}));
  EXPECT_EQ(bodyType, "Uint 2") << "an integer, which the reader reports as unsigned";
}

// Reading does not clamp or reject an unknown number. The 7 survives a load and a save unchanged,
// so code that switches on the type must cope with values outside the enum.
TEST_F(PhysicsFixture, ABodyTypeOutsideTheThreeIsReadAndWrittenBackAsStored) {
  TestSupport::JsonInput input(R"({"Body Type": 7})");
  ASSERT_TRUE(input.StepToKey("Body Type"));
  RigidBody body;
  ASSERT_TRUE(body.Deserialize(input.Reader(), input.Stream(), input.Handler()));
  EXPECT_EQ(static_cast<int>(body.bodyType), 7);
  EXPECT_EQ(BodyTypeName(body.bodyType), nullptr) << "no display name to show";
  const std::string text = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    body.Serialize(writer);
    writer.EndObject();
  });
  EXPECT_NE(text.find("\"Body Type\": 7"), std::string::npos) << text;
}

TEST_F(RigidBodyFiles, ASceneFileSetsTheStoredKeysAndLeavesTheInverseMassToCloning) {
  // Crate carries keys that are read though not written (Min Velocity) and one that is not read at
  // all (Angular Velocity). Bare gives its mass as the integer 4 and its gravity as the number 1,
  // neither of which is taken: the mass stays at 1 and gravity stays off.
  dir.Write("Resources/Scene/Level.json", R"({"Type": "Scene", "Name": "Level.json", "Path": "Resources/Scene/",
    "Build Index": 1, "Game Objects": [
      {"Name": "Crate", "Components": [{"Name": "Transform"}, {"Name": "RigidBody", "Mass": 4.0, "Body Type": 2,
        "Min Velocity": 0.5, "Damping": 0.25, "Gravity": true, "Velocity": [{"x": 1.0, "y": 2.0}],
        "Angular Velocity": 3.0}]},
      {"Name": "Bare", "Components": [{"Name": "Transform"}, {"Name": "RigidBody", "Mass": 4, "Gravity": 1}]}]})");
  assets->Initialise();
  ASSERT_EQ(assets->GetScenes().count("Level.json"), 1u);
  ASSERT_TRUE(assets->GetScenes()["Level.json"]->Load());

  auto crateObject = objects->GetGameObjectByName("Crate");
  ASSERT_NE(crateObject, nullptr);
  auto crate = crateObject->GetComponent<RigidBody>();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->mass, 4.0f);
  EXPECT_EQ(crate->inverseMass, 1.0f) << "loading writes the mass only";
  EXPECT_EQ(crate->bodyType, KINEMATIC);
  EXPECT_STREQ(BodyTypeName(crate->bodyType), "KINEMATIC");
  EXPECT_EQ(crate->MinVelocity, 0.5f);
  EXPECT_EQ(crate->damping, 0.25f);
  EXPECT_TRUE(crate->gravity);
  EXPECT_EQ(crate->velocity, Vector2(1.0f, 2.0f));
  EXPECT_EQ(crate->angularVelocity, 0.0f) << "not a stored key";
  // Clone derives the inverse from the mass, 1 / 4 = 0.25, where the loaded body still holds the
  // default of 1.
  EXPECT_EQ(std::static_pointer_cast<RigidBody>(crate->Clone())->inverseMass, 0.25f);

  auto bare = objects->GetGameObjectByName("Bare");
  ASSERT_NE(bare, nullptr) << "a number without a decimal point does not fail the object";
  EXPECT_EQ(bare->GetComponent<RigidBody>()->mass, 1.0f);
  EXPECT_FALSE(bare->GetComponent<RigidBody>()->gravity);
}

TEST_F(RigidBodyFiles, APrefabTemplatesBodyIsRefusedAtLoadAndOnlyItsInstancesMove) {
  // Hide flags 49 is 0x31, the full set of bits that makes physics refuse a body as belonging to a
  // prefab template.
  dir.Write("Resources/Prefabs/Rock.json", R"({"Type": "Prefab", "Name": "Rock.json", "Game Object Flag": 0,
    "Game Object Active": 1, "Game Object": [{"Name": "Rock", "Hide Flags": 49, "Components": [{"Name": "Transform"},
      {"Name": "RigidBody", "Gravity": true}]}]})");
  assets->Initialise();
  ASSERT_EQ(assets->GetPrefabs().count("Rock.json"), 1u);
  const Lines errors = ErrorLines();
  EXPECT_NE(std::find(errors.begin(), errors.end(), "[SYSTEM_ERROR] Physics Error: Tried to add Prefab's rigidbody"),
            errors.end());

  auto prefab = assets->GetPrefabs()["Rock.json"];
  // Set only after loading; physics steps bodies while this flag is on.
  playing = true;
  auto instance = prefab->CreateGameObject();
  ASSERT_NE(instance, nullptr);
  Frame(0.02);
  Frame(0.02);  // gravity gives velocity in the first step and moves the body in the second
  EXPECT_LT(instance->GetTransform()->GetPosition().y, 0.0f);
  EXPECT_EQ(prefab->gameObject->GetTransform()->GetPosition(), Vector2(0.0f, 0.0f));
  // The single entry is the instance's body, which shows that the refused template body did not
  // slip in later.
  ASSERT_EQ(physics->GetBodies().size(), 1u);
  EXPECT_EQ(physics->GetBodies()[0]->GetGameObject(), instance);
}

// The float fields get values that differ from one another, so a clone that mixed up two of them
// would fail. Enabled is switched off and the hide flags are set for the same reason: a default
// could pass without being copied.
TEST_F(PhysicsFixture, ACopyTakesTheSettingsDerivesTheInversesAndStartsItsMotionAfresh) {
  auto source = Body("Source");
  source->SetEnabled(false);
  source->SetHideFlags(DontDeleteOnLoad);
  source->position = Vector2(1.0f, 1.0f);
  source->velocity = Vector2(2.0f, 2.0f);
  source->force = Vector2(3.0f, 3.0f);
  source->impulse = Vector2(4.0f, 4.0f);
  source->MinVelocity = 5.0f;
  source->angularVelocity = 6.0f;
  source->torque = 7.0f;
  source->mass = 8.0f;
  // A zero has no reciprocal, so the clone has to treat it as a case of its own and store an
  // inverse of 0.
  source->inertia = 0.0f;
  source->damping = 0.9f;
  source->staticFriction = 0.2f;
  source->dynamicFriction = 0.3f;
  source->restitution = 0.4f;
  source->gravity = true;
  source->MaxVelocity = 9.0f;
  source->bodyType = KINEMATIC;

  auto copy = std::static_pointer_cast<RigidBody>(source->Clone());
  EXPECT_EQ(copy->GetName(), "RigidBody");
  EXPECT_NE(copy->GetObjectID(), source->GetObjectID());
  EXPECT_EQ(copy->GetGameObject(), nullptr);
  EXPECT_FALSE(copy->IsEnabled());
  EXPECT_EQ(copy->GetHideFlags(), DontDeleteOnLoad);
  EXPECT_EQ(copy->angularVelocity, 6.0f);
  EXPECT_EQ(copy->torque, 7.0f);
  EXPECT_EQ(copy->mass, 8.0f);
  // 1 / 8 is exact in binary floating point, so plain equality is enough.
  EXPECT_EQ(copy->inverseMass, 0.125f);
  EXPECT_EQ(copy->inertia, 0.0f);
  EXPECT_EQ(copy->inverseInertia, 0.0f) << "0 for a zero inertia";
  EXPECT_EQ(copy->damping, 0.9f);
  EXPECT_EQ(copy->staticFriction, 0.2f);
  EXPECT_EQ(copy->dynamicFriction, 0.3f);
  EXPECT_EQ(copy->restitution, 0.4f);
  EXPECT_TRUE(copy->gravity);
  EXPECT_EQ(copy->MaxVelocity, 9.0f);
  EXPECT_EQ(copy->bodyType, KINEMATIC);
  // Only the linear motion starts afresh. Angular velocity and torque were carried over above, so
  // a clone of a spinning body keeps its spin.
  for (const Vector2& fresh : {copy->position, copy->velocity, copy->force, copy->impulse})
    EXPECT_EQ(fresh, Vector2(0.0f, 0.0f));
  EXPECT_EQ(copy->MinVelocity, 0.0f);
}

TEST(BodyTypeNames, NameTheThreeTypesAndNothingElse) {
  EXPECT_STREQ(BodyTypeName(STATIC), "STATIC");
  EXPECT_STREQ(BodyTypeName(DYNAMIC), "DYNAMIC");
  EXPECT_STREQ(BodyTypeName(KINEMATIC), "KINEMATIC");
  // 3 is one past KINEMATIC, and -1 covers the negative side; callers must be ready for a null
  // name.
  EXPECT_EQ(BodyTypeName(3), nullptr);
  EXPECT_EQ(BodyTypeName(-1), nullptr);
}

}  // namespace
}  // namespace PhysicsTests
