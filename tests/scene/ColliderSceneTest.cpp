/*
 * Builds small scenes as JSON text, loads them through the scene manager and checks how colliders
 * are placed, listed, saved and hit by rays. Placed values go through PlacedText into Level1.json,
 * and Load turns them into live objects that the tests reach by name or through the collider
 * manager's shared list. The ray tests run one Update broadcast after loading, before they cast.
 * The prefab test writes its own asset and loads it without a scene.
 */
#include <algorithm>

#include "SceneFixture.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/ColliderManager.h"
#include "collision/PolygonCollider2D.h"
#include "object/BroadcastToAllObjects.h"
#include "scene/Prefab.h"
#include "scene/SceneManager.h"

using namespace VorrelEngine;

namespace SceneTests {
namespace {

std::string VectorText(Vector2 v) {
  return "[{\"x\": " + std::to_string(v.x) + ", \"y\": " + std::to_string(v.y) + "}]";
}

// colliderKeys is pasted in raw, so a non-empty value must start with a comma and hold complete
// key-value pairs, or the scene file is no longer valid JSON.
struct Placed {
  std::string name;
  Vector2 position;
  Vector2 scale{1, 1};
  std::string collider = "BoxCollider2D";
  std::string colliderKeys;  // after the collider's name
  int tag = 2;               // "Enemy"
  bool active = true;
  bool isStatic = false;
};

// Fills every field by position, so the braces must keep the order of Placed's members. The
// defaults here, not those in Placed, decide what a short call gets.
Placed At(std::string name, Vector2 position, Vector2 scale = {1, 1}, std::string collider = "BoxCollider2D",
          std::string colliderKeys = "", int tag = 2, bool active = true, bool isStatic = false) {
  return Placed{std::move(name), position, scale, std::move(collider), std::move(colliderKeys), tag, active, isStatic};
}

// A game object with a transform and one collider.
std::string PlacedText(const Placed& p) {
  return "{\"Name\": \"" + p.name + "\", \"Tag\": " + std::to_string(p.tag) +
         ", \"Active\": " + (p.active ? "true" : "false") + ", \"Is Static\": " + (p.isStatic ? "true" : "false") +
         ", \"Components\": [{\"Name\": \"Transform\", \"Position\": " + VectorText(p.position) +
         ", \"Scale\": " + VectorText(p.scale) + "}, {\"Name\": \"" + p.collider + "\"" + p.colliderKeys + "}]}";
}

// Each test loads its scene as build index 1 through the scene manager, with an empty collider list.
class ColliderSceneTest : public SceneFixture {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The manager is shared between tests, so its list is emptied on the way in and again on the
    // way out.
    ColliderManager::GetColliderManager()->Uninitialise();
  }
  void TearDown() override {
    SceneFixture::TearDown();
    ColliderManager::GetColliderManager()->Uninitialise();
  }

  // The scene file has to exist before LoadAssets runs. ApplyStateChange brings the objects in:
  // with play false nothing is requested first, yet that single call still loads the scene.
  void Load(const std::vector<Placed>& placed, bool play) {
    std::vector<std::string> bodies;
    for (const Placed& p : placed) bodies.push_back(PlacedText(p));
    WriteScene("Level1.json", 1, bodies);
    LoadAssets();
    manager = std::make_shared<SceneManager>();
    if (play) manager->RequestState(SceneState::Play);
    manager->ApplyStateChange();
  }
  // One frame's "Update" broadcast, as the main loop sends it while playing.
  static void UpdateFrame() { BroadcastToAllObjects(&Message::Update); }

  // Reads the object's own collider slot rather than the manager's list, so it also finds a
  // collider that is not listed. An unknown name gives null.
  std::shared_ptr<Collider2D> ColliderOf(const std::string& name) const {
    const auto object = Find(name);
    return object ? object->GetCollider2D() : nullptr;
  }
  // Keeps the list's order. An entry must still have its game object, because the name is read
  // through it.
  static std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (const auto& collider : ColliderManager::GetColliders()) names.push_back(collider->GetGameObject()->GetName());
    return names;
  }

  std::shared_ptr<SceneManager> manager;
};

TEST_F(ColliderSceneTest, APolygonLoadsIntoTheSlotStaysUnlistedAndSavesItsKeysUnchanged) {
  const std::string keys = ", \"Is Trigger\": true, \"Size\": " + VectorText({2.5f, 0.5f}) +
                           ", \"OffSet\": " + VectorText({-1.5f, 3}) + "";
  Load({At("Shape", {1, 2}, {1, 1}, "PolygonCollider2D", keys)}, false);
  const auto polygon = std::dynamic_pointer_cast<PolygonCollider2D>(ColliderOf("Shape"));
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(Find("Shape")->GetComponent<PolygonCollider2D>(), polygon);
  EXPECT_TRUE(polygon->isTrigger);
  EXPECT_EQ(polygon->scale, Vector2(2.5f, 0.5f));
  EXPECT_EQ(polygon->offSet, Vector2(-1.5f, 3));
  EXPECT_TRUE(ColliderManager::GetColliders().empty());

  // Requesting a state only marks it; the file is written when the change is applied, so it can be
  // read only after the second call.
  manager->RequestState(SceneState::Save);
  manager->ApplyStateChange();
  const std::string saved = TestSupport::ReadFile(dir.Path() / "Resources/Scene/Level1.json");
  const std::size_t entry = saved.find("\"PolygonCollider2D\"");
  ASSERT_NE(entry, std::string::npos) << saved;
  // Cutting the text at the collider's name keeps keys of earlier entries from matching.
  const std::string after = saved.substr(entry);
  const std::size_t trigger = after.find("\"Is Trigger\": true");
  const std::size_t size = after.find("\"Size\"");
  const std::size_t offSet = after.find("\"OffSet\"");
  // A missing key gives npos, the largest value. A missing Size therefore fails the second
  // comparison, while a missing OffSet passes both and is caught by the last search, which finds
  // nothing when it starts at npos.
  EXPECT_NE(trigger, std::string::npos) << after;
  EXPECT_LT(trigger, size);
  EXPECT_LT(size, offSet);
  EXPECT_NE(after.find("2.5", size), std::string::npos);
  EXPECT_NE(after.find("-1.5", offSet), std::string::npos);

  // The saved file reads back to the same settings.
  manager->ApplyStateChange();
  manager->RequestState(SceneState::Play);
  manager->ApplyStateChange();
  const auto again = ColliderOf("Shape");
  ASSERT_NE(again, nullptr);
  // The test still holds the first polygon, so its address cannot be reused and a different
  // pointer proves that a new collider was made.
  EXPECT_NE(again, polygon);
  EXPECT_TRUE(again->isTrigger);
  EXPECT_EQ(again->scale, Vector2(2.5f, 0.5f));
  EXPECT_EQ(again->offSet, Vector2(-1.5f, 3));
  UpdateFrame();
  EXPECT_FALSE(again->isUpdated);
  EXPECT_TRUE(ColliderManager::GetColliders().empty());
}

TEST_F(ColliderSceneTest, WhilePlayingStartPlacesTheBoxAndUpdateMakesItReadyExceptOnStaticObjects) {
  Load({At("Moving", {10, 10}, {2, 4}, "BoxCollider2D", ", \"OffSet\": " + VectorText({1, 0})),
        At("Fixed", {0, 0}, {2, 2}, "BoxCollider2D", "", 2, true, true),
        At("Round", {0, 0}, {3, 1}, "CircleCollider2D", ", \"Size\": " + VectorText({1, 2}) + ", \"Radius\": 9.0")},
       true);
  EXPECT_EQ(ListedNames(), (Lines{"Moving", "Fixed", "Round"}));
  const auto moving = ColliderOf("Moving");
  const auto fixed = ColliderOf("Fixed");
  const auto round = std::dynamic_pointer_cast<CircleCollider2D>(ColliderOf("Round"));
  ASSERT_TRUE(moving && fixed && round);
  // The centre is position plus offset, (10, 10) + (1, 0) = (11, 10). Half of scale (2, 4) is (1,
  // 2), so the box runs from (10, 8) to (12, 12).
  EXPECT_EQ(moving->aabb.max, Vector2(12, 12)) << "placed by Start";
  EXPECT_FALSE(moving->isUpdated);
  EXPECT_EQ(round->GetShape().radius, 9.0f);

  UpdateFrame();
  EXPECT_TRUE(moving->isUpdated);
  EXPECT_EQ(moving->aabb.min, Vector2(10, 8));
  // The bounding circle takes half the longer side: 4 / 2 = 2.
  EXPECT_EQ(moving->bc.radius, 2.0f);
  EXPECT_FALSE(fixed->isUpdated);
  EXPECT_EQ(fixed->aabb.max, Vector2()) << "a static object's box is never placed";
  // The file's radius of 9 lasts only until the first update. Then scale (3, 1) times size (1, 2)
  // gives (3, 2), and half the larger extent is 1.5.
  EXPECT_EQ(round->GetShape().radius, 1.5f);
  EXPECT_FALSE(fixed->TestStaticCollision(round).collided) << "overlapping, but never ready";
}

// The scene's lanes, each probed from its own origin along +x unless a row says otherwise:
// y = 0: Far (6, 0), Blocker (2, 0, untagged), Near (3, 0), in that list order;
// y = 20: Single (5, 20); y = 40: Hidden (3, 40, inactive), Open (6, 40); y = 60: Ball, a
// circle at (5, 60.8) of radius 1.
std::vector<Placed> Lanes() {
  return {At("Far", {6, 0}),
          At("Blocker", {2, 0}, {1, 1}, "BoxCollider2D", "", 0),
          At("Near", {3, 0}),
          At("Single", {5, 20}),
          At("Hidden", {3, 40}, {1, 1}, "BoxCollider2D", "", 2, false),
          At("Open", {6, 40}),
          At("Ball", {5, 60.8f}, {2, 2}, "CircleCollider2D")};
}

// The mark follows the nearest candidate of whatever tag, while the result changes only for a
// matching one. In the first row Far sets it to 36, Blocker lowers it to 4 without becoming the
// result, and Near at 9 is then too far, so Far is returned although Near is closer.
TEST_F(ColliderSceneTest, CastRayFindsTheTaggedColliderThatWasNearestWhenMet) {
  Load(Lanes(), true);
  UpdateFrame();
  struct Case {
    const char* what;
    Vector2 origin;
    Vector2 direction;
    float range;
    const char* tag;
    const char* found;  // null: nothing
  };
  // Range is compared with the squared distance to the collider's centre: Single is 5 away, so 25
  // reaches it and 24.9 does not. The centre must also lie strictly ahead. From x = 5.3 looking
  // along +x it is 0.3 behind, and from (5, 20.3) the dot product is 0, so both find nothing
  // although the origin is inside the box. Ball's centre is 0.8 off its lane, within its radius of
  // 1.
  const std::vector<Case> cases = {
      {"a nearer untagged candidate lowers the mark", {0, 0}, {1, 0}, 100, "Enemy", "Far"},
      {"the untagged candidate itself", {0, 0}, {1, 0}, 100, "Untagged", "Blocker"},
      {"no candidate with the tag", {0, 0}, {1, 0}, 100, "Player", nullptr},
      {"the tag compared exactly", {0, 0}, {1, 0}, 100, "enemy", nullptr},
      {"reach 5 is range 25, inclusive", {0, 20}, {1, 0}, 25, "Enemy", "Single"},
      {"just short of the squared distance", {0, 20}, {1, 0}, 24.9f, "Enemy", nullptr},
      {"range 0", {0, 20}, {1, 0}, 0, "Enemy", nullptr},
      {"range 0 at the collider's own position", {5, 20}, {1, 0}, 0, "Enemy", nullptr},
      {"a negative range", {0, 20}, {1, 0}, -1, "Enemy", nullptr},
      {"a direction that is not unit", {0, 20}, {7, 0}, 100, "Enemy", "Single"},
      {"the centre behind, the box still touched", {5.3f, 20}, {1, 0}, 100, "Enemy", nullptr},
      {"the same box looking back", {5.3f, 20}, {-1, 0}, 100, "Enemy", "Single"},
      {"the centre at a right angle", {5, 20.3f}, {1, 0}, 100, "Enemy", nullptr},
      {"a zero direction from inside the box", {5.3f, 20}, {0, 0}, 100, "Enemy", nullptr},
      {"an inactive nearer collider is skipped", {0, 40}, {1, 0}, 100, "Enemy", "Open"},
      {"a circle near the probe's line", {0, 60}, {1, 0}, 100, "Enemy", "Ball"},
      {"pointing away from everything", {0, 60}, {0, -1}, 100, "Enemy", nullptr},
  };
  // The caster has no game object; origin, direction, range and tag all come from the arguments.
  Collider2D caster;
  for (const Case& c : cases) {
    const auto result = caster.CastRay(c.origin, c.direction, c.range, c.tag);
    EXPECT_EQ(result ? result->GetName() : std::string("nothing"), c.found ? c.found : "nothing") << c.what;
  }
}

TEST_F(ColliderSceneTest, CastRayRewritesTheListedCollidersCircles) {
  Load(Lanes(), true);
  UpdateFrame();
  const auto ball = ColliderOf("Ball");
  const auto single = ColliderOf("Single");
  const auto hidden = ColliderOf("Hidden");
  ASSERT_TRUE(ball && single && hidden);
  // These values match no position in the scene, so whatever the cast rewrites stands out from
  // what it leaves alone.
  single->bc = BC{-7, -7, 0.25f};
  ball->bc = BC{0, 0, 0};
  hidden->bc = BC{-7, -7, 0};
  // Changed after the update, so the cast has to work the radius out again: (4, 1) times (1, 3) is
  // (4, 3), and half of 4 is 2.
  Find("Ball")->GetTransform()->SetScale(Vector2(4, 1));
  ball->scale = Vector2(1, 3);

  // With range 1 nothing is in reach, which shows that the circles are rewritten even when the
  // cast finds no target.
  Collider2D().CastRay(Vector2(0, 0), Vector2(1, 0), 1, "Enemy");
  EXPECT_EQ(single->bc.x, 5.0f);
  EXPECT_EQ(single->bc.y, 20.0f);
  EXPECT_EQ(single->bc.radius, 0.25f) << "only a circle's radius is rewritten";
  EXPECT_EQ(ball->bc.x, 5.0f);
  // 60.8 has no exact binary form and went through decimal text, so this check allows rounding; 5
  // and 20 are exact.
  EXPECT_FLOAT_EQ(ball->bc.y, 60.8f);
  EXPECT_EQ(ball->bc.radius, 2.0f) << "half the larger scaled extent, taken now";
  EXPECT_EQ(hidden->bc.x, -7.0f) << "inactive entries are passed over";
}

TEST_F(ColliderSceneTest, CastRayPassesOverAnEntryThatLostItsGameObject) {
  Load({At("Single", {5, 0})}, true);
  UpdateFrame();
  const auto box = ColliderOf("Single");
  box->SetGameObject(nullptr);  // attaching to nothing logs and lists nothing more
  EXPECT_EQ(ErrorLines().back(), "[SYSTEM_ERROR] Collider Error: Invalid gameobject");
  // The entry is still listed without an object, so the cast below does meet it and has to pass
  // over it.
  ASSERT_EQ(ColliderManager::GetColliders().size(), 1u);
  EXPECT_EQ(Collider2D().CastRay(Vector2(0, 0), Vector2(1, 0), 100, "Enemy"), nullptr);
}

TEST_F(ColliderSceneTest, APrefabTemplatesBoxIsRefusedAndItsInstancesBoxIsListed) {
  dir.Write("Resources/Prefabs/Crate.json",
            "{\"Type\": \"Prefab\", \"Name\": \"Crate.json\", \"Path\": \"Resources/Prefabs/\", \"Prefab ID\": 1, "
            "\"Game Object Flag\": 0, \"Game Object Active\": 1, \"Game Object\": [{\"Name\": \"Crate\", \"Hide Flags\": 49, "
            "\"Components\": [{\"Name\": \"Transform\"}, {\"Name\": \"BoxCollider2D\"}]}]}");
  LoadAssets();
  const Lines errors = ErrorLines();
  // Loading the assets builds the template with its collider, and the manager's refusal is logged
  // exactly once.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "[SYSTEM_ERROR] Collider Error: Tried to add Prefab's collider"), 1);
  ASSERT_EQ(assets->GetPrefabs().count("Crate.json"), 1u);
  // Subscripting a map with an absent key would yield an empty pointer, so the count is asserted
  // first.
  const auto prefab = assets->GetPrefabs()["Crate.json"];
  ASSERT_NE(prefab->gameObject->GetCollider2D(), nullptr) << "the template keeps its box";
  EXPECT_TRUE(ColliderManager::GetColliders().empty());

  const auto instance = prefab->CreateGameObject();
  ASSERT_NE(instance, nullptr);
  ASSERT_NE(instance->GetCollider2D(), nullptr);
  // Comparing the whole list shows that the instance's box was added and the template's was not.
  EXPECT_EQ(ColliderManager::GetColliders(), ColliderList{instance->GetCollider2D()});
}

}  // namespace
}  // namespace SceneTests
