/*
 * Checks how waypoints get their ids, how links are stored and restored, and how they are undone.
 * Stored links are ids, so reading one waypoint can't link it at once: the ids wait in a pending
 * table, keyed by the stored id of their owner, until ResolveNeighbourIds turns them into
 * pointers. That table is shared by all waypoints, so tests that read must resolve or scope what
 * they leave behind. The remaining tests cover cloning, detaching and the self link that the
 * inspector removes.
 */
#include <algorithm>

#include "PathFixture.h"
#include "component/ComponentManager.h"
#include "support/JsonTestSupport.h"

using namespace VorrelEngine;

namespace PathTests {
namespace {

// Feeds each key of a one-object JSON text to the component's reader, as a file reader does.
bool ReadKeys(Component& component, const std::string& text) {
  TestSupport::JsonInput input(text);
  if (!input.Step() || !input.Handler().IsType("StartObject")) return false;
  // A step lands on a key or on the closing brace, because Deserialize consumes the value that
  // belongs to its key. Text that ends before the brace counts as a failure.
  while (input.Step()) {
    if (input.Handler().IsType("EndObject")) return true;
    if (!component.Deserialize(input.Reader(), input.Stream(), input.Handler())) return false;
  }
  return false;
}

// Waypoints read from texts and then attached, as a scene load does before Initialise.
class WaypointStorageTest : public PathFixture {
protected:
  // Takes the keys without their braces and reads them before the waypoint is attached to an
  // object.
  std::shared_ptr<Waypoint> Read(const std::string& keys, Vector2 position = {}) {
    auto waypoint = std::make_shared<Waypoint>();
    EXPECT_TRUE(ReadKeys(*waypoint, "{" + keys + "}")) << keys;
    MakeObject("W", position)->AddComponent(waypoint);
    return waypoint;
  }
  // Resolving can create links, so it comes before the base clean-up, which removes them with the
  // objects.
  void TearDown() override {
    Waypoint::ResolveNeighbourIds();  // no pending ids leak into the next test
    PathFixture::TearDown();
  }
};

TEST_F(PathFixture, IdsCountUpAndClonesStartWithoutLinks) {
  // The factory's prototype was the first waypoint of the process.
  const auto prototype = ComponentManager::GetComponentManager()->CreateComponent("Waypoint", nullptr);
  ASSERT_NE(prototype, nullptr);
  auto source = WaypointAt({3, 4});
  source->neighbours.push_back(WaypointAt({0, 0}));
  source->steps = 2;
  source->hasPlayer = true;
  const auto clone = std::static_pointer_cast<Waypoint>(source->Clone());
  // Ids rise by one per waypoint: the neighbour made after the source took the next one, so the
  // clone gets the one after that.
  EXPECT_EQ(clone->waypointId, source->waypointId + 2);
  EXPECT_TRUE(clone->neighbours.empty());
  EXPECT_FALSE(clone->GetLoadedId().has_value());
  EXPECT_EQ(clone->steps, 2);
  EXPECT_TRUE(clone->hasPlayer);
  EXPECT_EQ(clone->cachedPosition.x, 3.0f);
}

// A doubled id gives a doubled link, so [11, 11] becomes b twice. The 99 belongs to no waypoint
// and is skipped without spoiling the 10 beside it.
TEST_F(WaypointStorageTest, StoredIdsComeBackAsLinksAtResolve) {
  const auto a = Read("\"Waypoint ID\": 10, \"Neighbours\": [11, 11]");
  const auto b = Read("\"Waypoint ID\": 11, \"Neighbours\": [10, 99]");
  const auto fresh = WaypointAt({5, 5});  // not read from a file: matches nothing
  Waypoint::ResolveNeighbourIds();
  EXPECT_EQ(a->neighbours, (WaypointList{b, b}));
  EXPECT_EQ(b->neighbours, WaypointList{a});
  EXPECT_TRUE(fresh->neighbours.empty());
  EXPECT_TRUE(Waypoint::GetPendingNeighbourIds().empty());
}

// Both lists stored under id 5 are joined to [6, 5], and both owners receive the whole of it. Id 5
// then means the waypoint registered first, so that one ends up linked to itself.
TEST_F(WaypointStorageTest, SharedStoredIdSharesOneEntryAndResolvesToTheFirst) {
  const auto first = Read("\"Waypoint ID\": 5, \"Neighbours\": [6]");
  const auto second = Read("\"Waypoint ID\": 5, \"Neighbours\": [5]");
  const auto six = Read("\"Waypoint ID\": 6, \"Neighbours\": [5]");
  Waypoint::ResolveNeighbourIds();
  EXPECT_EQ(first->neighbours, (WaypointList{six, first}));
  EXPECT_EQ(second->neighbours, (WaypointList{six, first}));
  EXPECT_EQ(six->neighbours, WaypointList{first});
}

// Pending ids are filed under their owner's stored id, so the id key has to come first. Waypoint 1
// does exist here; the link is missing because of the key order alone.
TEST_F(WaypointStorageTest, NeighboursBeforeAnyIdAreDropped) {
  const auto early = Read("\"Neighbours\": [1], \"Waypoint ID\": 2");
  const auto one = Read("\"Waypoint ID\": 1, \"Neighbours\": []");
  Waypoint::ResolveNeighbourIds();
  EXPECT_TRUE(early->neighbours.empty());
  EXPECT_TRUE(one->neighbours.empty());
}

// The largest 32-bit unsigned value, 4294967295, is refused just like text. One bad entry in a
// list fails the whole key, even after a good one.
TEST_F(WaypointStorageTest, UnreadableIdsFailTheKeyWithALogLine) {
  struct Case {
    const char* keys;
    const char* line;
  };
  const Case cases[] = {
      {"\"Waypoint ID\": \"north\"", "Deserialization Error: Waypoint ID has the unreadable value north."},
      {"\"Waypoint ID\": 4294967295", "Deserialization Error: Waypoint ID has the unreadable value 4294967295."},
      {"\"Waypoint ID\": 1, \"Neighbours\": [2, \"x\"]", "Deserialization Error: Neighbours has the unreadable value x."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case must leave exactly one line, so the line of the case before has to go.
    Debug::ClearHistories();
    Waypoint waypoint;
    EXPECT_FALSE(ReadKeys(waypoint, std::string("{") + c.keys + "}"));
    EXPECT_EQ(SystemLog(), Logged(Lines{c.line}));
  }
}

// Stored ids serve only to rebuild links. Writing uses the ids given in this run, for the waypoint
// and for its neighbours, and leaves out the step number, which Update works out again.
TEST_F(WaypointStorageTest, WritingAgainGivesTheRuntimeIds) {
  const auto a = Read("\"Waypoint ID\": 70, \"Neighbours\": [71]");
  const auto b = Read("\"Waypoint ID\": 71, \"Neighbours\": [70]");
  Waypoint::ResolveNeighbourIds();
  const std::string written = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    a->Serialize(writer);
    writer.EndObject();
  });
  const std::vector<TestSupport::Token> tokens = TestSupport::PullTokens(written);
  const auto idKey = std::find(tokens.begin(), tokens.end(), TestSupport::Token{"Key", "Waypoint ID"});
  ASSERT_NE(idKey, tokens.end());
  EXPECT_EQ((idKey + 1)->second, std::to_string(a->waypointId));
  const auto links = std::find(tokens.begin(), tokens.end(), TestSupport::Token{"Key", "Neighbours"});
  ASSERT_NE(links, tokens.end());
  // The key is followed by the start of the array, so the first id is two tokens on and the end of
  // the array three.
  EXPECT_EQ((links + 2)->second, std::to_string(b->waypointId));
  EXPECT_EQ((links + 3)->first, "EndArray");
  EXPECT_EQ(std::count_if(tokens.begin(), tokens.end(), [](const auto& t) { return t.second == "Steps"; }), 0);
}

// Detaching goes through its own list and removes one entry from each neighbour, the first that
// matches: {gone, once, gone} becomes {once, gone}. The manager's list loses the waypoint and
// keeps its order.
TEST_F(PathFixture, DetachUnlinksFromEveryNeighbourOnce) {
  const auto gone = WaypointAt({0, 0});
  const auto once = WaypointAt({1, 0});
  const auto twice = WaypointAt({2, 0});
  gone->neighbours = {once, twice};
  once->neighbours = {gone};
  twice->neighbours = {gone, once, gone};
  gone->GetGameObject()->RemoveComponent(gone);
  EXPECT_TRUE(gone->neighbours.empty());
  EXPECT_TRUE(once->neighbours.empty());
  EXPECT_EQ(twice->neighbours, (WaypointList{once, gone}));
  EXPECT_EQ(paths->GetWaypoints(), (WaypointList{once, twice}));
}

// Drawing is not read-only: it edits the list and takes out a link from the waypoint to itself.
TEST_F(PathFixture, DrawingTheInspectorDropsOneSelfLink) {
  const auto w = WaypointAt({0, 0});
  const auto other = WaypointAt({1, 0});
  w->neighbours = {other, w};
  w->DrawInspector();
  EXPECT_EQ(w->neighbours, WaypointList{other});
}

}  // namespace
}  // namespace PathTests

namespace PathTests {
namespace {

TEST_F(WaypointStorageTest, IdsReadInsideAScopeAreDroppedAtItsEnd) {
  const auto scene = Read("\"Waypoint ID\": 1, \"Neighbours\": [2]");
  {
    // The scope needs a name, since an unnamed temporary would end on this same line and not cover
    // the read below.
    const Waypoint::PendingIdScope prefabFile;
    Waypoint prefabWaypoint;
    EXPECT_TRUE(ReadKeys(prefabWaypoint, "{\"Waypoint ID\": 1, \"Neighbours\": [1]}"));
  }
  const auto two = Read("\"Waypoint ID\": 2, \"Neighbours\": []");
  // Without the scope the prefab's list would have joined the entry for id 1, giving [2, 1] and a
  // link from the scene's waypoint to itself.
  ASSERT_EQ(Waypoint::GetPendingNeighbourIds().at(1), std::vector<std::uint32_t>{2});
  Waypoint::ResolveNeighbourIds();
  EXPECT_EQ(scene->neighbours, WaypointList{two});
}

}  // namespace
}  // namespace PathTests
