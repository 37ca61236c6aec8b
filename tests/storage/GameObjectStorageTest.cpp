/*
 * Writes game objects as JSON bodies, reads bodies back into objects, and compares the state, the
 * component list and the debug log. A body takes effect while it is read, so a failed read returns
 * false and leaves the object with what came before the fault. Unknown component types and unknown
 * prefab names are milder: they are logged and the read goes on. Reading a body does not set
 * parents; that happens when the fixture links the ids after a whole file, which is why the tree
 * test writes and reads its four objects together. Prefabs are looked up by name in the shared
 * asset manager, so the tests register theirs there first.
 */
#include <utility>

#include "StorageFixture.h"
#include "assets/AssetManager.h"
#include "graphics/Light.h"
#include "graphics/Mesh.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteRenderer.h"
#include "scene/Prefab.h"
#include "support/JsonTestSupport.h"

using namespace VorrelEngine;

namespace StorageTests {
namespace {

// The keys of one body written by BodyText, in order, with the "Name" of each component entry
// standing as "Components/<name>".
std::vector<std::string> BodyKeys(const std::string& text) {
  // BodyText wraps the body in an array, so that array is depth 1 and the object depth 2. The
  // components array is then depth 3 and a component entry depth 4, which tells an entry's own
  // name from the object's and from keys nested deeper.
  std::vector<std::string> keys;
  int depth = 0;
  bool entryName = false;
  for (const auto& [type, value] : TestSupport::PullTokens(text)) {
    if (type == "StartObject" || type == "StartArray") ++depth;
    if (type == "EndObject" || type == "EndArray") --depth;
    if (type == "Key" && depth == 2) keys.push_back(value);
    if (entryName && type == "String") keys.push_back("Components/" + value);
    // Set last, so the flag speaks of the token before the one being looked at: the name key
    // raises it and the string that follows is the component's name.
    entryName = type == "Key" && value == "Name" && depth == 4;
  }
  return keys;
}

// Adds prefabs that can be found by name. They go into the asset manager, which outlives a single
// test, so the fixture keeps a list of what it put there.
class GameObjectStorageTest : public StorageFixture {
protected:
  // A prefab the asset manager knows under `name`, removed again at the end.
  std::shared_ptr<Prefab> LoadedPrefab(const std::string& name) {
    auto prefab = std::make_shared<Prefab>();
    prefab->name = name;
    AssetManager::GetAssetManager()->GetPrefabs()[name] = prefab;
    loaded.push_back(name);
    return prefab;
  }
  void TearDown() override {
    // An entry left behind would let a later test find a prefab it never registered.
    for (const auto& name : loaded) AssetManager::GetAssetManager()->GetPrefabs().erase(name);
    StorageFixture::TearDown();
  }
  std::vector<std::string> loaded;
};

TEST_F(GameObjectStorageTest, TheBodyWritesItsKeysInOrderAndThePrefabOnlyWhenLinked) {
  const std::vector<std::string> objectKeys = {"Name",     "Enabled", "Inherit Enabled", "Shown Order",
                                               "Hide Flags", "Comment Section", "Tag", "Active",
                                               "Active Inherit", "Is Static", "Layer"};
  const std::vector<std::string> tail = {"Prefab ID", "Components", "Components/Transform", "Components/Light"};
  auto object = manager->Instantiate("Ship");
  object->AddComponent(std::string("Light"));

  // Without a prefab the "Prefab" key is left out, but "Prefab ID" is still written. The
  // components follow in the order they were added, with the transform from Instantiate first.
  auto unlinked = objectKeys;
  unlinked.insert(unlinked.end(), tail.begin(), tail.end());
  EXPECT_EQ(BodyKeys(BodyText(*object)), unlinked);

  object->SetPrefab(LoadedPrefab("Crate"));
  const std::string text = BodyText(*object);
  auto linked = objectKeys;
  linked.push_back("Prefab");
  linked.insert(linked.end(), tail.begin(), tail.end());
  EXPECT_EQ(BodyKeys(text), linked);
  EXPECT_NE(text.find("\"Prefab\": \"Crate\""), std::string::npos) << text;
}

TEST_F(GameObjectStorageTest, DontSerializeWithDontSaveInSceneWritesNothingAtAll) {
  // Writing stops only when bits 0x04 and 0x10 are both set. 0x15 and 0x3F contain both and write
  // nothing; 0x31 is 0x20 + 0x10 + 0x01, lacks 0x04 and is written.
  const std::vector<std::pair<int, bool>> cases = {{0x14, false}, {0x15, false}, {0x3F, false},
                                                   {0x04, true},  {0x10, true},  {0x31, true}, {0, true}};
  for (const auto& [flags, writes] : cases) {
    auto object = MakeObject("A");
    object->SetHideFlags(HideFlags(flags));
    const std::string text = BodyText(*object);
    EXPECT_EQ(text.find("\"Name\"") != std::string::npos, writes) << flags << ": " << text;
    // The brackets come from BodyText itself, so a bare pair means the object added nothing
    // between them.
    if (!writes) {
      EXPECT_EQ(text, "[]");
    }
  }
}

TEST_F(GameObjectStorageTest, ATransformEntryListedLastReadsIntoTheObjectsOwnTransform) {
  auto object = manager->Instantiate("Game Object");
  // Kept to prove that the entry fills this very transform and does not put a new one in its
  // place.
  const auto transform = object->GetTransform();
  EXPECT_TRUE(ReadBody(*object, R"({"Name": "Ship", "Components": [
      {"Name": "SpriteRenderer"},
      {"Name": "Transform", "Enabled": true, "Position": [{"x": 3.0, "y": 4.0}]}]})"));
  EXPECT_EQ(object->GetName(), "Ship");
  EXPECT_EQ(object->GetTransform(), transform);
  EXPECT_EQ(transform->GetGameObject(), object);
  // The object's own transform and the sprite renderer; a transform added from the entry would
  // make it three.
  EXPECT_EQ(object->GetComponentSize(), 2u);
  EXPECT_EQ(transform->GetPosition(), Vector2(3, 4));
  const auto sprite = object->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetGameObject(), object);
  // The entry has no "Enabled" key, so the component stays as it was built.
  EXPECT_TRUE(sprite->IsEnabled());
}

// This suite has no graphics context: a sprite the asset manager lacks becomes the invalid
// sprite, whose quad must wait for a context before it makes GL names.
TEST_F(GameObjectStorageTest, ASpriteRendererIsReadWithoutAGraphicsContext) {
  auto object = manager->Instantiate("Game Object");
  EXPECT_TRUE(ReadBody(*object, R"({"Name": "Ship", "Components": [
      {"Name": "SpriteRenderer", "Sprite": "Nowhere"}]})"));
  const auto sprite = object->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->sprite, nullptr);
  // GL never hands out 0 as a vertex array name, so 0 shows that none has been made yet.
  EXPECT_EQ(sprite->sprite->mesh->GetData().vertexArray, 0u);
}

TEST_F(GameObjectStorageTest, TagsAndLayersComeBackFromTheRegistryByValue) {
  struct Case {
    const char* json;
    const char* tag;
    std::uint64_t tagValue;
    const char* layer;
  };
  // The file holds numbers and the registry supplies the names. A tag number it doesn't know, such
  // as 11, gives the "Invalid" tag, whose value is 0 and not the 11 that was read, so only the
  // name tells it from "Untagged".
  const std::vector<Case> cases = {
      {R"({"Tag": 0, "Layer": 1})", "Untagged", 0, "Default"},
      {R"({"Tag": 3, "Layer": 8})", "Environment", 3, "Player"},
      {R"({"Tag": 11, "Layer": 0})", "Invalid", 0, "Nothing"},
  };
  for (const auto& c : cases) {
    auto object = MakeObject("A");
    // Starts from another tag so that a read that left the tag alone would show, even in the case
    // that reads 0.
    object->SetTag(Tag("Enemy"));
    EXPECT_TRUE(ReadBody(*object, c.json)) << c.json;
    EXPECT_EQ(object->GetTag().GetName(), c.tag) << c.json;
    EXPECT_EQ(object->GetTag().GetValue(), c.tagValue) << c.json;
    EXPECT_EQ(object->GetLayerMask().GetName(), c.layer) << c.json;
  }
}

TEST_F(GameObjectStorageTest, APrefabNameLinksToTheLoadedPrefabOrIsReported) {
  auto crate = LoadedPrefab("Crate");
  auto linked = MakeObject("A");
  EXPECT_TRUE(ReadBody(*linked, R"({"Prefab": "Crate", "Prefab ID": 2})"));
  EXPECT_EQ(linked->GetPrefab(), crate);
  // Reading the name links like SetPrefab does: the prefab records the object's id in this
  // process, not the "Prefab ID" of 2, which the object keeps for itself.
  EXPECT_EQ(crate->instanceIds, (std::set<std::uint64_t>{linked->GetObjectID()}));
  EXPECT_EQ(linked->GetPrefabID(), 2u);

  auto unknown = MakeObject("B");
  // A missing prefab does not fail the body; the object just stays unlinked and the log says so.
  EXPECT_TRUE(ReadBody(*unknown, R"({"Prefab": "Foo"})"));
  EXPECT_EQ(unknown->GetPrefab(), nullptr);
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Prefab Foo doesn't exist.");
}

TEST_F(GameObjectStorageTest, AKeyReadTwiceKeepsTheLaterValue) {
  auto object = MakeObject("A");
  // The second "Is Static" is a string where the first is a boolean; the read accepts it and the
  // flag is still true at the end.
  EXPECT_TRUE(ReadBody(*object, R"({"Comment Section": "first", "Prefab ID": 4, "Is Static": true,
                                    "Comment Section": "second", "Prefab ID": 9, "Is Static": "true"})"));
  EXPECT_EQ(object->GetComment(), "second");
  EXPECT_EQ(object->GetPrefabID(), 9u);
  EXPECT_TRUE(object->GetIsStatic());
}

TEST_F(GameObjectStorageTest, AComponentThatRefusesAKeyFailsTheBodyAndNamesTheKey) {
  auto object = manager->Instantiate("Game Object");
  // The middle entry is the bad one, so the light before it shows what is kept and the camera
  // after it shows that reading stopped.
  EXPECT_FALSE(ReadBody(*object, R"({"Name": "Ship", "Components": [
      {"Name": "Light"}, {"Name": "Transform", "Position": 5}, {"Name": "Camera"}]})"));
  // The message uses the name the object has at that moment. "Name" is read before "Components",
  // so it says Ship and not Game Object.
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Deserialization Error: Failure to load Transform into Ship, invalid variable 5");
  // What was read before the refusal stays.
  EXPECT_NE(object->GetComponent("Light"), nullptr);
  EXPECT_EQ(object->GetComponent("Camera"), nullptr);
}

TEST_F(GameObjectStorageTest, AnEntryOfAnUnknownTypeIsReportedAndPassedOverWhole) {
  auto object = manager->Instantiate("Game Object");
  // The unknown entry hides a nested object named "Light" and some brackets. Skipping has to end
  // at the entry's own closing brace; ending sooner would take inner keys for entries or lose the
  // rest of the body. The empty entry is passed over without a message.
  EXPECT_TRUE(ReadBody(*object, R"({"Components": [
      {"Name": "Foo", "Position": [{"x": 1.0, "y": 2.0}], "Nested": {"Name": "Light", "List": [{}, [1]]}},
      {},
      {"Name": "Light", "Enabled": false}],
    "Comment Section": "after"})"));
  EXPECT_EQ(Debug::GetSystemHistory(),
            (std::vector<std::string>{"[SYSTEM_DEBUG] Deserialization Error: Component Foo is skipped."}));
  // The transform and one light. That the light is disabled shows it came from the last entry and
  // not from the one nested in Foo.
  EXPECT_EQ(object->GetComponentSize(), 2u);
  ASSERT_NE(object->GetComponent("Light"), nullptr);
  EXPECT_FALSE(object->GetComponent("Light")->IsEnabled());
  EXPECT_EQ(object->GetComment(), "after");
}

// Each body stops the read where the fault is; what came before it stays in the object.
TEST_F(GameObjectStorageTest, MalformedBodiesFailAndKeepWhatWasRead) {
  struct Case {
    const char* json;
    const char* name;
  };
  // In order: components that are no array, an entry that is no object, an entry that does not
  // begin with its name, a tag that is no number, a missing comma, and an array that is never
  // closed.
  const std::vector<Case> cases = {
      {R"({"Name": "B", "Components": 5})", "B"},
      {R"({"Name": "B", "Components": [5]})", "B"},
      {R"({"Name": "B", "Components": [{"Enabled": true}]})", "B"},
      {R"({"Name": "B", "Tag": "abc"})", "B"},
      {R"({"Name": "B", "Comment Section": "x" "Tag": 1})", "B"},
      {R"({"Name": "B", "Components": [{"Name": "Light"})", "B"},
  };
  for (const auto& c : cases) {
    // Created as "A", so finding "B" afterwards proves the name was read before the fault and was
    // not rolled back.
    auto object = manager->Instantiate("A");
    EXPECT_FALSE(ReadBody(*object, c.json)) << c.json;
    EXPECT_EQ(object->GetName(), c.name) << c.json;
    EXPECT_NE(object->GetTransform(), nullptr) << c.json;
  }
}

TEST_F(GameObjectStorageTest, AnObjectWithoutATransformGetsOneFromItsTransformEntry) {
  // The false leaves out the transform that the other objects here start with, so the entry has to
  // add one and attach it.
  auto object = MakeObject("A", false);
  EXPECT_TRUE(ReadBody(*object, R"({"Components": [{"Name": "Transform", "Rotation": 45.0}]})"));
  ASSERT_NE(object->GetTransform(), nullptr);
  EXPECT_EQ(object->GetTransform()->GetGameObject(), object);
  EXPECT_FLOAT_EQ(object->GetTransform()->GetRotation(), 45.0f);
}

// A root with two children and a grandchild, written as a scene lists them and read back: new
// objects with new ids, and the same tree, names, comments, tags, layers and placement.
TEST_F(GameObjectStorageTest, ATreeReadsBackAsTheSameTreeWithNewIds) {
  // The parents are set before the placements, so the root's move and turn reach Inner, and the
  // local position given to Inner counts from First.
  auto root = manager->Instantiate("Root");
  auto first = manager->Instantiate("First");
  auto second = manager->Instantiate("Second");
  auto inner = manager->Instantiate("Inner");
  Parent(*first, *root);
  Parent(*second, *root);
  Parent(*inner, *first);
  root->SetComment("the level's root");
  second->SetTag(Tag("Enemy"));
  // Layer 16 comes back under the name "Enemy", the same word as the tag given to Second; tags and
  // layers are separate registries.
  inner->SetLayer(16);
  inner->AddComponent(std::string("Light"));
  root->GetTransform()->SetPosition({10, 0});
  root->GetTransform()->SetRotation(90);
  inner->GetTransform()->SetLocalPosition({1, 0});
  // Makes the active state differ within the tree, so the comparison of own and inherited state
  // below has something to catch.
  first->SetActive(false, false);

  // Children may come before their parents; siblings are linked in the order they are read.
  const auto path = WriteBodies({inner, first, second, root});
  std::vector<bool> results;
  const auto read = ReadBodies(path, &results);
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(results, std::vector<bool>(4, true));
  // Results come in the order written, children first, so index 3 is the root although nothing is
  // parented to it until the file ends.
  const auto& rInner = read[0];
  const auto& rFirst = read[1];
  const auto& rSecond = read[2];
  const auto& rRoot = read[3];

  for (const auto& [copy, original] : std::vector<std::pair<std::shared_ptr<GameObject>, std::shared_ptr<GameObject>>>{
           {rInner, inner}, {rFirst, first}, {rSecond, second}, {rRoot, root}}) {
    EXPECT_EQ(copy->GetName(), original->GetName());
    EXPECT_NE(copy->GetObjectID(), original->GetObjectID());
    EXPECT_EQ(copy->GetShownOrder(), original->GetShownOrder());
    EXPECT_EQ(copy->GetComponentSize(), original->GetComponentSize());
    EXPECT_EQ(copy->GetActiveSelf(), original->GetActiveSelf());
    EXPECT_EQ(copy->GetActiveInHierarchy(), original->GetActiveInHierarchy()) << copy->GetName();
  }
  EXPECT_EQ(rRoot->GetTransform()->GetParent(), nullptr);
  // First was read before Second, and that order decides their places under the root.
  EXPECT_EQ(rRoot->GetTransform()->GetChildren(),
            (std::vector<std::shared_ptr<Transform>>{rFirst->GetTransform(), rSecond->GetTransform()}));
  EXPECT_EQ(rFirst->GetTransform()->GetChildren(), (std::vector<std::shared_ptr<Transform>>{rInner->GetTransform()}));
  EXPECT_EQ(rRoot->GetComment(), "the level's root");
  EXPECT_EQ(rSecond->GetTag().GetName(), "Enemy");
  EXPECT_EQ(rInner->GetLayerMask().GetName(), "Enemy");
  EXPECT_NE(rInner->GetComponent("Light"), nullptr);
  const auto transform = rInner->GetTransform();
  // The root stands at (10, 0) turned by 90 degrees, which turns Inner's local (1, 0) into (0, 1),
  // so its world position is (10, 1).
  EXPECT_NEAR(transform->GetPosition().x, 10, 1e-4);
  EXPECT_NEAR(transform->GetPosition().y, 1, 1e-4);
  EXPECT_NEAR(transform->GetLocalPosition().x, 1, 1e-4);
  EXPECT_NEAR(transform->GetRotation(), 90, 1e-4);
  EXPECT_NEAR(rInner->GetTransform()->GetTransformationMatrix().m2, 10, 1e-4);
}

}  // namespace
}  // namespace StorageTests
