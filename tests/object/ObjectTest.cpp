/*
 * Builds game objects and probes through the fixture and checks what their shared Object base
 * does: identity and ordering, its JSON form, and the side effects of reading a value back. The
 * reading tests feed JSON text key by key through ReadKeys or a JsonFileReader and then look at
 * the object, the handler's token, the debug history or the trace that probes record.
 */
#include "ObjectFixture.h"

using namespace VorrelEngine;

namespace ObjectTests {
namespace {

class ObjectTest : public ObjectFixture {};

TEST_F(ObjectTest, IdsComeFromOneCounterAndShownOrderStartsAtTheId) {
  GameObject first("First");
  Probe component("c", nullptr);
  // Object IDs are expected to be consecutive, so nothing that takes an ID may be built between
  // these three lines.
  GameObject copy(first);
  EXPECT_EQ(component.GetObjectID(), first.GetObjectID() + 1);
  EXPECT_EQ(copy.GetObjectID(), first.GetObjectID() + 2);
  for (const Object* object : {static_cast<const Object*>(&first), static_cast<const Object*>(&component),
                               static_cast<const Object*>(&copy)}) {
    EXPECT_EQ(object->GetShownOrder(), object->GetObjectID());
  }
  // Equality follows identity: a copy is a different object even though its contents came from
  // first.
  EXPECT_FALSE(copy == first);
  EXPECT_TRUE(first == first);
  EXPECT_TRUE(first.Compare(first));
}

TEST_F(ObjectTest, WritesTheFiveObjectKeys) {
  TestSupport::TempDir dir;
  GameObject player("Player");
  {
    // The inner scope destroys the writer before Tokens opens the same path.
    JsonFileWriter file(dir.Path() / "player.json");
    file.GetWriter().StartObject();
    // The qualified call bypasses GameObject's own override, so the five base keys are all that
    // lands in the file.
    player.Object::Serialize(file.GetWriter());
    file.GetWriter().EndObject();
  }
  const std::string order = std::to_string(player.GetObjectID());
  // The closing 5 is the member count of the object. The integer token depends on the ID's size:
  // one above 0xFFFFFFFF comes back as Uint64, a smaller one as Uint.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"StartObject", ""},  {"Key", "Name"},        {"String", "Player"},          {"Key", "Enabled"},
      {"Bool", "true"},     {"Key", "Inherit Enabled"}, {"Bool", "true"},          {"Key", "Shown Order"},
      {player.GetObjectID() > 0xFFFFFFFFull ? "Uint64" : "Uint", order},            {"Key", "Hide Flags"},
      {"Uint", "0"},        {"EndObject", "5"}};
  EXPECT_EQ(Tokens(dir.Path() / "player.json"), expected);
}

TEST_F(ObjectTest, ReadsTheObjectKeysBackOneAtATime) {
  GameObject object("Before");
  const auto results = ReadKeys(object, R"({"Name": "After", "Inherit Enabled": false, "Shown Order": 42,
                                           "Hide Flags": 33, "Enabled": false})");
  EXPECT_EQ(results, std::vector<bool>(5, true));
  EXPECT_EQ(object.GetName(), "After");
  EXPECT_FALSE(object.GetInheritEnabled());
  EXPECT_EQ(object.GetShownOrder(), 42u);
  EXPECT_EQ(object.GetHideFlags(), 33);
  EXPECT_FALSE(object.IsEnabled());
}

TEST_F(ObjectTest, OnlyTheExactTextTrueReadsAsTrue) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"true", true}, {"false", false}, {"\"true\"", true}, {"\"True\"", false}, {"1", false}};
  for (const auto& [value, expected] : cases) {
    GameObject object("A");
    // Starting from the opposite value makes a read that changes nothing fail.
    object.SetInheritEnabled(!expected);
    ReadKeys(object, "{\"Inherit Enabled\": " + value + "}");
    EXPECT_EQ(object.GetInheritEnabled(), expected) << value;
  }
}

TEST_F(ObjectTest, AnUnknownKeyIsLoggedAndItsFirstTokenPassedOver) {
  GameObject object("A");
  const auto results = ReadKeys(object, R"({"Colour": 7, "Name": "B"})");
  // The unknown key still reports true, and its 7 is consumed, so the second call starts on
  // "Name".
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  EXPECT_EQ(Debug::GetSystemHistory(),
            (std::vector<std::string>{"[SYSTEM_DEBUG] Deserialization Error: Colour is skipped."}));
  EXPECT_EQ(object.GetName(), "B");
}

TEST_F(ObjectTest, ATokenThatIsNoKeyIsRefusedUntouched) {
  TestSupport::TempDir dir;
  JsonFileReader reader(dir.Write("value.json", R"({"a": 1})"));
  // One step puts the reader on StartObject, which is not a key.
  reader.Step();
  GameObject object("A");
  EXPECT_FALSE(object.Object::Deserialize(reader.GetReader(), reader.GetStream(), reader.GetHandler()));
  EXPECT_TRUE(reader.GetHandler().IsType("StartObject"));
}

TEST_F(ObjectTest, ReadingDisabledGoesThroughTheComponentsSwitch) {
  playing = true;
  auto object = MakeObject("A");
  auto probe = AddProbe(*object, "p", trace);
  // Drops what attaching recorded, so the trace holds just what the read causes.
  trace.clear();
  ReadKeys(*probe, R"({"Enabled": false})");
  EXPECT_EQ(trace, (Trace{"p:OnDisable"}));
}

TEST_F(ObjectTest, ReadingHideFlagsIntoAGameObjectReachesItsDescendants) {
  auto parent = MakeObject("Parent");
  auto child = MakeObject("Child");
  // The child comes first, then its new parent.
  Parent(*child, *parent);
  ReadKeys(*parent, R"({"Hide Flags": 32})");
  EXPECT_EQ(parent->GetHideFlags(), 32);
  EXPECT_EQ(child->GetHideFlags(), 32);
}

}  // namespace
}  // namespace ObjectTests
