/*
 * Tests how the graphics manager files drawables into buckets keyed by layer bits, and when it
 * moves and sorts them. Attaching a component files its drawable at once under the layer its
 * object has then; later layer or order changes take effect in Update, and just when
 * RenderablesDirty is set. The manager is one shared instance whose buckets persist from test to
 * test, so each test's objects are detached at the end.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/GraphicsManager.h"
#include "graphics/Renderable.h"
#include "object/GameObject.h"
#include "object/LayerMask.h"

using namespace VorrelEngine;

namespace {

// A drawable that files itself with the graphics manager on attach and leaves on detach, as
// the drawable components do.
class TestDrawable : public Renderable {
public:
  static constexpr const char* TypeName = "TestDrawable";
  TestDrawable() : Renderable(TypeName) {}

  const char* GetTypeName() const override { return TypeName; }
  void Serialize(Json::Writer& writer) override { Object::Serialize(writer); }
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override {
    return Object::Deserialize(reader, stream, handler);
  }
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject>) override { return std::make_shared<TestDrawable>(); }
  std::shared_ptr<Component> Clone() override { return std::make_shared<TestDrawable>(); }
  void DrawInspector() override {}
  // AddComponent and RemoveAllComponents reach the manager's buckets through this pair of hooks.
  void OnAttach(std::shared_ptr<GameObject> owner) override { AttachDrawable(std::move(owner)); }
  void OnDetach(std::shared_ptr<GameObject>) override { DetachDrawable(); }
};

class RenderListTest : public ::testing::Test {
protected:
  // Detaching takes the drawables out of the shared manager. Left behind, they would show up in
  // later tests that compare a whole bucket. Objects already emptied by a test pass through here
  // again.
  void TearDown() override {
    for (const auto& object : objects) object->RemoveAllComponents();
  }

  std::shared_ptr<TestDrawable> Attach(std::uint64_t layer, std::int32_t sortingOrder = 0) {
    auto object = std::make_shared<GameObject>("Drawn");
    // The layer has to be set before AddComponent, since attaching picks the bucket from it.
    object->SetLayer(LayerMask("", layer));
    auto drawable = std::make_shared<TestDrawable>();
    drawable->sortingOrder = sortingOrder;
    object->AddComponent(std::static_pointer_cast<Component>(drawable));
    objects.push_back(object);
    return drawable;
  }

  // The keys of the buckets that hold `drawable`.
  static std::vector<std::uint64_t> BucketsOf(const std::shared_ptr<Renderable>& drawable) {
    std::vector<std::uint64_t> keys;
    for (const auto& [key, bucket] : manager->GetLayerBuckets()) {
      // Adds the key once for each copy found, so a drawable filed twice in bucket 8 gives {8, 8}
      // and one filed nowhere gives an empty list.
      keys.insert(keys.end(), static_cast<std::size_t>(std::count(bucket.begin(), bucket.end(), drawable)), key);
    }
    return keys;
  }

  static void Rebucket() {
    // Set by hand, so the outcome does not depend on whether the change under test marked the list
    // itself.
    RenderablesDirty = true;
    manager->Update();
  }

  static inline std::shared_ptr<GraphicsManager> manager = GraphicsManager::GetGraphicsManager();
  std::vector<std::shared_ptr<GameObject>> objects;
};

TEST_F(RenderListTest, DrawablesAreFiledOnceUnderTheirLayer) {
  EXPECT_FALSE(manager->AddRenderable(nullptr));
  auto loose = std::make_shared<TestDrawable>();
  EXPECT_FALSE(manager->AddRenderable(loose)) << "a drawable without a game object has no layer";
  EXPECT_FALSE(manager->RemoveRenderable(loose));

  // Cleared first, so that finding it set below proves the attach did it.
  RenderablesDirty = false;
  auto drawable = Attach(8);
  EXPECT_EQ(BucketsOf(drawable), std::vector<std::uint64_t>{8});
  EXPECT_TRUE(RenderablesDirty);
  EXPECT_FALSE(manager->AddRenderable(drawable)) << "a second add is refused";
  EXPECT_EQ(BucketsOf(drawable), std::vector<std::uint64_t>{8});

  EXPECT_TRUE(manager->RemoveRenderable(drawable));
  EXPECT_TRUE(BucketsOf(drawable).empty());
  EXPECT_FALSE(manager->RemoveRenderable(drawable));
  // A key in the map is therefore no sign that the bucket holds a drawable.
  EXPECT_EQ(manager->GetLayerBuckets().count(8), 1u) << "an emptied bucket stays";
  EXPECT_TRUE(manager->AddRenderable(drawable));
  EXPECT_EQ(BucketsOf(drawable), std::vector<std::uint64_t>{8});

  auto nothing = Attach(0);
  EXPECT_EQ(BucketsOf(nothing), std::vector<std::uint64_t>{0});
}

TEST_F(RenderListTest, LayerChangesMoveADrawableOnlyWhenItLosesABitOfItsBucket) {
  struct Case {
    std::uint64_t from, to, bucketAfter;
  };
  // A drawable stays while its layer still has all bits of its bucket's key: for 8 -> 24, 24 & 8
  // is 8, so it stays. Otherwise it moves to the bucket of its whole new layer: for 24 -> 8, 8 &
  // 24 is 8 and not 24, so it goes to 8.
  const Case cases[] = {
      {8, 24, 8},  // gains a bit: stays
      {8, 16, 16}, {8, 0, 0}, {24, 8, 8}, {24, 16, 16},
      {0, 5, 0},  // bucket 0 is in every layer
      {1, 1, 1},   {9, 1, 1},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.from) + " -> " + std::to_string(c.to);
    auto drawable = Attach(c.from);
    // Shares the starting bucket but keeps its layer, to show that moving one drawable leaves the
    // others in place.
    auto neighbour = Attach(c.from);
    drawable->GetGameObject()->SetLayer(LayerMask("", c.to));
    EXPECT_EQ(BucketsOf(drawable), std::vector<std::uint64_t>{c.from}) << label << ": not before the update";
    Rebucket();
    EXPECT_EQ(BucketsOf(drawable), std::vector<std::uint64_t>{c.bucketAfter}) << label;
    EXPECT_EQ(BucketsOf(neighbour), std::vector<std::uint64_t>{c.from}) << label;
    EXPECT_FALSE(RenderablesDirty) << label;

    // Detaching takes it out of the bucket it is in, whatever its layer says.
    drawable->GetGameObject()->SetLayer(LayerMask("", c.to ^ 0x40));
    drawable->GetGameObject()->RemoveAllComponents();
    EXPECT_TRUE(BucketsOf(drawable).empty()) << label << ": no ghost is left";
    neighbour->GetGameObject()->RemoveAllComponents();
  }
}

TEST_F(RenderListTest, ADrawableDetachedBeforeTheUpdateLeavesItsOldBucket) {
  auto drawable = Attach(8);
  drawable->GetGameObject()->SetLayer(LayerMask("", 16));
  drawable->GetGameObject()->RemoveAllComponents();
  EXPECT_TRUE(BucketsOf(drawable).empty());
  Rebucket();
  EXPECT_TRUE(BucketsOf(drawable).empty()) << "the update files nothing again";
}

TEST_F(RenderListTest, UpdateRebucketsAndSortsOnlyWhenMarked) {
  // Attached out of sorting order on purpose, so that attach order and sorted order can be told
  // apart.
  auto third = Attach(2, 3);
  auto first = Attach(2, -1);
  auto second = Attach(2, 2);
  auto moved = Attach(2, 0);
  moved->GetGameObject()->SetLayer(LayerMask("", 32));

  RenderablesDirty = false;
  manager->Update();
  // This reference is used across the later updates, so Update has to change the bucket in place.
  const auto& bucket = manager->GetLayerBuckets().at(2);
  EXPECT_EQ(bucket, (std::vector<std::shared_ptr<Renderable>>{third, first, second, moved})) << "unmarked: unchanged";

  // Layer 32 shares no bit with key 2, so the moved drawable leaves, and the rest sort as -1, 2,
  // 3.
  RenderablesDirty = true;
  manager->Update();
  EXPECT_EQ(bucket, (std::vector<std::shared_ptr<Renderable>>{first, second, third}));
  EXPECT_EQ(BucketsOf(moved), std::vector<std::uint64_t>{32});
  EXPECT_FALSE(RenderablesDirty);

  third->sortingOrder = -5;
  RenderablesDirty = true;
  manager->Update();
  EXPECT_EQ(bucket, (std::vector<std::shared_ptr<Renderable>>{third, first, second}));
}

}  // namespace
