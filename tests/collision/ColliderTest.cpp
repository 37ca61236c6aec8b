/*
 * Checks what the collider kinds share: defaults, written and read keys, cloning, and the answer
 * to an empty pointer. One table describes the five kinds, and most tests run the same steps over
 * it, so a new kind is covered by adding a row. Differences between kinds are held in the row's
 * fields rather than in separate tests. Reading and cloning only carry settings across; deriving
 * volumes is left to Update.
 */
#include <functional>

#include "CollisionFixture.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/LineCollider2D.h"
#include "collision/PolygonCollider2D.h"

using namespace VorrelEngine;

namespace CollisionTests {
namespace {

using ColliderTest = CollisionFixture;

// One row per collider class. `copiesObjectState` tells whether Clone also carries the enabled
// flag, shown order and hide flags.
struct Kind {
  const char* typeName;
  ColliderShape shape;
  std::function<std::shared_ptr<Collider2D>()> make;
  bool copiesObjectState;
  Lines ownKeys;  // after the collider keys
};

// The plain collider and the line both report LINE, so the shape alone cannot tell them apart; the
// type name does.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Collider2D", LINE, [] { return std::make_shared<Collider2D>(); }, false, {}},
      {"BoxCollider2D", BOX, [] { return std::make_shared<BoxCollider2D>(); }, true, {}},
      {"CircleCollider2D", CIRCLE, [] { return std::make_shared<CircleCollider2D>(); }, true, {"Radius"}},
      {"LineCollider2D", LINE, [] { return std::make_shared<LineCollider2D>(); }, true, {"Line Segment"}},
      {"PolygonCollider2D", POLYGON, [] { return std::make_shared<PolygonCollider2D>(); }, true, {}},
  };
  return kinds;
}

TEST_F(ColliderTest, EveryKindStartsWithTheDefaultsAndCreatesItsOwnKind) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.typeName);
    const std::shared_ptr<Collider2D> collider = kind.make();
    // Both the directly built collider and the one from Create must start the same way, and Create
    // has to work without a game object.
    for (const auto& c : {collider, std::dynamic_pointer_cast<Collider2D>(collider->Create(nullptr))}) {
      ASSERT_NE(c, nullptr);
      EXPECT_STREQ(c->GetTypeName(), kind.typeName);
      EXPECT_EQ(c->GetName(), kind.typeName);
      EXPECT_EQ(c->shapeType, kind.shape);
      EXPECT_EQ(c->aabb.min, Vector2());
      EXPECT_EQ(c->aabb.max, Vector2());
      EXPECT_EQ(c->bc.radius, 0.0f);
      EXPECT_FALSE(c->isTrigger);
      EXPECT_EQ(c->scale, Vector2(1, 1));
      EXPECT_EQ(c->offSet, Vector2());
      EXPECT_TRUE(c->touching.empty());
      EXPECT_FALSE(c->isUpdated);
      EXPECT_EQ(c->GetGameObject(), nullptr);
    }
  }
}

// The getters of the plain collider ignore its public fields, so code that needs the stored values
// must read the fields.
TEST_F(ColliderTest, ThePlainColliderReportsZeroVolumesWhateverItHolds) {
  Collider2D plain;
  plain.aabb = AABB(Vector2(1, 1), Vector2(2, 2), Vector2(1.5f, 1.5f));
  plain.bc = BC{1, 2, 3};
  EXPECT_EQ(plain.GetAABB().max, Vector2());
  EXPECT_EQ(plain.GetBC().radius, 0.0f);
}

TEST_F(ColliderTest, KeysAreTheObjectKeysThenTriggerSizeAndOffSetThenTheShapesOwn) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.typeName);
    const std::shared_ptr<Collider2D> collider = kind.make();
    collider->isTrigger = true;
    collider->scale = Vector2(2, 0.5f);
    collider->offSet = Vector2(-1, 3);
    const std::string text = WrittenKeys(*collider);
    // The order is part of the expectation. The x and y inside Size and OffSet do not appear
    // because KeyOrder keeps only the outermost keys.
    Lines expected = {"Name", "Enabled", "Inherit Enabled", "Shown Order", "Hide Flags", "Is Trigger", "Size", "OffSet"};
    expected.insert(expected.end(), kind.ownKeys.begin(), kind.ownKeys.end());
    EXPECT_EQ(KeyOrder(text), expected) << text;

    const std::shared_ptr<Collider2D> read = kind.make();
    ASSERT_TRUE(ReadKeys(*read, text)) << text;
    EXPECT_TRUE(read->isTrigger);
    EXPECT_EQ(read->scale, Vector2(2, 0.5f));
    EXPECT_EQ(read->offSet, Vector2(-1, 3));
    EXPECT_EQ(read->aabb.max, Vector2()) << "reading refreshes no volume";
    EXPECT_EQ(read->bc.x, 0.0f);
  }
}

// The value is compared as text, so a quoted "true" counts, while 1, "yes" and null all give
// false.
TEST_F(ColliderTest, IsTriggerIsTrueOnlyForTheTextTrue) {
  struct Case {
    const char* value;
    bool isTrigger;
  };
  for (const Case& c : std::vector<Case>{{"true", true}, {"false", false}, {"1", false}, {"\"yes\"", false},
                                         {"\"true\"", true}, {"null", false}}) {
    BoxCollider2D box;
    // Starting from the opposite value makes a reader that leaves the field untouched fail.
    box.isTrigger = !c.isTrigger;
    ASSERT_TRUE(ReadKeys(box, std::string("{\"Is Trigger\": ") + c.value + "}")) << c.value;
    EXPECT_EQ(box.isTrigger, c.isTrigger) << c.value;
  }
}

// A clone gets a new object ID, no owner and an empty touching set, but it does keep the updated
// flag and the bounding circle. The line differs in its bounding box, which comes from its default
// segment and is therefore zero.
TEST_F(ColliderTest, ClonesCopyTheSettingsAndOnlyShapesCopyTheObjectState) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.typeName);
    const std::shared_ptr<Collider2D> source = kind.make();
    source->SetName("Renamed");
    source->isTrigger = true;
    source->scale = Vector2(3, 4);
    source->offSet = Vector2(5, 6);
    source->bc = BC{1, 2, 3};
    source->aabb = AABB(Vector2(-1, -2), Vector2(1, 2), Vector2(0, 0));
    source->isUpdated = true;
    source->touching.insert(42);
    source->SetEnabled(false);
    source->SetShownOrder(777);
    source->SetHideFlags(HideFlags(0x10));

    const auto copy = std::dynamic_pointer_cast<Collider2D>(source->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetTypeName(), kind.typeName);
    EXPECT_NE(copy->GetObjectID(), source->GetObjectID());
    EXPECT_EQ(copy->GetName(), "Renamed");
    EXPECT_EQ(copy->shapeType, kind.shape);
    EXPECT_TRUE(copy->isTrigger);
    EXPECT_EQ(copy->scale, Vector2(3, 4));
    EXPECT_EQ(copy->offSet, Vector2(5, 6));
    EXPECT_EQ(copy->bc.radius, 3.0f);
    // A line's clone bounds its own segment again.
    EXPECT_EQ(copy->aabb.max, copy->GetTypeName() == std::string("LineCollider2D") ? Vector2() : Vector2(1, 2));
    EXPECT_TRUE(copy->isUpdated);
    EXPECT_TRUE(copy->touching.empty());
    EXPECT_EQ(copy->GetGameObject(), nullptr);
    // The source is disabled, so a copied state reads as disabled, and a plain collider's clone
    // stays enabled by default.
    EXPECT_EQ(copy->IsEnabled(), !kind.copiesObjectState);
    EXPECT_EQ(copy->GetShownOrder() == 777, kind.copiesObjectState);
    EXPECT_EQ(copy->GetHideFlags() == 0x10, kind.copiesObjectState);
  }
}

// A script's nil reaches a test as an empty pointer.
TEST_F(ColliderTest, AnEmptyOtherIsNoContactForEveryKind) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.typeName);
    const std::shared_ptr<Collider2D> collider = kind.make();
    MakeObject("Holder")->AddComponent(collider);
    // Box and circle report nothing before their first update, so without this call the test would
    // pass for the wrong reason.
    collider->Update();
    for (const CollisionInfo2D& info : {collider->TestStaticCollision(nullptr), collider->TestDynamicCollision(nullptr)}) {
      EXPECT_FALSE(info.collided);
      EXPECT_EQ(info.owner, nullptr);
    }
  }
  EXPECT_EQ(SystemLog(), Lines{});
}

}  // namespace
}  // namespace CollisionTests
