/*
 * Tests how a transform stores itself and how the parent links are rebuilt from saved ids. Reading
 * works key by key: values go directly into the fields, while "Transform ID" and "Parent ID" are
 * only noted in tables shared by all transforms. Transform::LinkParentsById then matches the two
 * tables, sets the parents and empties both. No parent can therefore be expected before that call,
 * and ids left over from one test would disturb the next, which is why the fixture links once
 * before and once after each test.
 */
#include "StorageFixture.h"
#include "support/JsonTestSupport.h"

using namespace VorrelEngine;

namespace StorageTests {
namespace {

constexpr float Tolerance = 1e-4f;

class TransformStorageTest : public StorageFixture {
protected:
  // Feeds every key of a one-object text to the transform, one Deserialize call per key.
  static std::vector<bool> ReadKeys(Transform& transform, const std::string& json) {
    TestSupport::JsonInput input(json);
    std::vector<bool> results;
    // Steps onto the opening brace. After that each Step lands on a key, provided that Deserialize
    // has taken the whole of the value before it.
    input.Step();
    while (input.Step() && !input.Handler().IsType("EndObject")) {
      results.push_back(transform.Deserialize(input.Reader(), input.Stream(), input.Handler()));
    }
    return results;
  }

  // Drops the results and does not link, so a transform with a "Parent ID" has no parent until the
  // test calls LinkParentsById.
  static std::shared_ptr<Transform> Read(const std::string& json) {
    auto transform = std::make_shared<Transform>();
    ReadKeys(*transform, json);
    return transform;
  }

  // The keys a transform writes, in order, with the value of the two id keys.
  static std::vector<std::string> WrittenKeys(Transform& transform) {
    // Serialize writes bare keys and values, so the enclosing object has to be opened and closed
    // here.
    const std::string text = TestSupport::WriteJson([&](Json::Writer& writer) {
      writer.StartObject();
      transform.Serialize(writer);
      writer.EndObject();
    });
    std::vector<std::string> keys;
    bool idValue = false;
    int depth = 0;
    for (const auto& [type, value] : TestSupport::PullTokens(text)) {
      if (type == "StartObject" || type == "StartArray") ++depth;
      if (type == "EndObject" || type == "EndArray") --depth;
      // Must run before the flag is set anew: it speaks of the previous token, so this token is
      // the id's value and is joined to its key, as in "Parent ID=12".
      if (idValue) keys.back() += "=" + value;
      idValue = type == "Key" && (value == "Transform ID" || value == "Parent ID");
      // Depth 1 leaves out the x and y keys inside the position and scale values.
      if (type == "Key" && depth == 1) keys.push_back(value);
    }
    return keys;
  }
};

TEST_F(TransformStorageTest, OnlyParentsWriteTheirIdAndOnlyChildrenTheirParentsId) {
  auto root = MakeObject("Root");
  auto middle = MakeObject("Middle");
  auto leaf = MakeObject("Leaf");
  auto alone = MakeObject("Alone");
  Parent(*middle, *root);
  Parent(*leaf, *middle);
  const std::vector<std::string> values = {"Name",         "Enabled",     "Inherit Enabled", "Shown Order",
                                           "Hide Flags",   "Position",    "Local Position",  "Scale",
                                           "Local Scale",  "Rotation",    "Local Rotation"};
  // The id written is the transform's own object id, not that of the game object holding it.
  const auto id = [](const std::shared_ptr<GameObject>& object) {
    return std::to_string(object->GetTransform()->GetObjectID());
  };
  const auto with = [&](std::vector<std::string> extra) {
    auto keys = values;
    keys.insert(keys.end(), extra.begin(), extra.end());
    return keys;
  };
  // An id is written only where a link needs it: Alone has no relations and writes neither key,
  // Middle has both a parent and a child and writes both.
  EXPECT_EQ(WrittenKeys(*alone->GetTransform()), values);
  EXPECT_EQ(WrittenKeys(*root->GetTransform()), with({"Transform ID=" + id(root)}));
  EXPECT_EQ(WrittenKeys(*middle->GetTransform()), with({"Transform ID=" + id(middle), "Parent ID=" + id(root)}));
  EXPECT_EQ(WrittenKeys(*leaf->GetTransform()), with({"Parent ID=" + id(middle)}));
}

TEST_F(TransformStorageTest, ValuesGoStraightIntoTheFieldsUntilTheNextUpdate) {
  auto transform = std::make_shared<Transform>();
  // Eight keys, eight successes: the unknown "Colour" is reported and skipped without counting as
  // a failure. World and local values differ on purpose, so that a setter bringing them into line
  // would be noticed.
  EXPECT_EQ(ReadKeys(*transform, R"({"Position": [{"x": 1.5, "y": 2.0}], "Local Position": [{"x": 5.0, "y": 5.0}],
      "Scale": [{"x": 2.0, "y": 3.0}], "Local Scale": [{"x": 4.0, "y": 4.0}], "Rotation": 30.25,
      "Local Rotation": 10, "Colour": 1, "Name": "Transform"})"),
            std::vector<bool>(8, true));
  EXPECT_EQ(transform->GetPosition(), Vector2(1.5f, 2));
  EXPECT_EQ(transform->GetLocalPosition(), Vector2(5, 5));
  EXPECT_EQ(transform->GetScale(), Vector2(2, 3));
  EXPECT_EQ(transform->GetLocalScale(), Vector2(4, 4));
  EXPECT_FLOAT_EQ(transform->GetRotation(), 30.25f);
  EXPECT_FLOAT_EQ(transform->GetLocalRotation(), 10.0f);
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Deserialization Error: Colour is skipped.");
  // No setter ran: the first reconciliation applies the world values over the local ones.
  transform->Update();
  // There is no parent, so local must equal world: the local position goes from (5, 5) to (1.5, 2)
  // and the local scale from (4, 4) to (2, 3).
  EXPECT_EQ(transform->GetLocalPosition(), Vector2(1.5f, 2));
  EXPECT_EQ(transform->GetLocalScale(), Vector2(2, 3));
}

TEST_F(TransformStorageTest, MalformedValuesRefuseTheirKey) {
  // A number where a vector belongs, a vector list with two elements, a word for an angle and a
  // word for an id.
  for (const char* json : {R"({"Position": 5})", R"({"Scale": [{"x": 1.0}, {"x": 2.0}]})",
                           R"({"Rotation": "quarter"})", R"({"Parent ID": "abc"})"}) {
    auto transform = std::make_shared<Transform>();
    // Only the first result counts, since a refused value may leave the reader in the middle of
    // it.
    EXPECT_EQ(ReadKeys(*transform, json).front(), false) << json;
  }
}

// Reading order decides: every child goes under the last transform that read its parent's id.
TEST_F(TransformStorageTest, ChildrenLinkUnderTheLastTransformThatReadTheirParentsId) {
  // Both of these claim id 12. The second claim replaces the first, so all three children go to
  // the later one, in the order they were read. The parent id 99 matches nothing, and the orphan
  // stays a root.
  auto earlier = Read(R"({"Transform ID": 12})");
  auto later = Read(R"({"Transform ID": 12})");
  auto other = Read(R"({"Transform ID": 13})");
  auto a = Read(R"({"Parent ID": 12})");
  auto b = Read(R"({"Parent ID": 12})");
  auto c = Read(R"({"Parent ID": 12})");
  auto orphan = Read(R"({"Parent ID": 99})");
  Transform::LinkParentsById();
  EXPECT_EQ(later->GetChildren(), (std::vector<std::shared_ptr<Transform>>{a, b, c}));
  EXPECT_TRUE(earlier->GetChildren().empty());
  EXPECT_TRUE(other->GetChildren().empty());
  EXPECT_EQ(orphan->GetParent(), nullptr);
  for (const auto& child : {a, b, c}) child->Unparent();
}

// A transform read twice keeps the first value it read.
TEST_F(TransformStorageTest, TheFirstIdReadForATransformIsTheOneMatched) {
  auto one = Read(R"({"Transform ID": 1})");
  auto two = Read(R"({"Transform ID": 2})");
  // The id 1 wins over the 2 that follows. This is the reverse of a game object's plain fields,
  // where the later of two equal keys is kept.
  auto child = Read(R"({"Parent ID": 1, "Parent ID": 2})");
  Transform::LinkParentsById();
  EXPECT_EQ(child->GetParent(), one);
  EXPECT_TRUE(two->GetChildren().empty());
  child->Unparent();
}

// The link empties the tables: ids read before it never meet ids read after it.
TEST_F(TransformStorageTest, ALinkForgetsEverythingReadBeforeIt) {
  // The parent stays alive through both links, so the child finds none because the tables were
  // emptied, not because the transform is gone.
  auto parent = Read(R"({"Transform ID": 5})");
  Transform::LinkParentsById();
  auto child = Read(R"({"Parent ID": 5})");
  Transform::LinkParentsById();
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_TRUE(parent->GetChildren().empty());
}

// The file's world and local values both survive the link, even when they disagree.
TEST_F(TransformStorageTest, ALinkedChildKeepsTheWorldAndLocalValuesRead) {
  auto parent = Read(R"({"Position": [{"x": 10.0, "y": 0.0}], "Local Position": [{"x": 10.0, "y": 0.0}],
                         "Transform ID": 1})");
  // These values can't both be true: local (7, 7) under a parent at (10, 0) would be (17, 7) in
  // the world, not (3, 4). If linking worked out either set from the other, one of the checks
  // below would fail.
  auto child = Read(R"({"Position": [{"x": 3.0, "y": 4.0}], "Local Position": [{"x": 7.0, "y": 7.0}],
                        "Scale": [{"x": 2.0, "y": 2.0}], "Local Scale": [{"x": 0.5, "y": 0.5}],
                        "Rotation": 45.0, "Local Rotation": 5.0, "Parent ID": 1})");
  Transform::LinkParentsById();
  // The placement in the matrix is built from the parent and the local values, so its x is 10 + 7
  // = 17 while GetPosition still gives the 3 that was read.
  ASSERT_EQ(child->GetParent(), parent);
  EXPECT_EQ(child->GetPosition(), Vector2(3, 4));
  EXPECT_EQ(child->GetLocalPosition(), Vector2(7, 7));
  EXPECT_EQ(child->GetScale(), Vector2(2, 2));
  EXPECT_EQ(child->GetLocalScale(), Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(child->GetRotation(), 45.0f);
  EXPECT_FLOAT_EQ(child->GetLocalRotation(), 5.0f);
  // The drawn placement follows the local values read.
  EXPECT_NEAR(child->GetTransformationMatrix().m2, 17, Tolerance);
  child->Unparent();
}

}  // namespace
}  // namespace StorageTests
