/*
 * Checks the arithmetic and bookkeeping of transforms that have no game object. Setters bring
 * world and local values into step at once and pass changes down to the children, while direct
 * writes to the fields wait until Update settles them. Angles are in degrees, and a positive turn
 * takes (1, 0) towards (0, 1). Transforms with relatives come from the fixture, which holds them
 * by shared pointer and unlinks them at the end; a few tests use a lone transform on the stack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// An absolute bound for values that went through sine, cosine or a division by the parent's scale.
constexpr float Tolerance = 1e-4f;

// Copies the value first, so the expression is evaluated only once. As a macro it reports the
// caller's line and the text of the expression, and the do-while makes it a single statement.
#define EXPECT_VEC(actual, ex, ey)              \
  do {                                          \
    const Vector2 v_ = (actual);                \
    EXPECT_NEAR(v_.x, (ex), Tolerance) << #actual; \
    EXPECT_NEAR(v_.y, (ey), Tolerance) << #actual; \
  } while (0)

// Shared ownership is required by the local setters, which throw on a transform that no shared
// pointer owns.
std::shared_ptr<Transform> MakeTransform() { return std::make_shared<Transform>(); }

// Transforms are linked both ways; unlinking at the end keeps the sanitizer's leak check quiet.
class TransformTest : public ::testing::Test {
protected:
  // The child is linked while it still has its starting values, so a parent that is already moved
  // or turned gives it local values that make up for it.
  std::shared_ptr<Transform> Child(const std::shared_ptr<Transform>& parent) {
    auto child = MakeTransform();
    child->SetParent(parent, true);
    made.push_back(child);
    return child;
  }
  std::shared_ptr<Transform> Root() {
    auto root = MakeTransform();
    made.push_back(root);
    return root;
  }
  void TearDown() override {
    // Each link lies between a child and its parent, so unparenting every recorded transform
    // breaks them all, whatever the order.
    for (const auto& t : made) t->SetParent(nullptr, true);
  }
  std::vector<std::shared_ptr<Transform>> made;
};

TEST_F(TransformTest, StartsAtTheOriginUnscaledAndUnrotated) {
  Transform t;
  EXPECT_EQ(t.GetPosition(), Vector2(0, 0));
  EXPECT_EQ(t.GetLocalPosition(), Vector2(0, 0));
  EXPECT_EQ(t.GetScale(), Vector2(1, 1));
  EXPECT_EQ(t.GetLocalScale(), Vector2(1, 1));
  EXPECT_EQ(t.GetRotation(), 0.0f);
  EXPECT_EQ(t.GetUp(), Vector2(0, 1));
  EXPECT_EQ(t.GetRight(), Vector2(1, 0));
  EXPECT_EQ(t.GetParent(), nullptr);
  EXPECT_STREQ(t.GetTypeName(), "Transform");
}

// A parent moved to (10, 0), rotated 90 and scaled 2 after taking its child; each row then sets
// one value of the child.
TEST_F(TransformTest, ChildValuesFollowTheParent) {
  struct Case {
    const char* name;
    std::function<void(Transform&)> set;
    Vector2 position, localPosition, scale, localScale;
    float rotation, localRotation;
  };
  // From local to world, (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 2). Going
  // back, world (10, 4) is (0, 4) from the parent, (4, 0) after undoing the turn and (2, 0) after
  // halving.
  const std::vector<Case> cases = {
      {"SetLocalPosition(1, 0)", [](Transform& t) { t.SetLocalPosition({1, 0}); },
       {10, 2}, {1, 0}, {2, 2}, {1, 1}, 90, 0},
      {"SetPosition(10, 4)", [](Transform& t) { t.SetPosition({10, 4}); },
       {10, 4}, {2, 0}, {2, 2}, {1, 1}, 90, 0},
      {"SetLocalRotation(20)", [](Transform& t) { t.SetLocalRotation(20); },
       {10, 0}, {0, 0}, {2, 2}, {1, 1}, 110, 20},
      {"SetRotation(0)", [](Transform& t) { t.SetRotation(0); },
       {10, 0}, {0, 0}, {2, 2}, {1, 1}, 0, -90},
      {"SetScale(4, 4)", [](Transform& t) { t.SetScale({4, 4}); },
       {10, 0}, {0, 0}, {4, 4}, {2, 2}, 90, 0},
      {"SetLocalScale(3, 1)", [](Transform& t) { t.SetLocalScale({3, 1}); },
       {10, 0}, {0, 0}, {6, 2}, {3, 1}, 90, 0},
      {"Translate((1, 0), true)", [](Transform& t) { t.Translate({1, 0}, true); },
       {10, 2}, {1, 0}, {2, 2}, {1, 1}, 90, 0},
      {"Translate((1, 0), false)", [](Transform& t) { t.Translate({1, 0}, false); },
       {11, 0}, {0, -0.5f}, {2, 2}, {1, 1}, 90, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = Root();
    auto child = Child(parent);
    // The parent changes only after it has its child, so the child keeps its local values and its
    // world values follow: position (10, 0), rotation 90, scale 2. Each row starts from there.
    parent->SetPosition({10, 0});
    parent->SetRotation(90);
    parent->SetScale({2, 2});
    // The two Translate rows differ in the space of the step. Along the child's own axes, (1, 0)
    // ends at (10, 2); in world space it ends at (11, 0), which is (0, -1) from the parent after
    // undoing the turn and (0, -0.5) after halving.
    c.set(*child);
    EXPECT_VEC(child->GetPosition(), c.position.x, c.position.y);
    EXPECT_VEC(child->GetLocalPosition(), c.localPosition.x, c.localPosition.y);
    EXPECT_VEC(child->GetScale(), c.scale.x, c.scale.y);
    EXPECT_VEC(child->GetLocalScale(), c.localScale.x, c.localScale.y);
    EXPECT_NEAR(child->GetRotation(), c.rotation, Tolerance);
    EXPECT_NEAR(child->GetLocalRotation(), c.localRotation, Tolerance);
  }
}

TEST_F(TransformTest, RotationsAddWithoutWrapping) {
  auto parent = Root();
  parent->SetRotation(350);
  auto child = Child(parent);
  child->SetLocalRotation(20);
  // The sum of 350 and 20 stays 370 and does not become 10, so code comparing angles cannot assume
  // a range of 0 to 360.
  EXPECT_FLOAT_EQ(child->GetRotation(), 370.0f);
}

TEST_F(TransformTest, ParentMovesCascadeDepthFirst) {
  auto root = Root();
  auto child = Child(root);
  auto grandchild = Child(child);
  child->SetLocalPosition({1, 0});
  grandchild->SetLocalPosition({0, 1});
  root->SetPosition({5, 5});
  // The turn takes the child's offset (1, 0) to (0, 1), giving (5, 6). The grandchild's (0, 1)
  // becomes (-1, 0) and is added to that new position, giving (4, 6), so the child has to be
  // updated first.
  root->SetRotation(90);
  EXPECT_VEC(child->GetPosition(), 5, 6);
  EXPECT_VEC(grandchild->GetPosition(), 4, 6);
  EXPECT_VEC(grandchild->GetLocalPosition(), 0, 1);
  EXPECT_NEAR(grandchild->GetRotation(), 90, Tolerance);
}

TEST_F(TransformTest, AZeroDeterminantParentGivesItsChildrenZeroLocals) {
  auto parent = Root();
  // A scale of zero on one axis leaves the parent's matrix without an inverse. The children's
  // local values then become zero, while the world position just set is kept.
  parent->SetScale({0, 1});
  auto child = Child(parent);
  child->SetPosition({3, 4});
  EXPECT_EQ(child->GetLocalPosition(), Vector2(0, 0));
  EXPECT_EQ(child->GetLocalScale(), Vector2(0, 0));
  EXPECT_EQ(child->GetPosition(), Vector2(3, 4));
}

TEST_F(TransformTest, NegativeScalesKeepTheirSignPerAxis) {
  auto parent = Root();
  parent->SetScale({-1, 1});
  auto child = Child(parent);
  child->SetLocalScale({1, 1});
  EXPECT_VEC(child->GetScale(), -1, 1);
  // Setting the position recomputes the other local values as well: scale x is -1 / -1 = 1 and
  // position x is 2 / -1 = -2. A scale that lost its sign would show up here.
  child->SetPosition({2, 3});
  EXPECT_VEC(child->GetLocalScale(), 1, 1);
  EXPECT_VEC(child->GetLocalPosition(), -2, 3);
}

TEST_F(TransformTest, UpAndRightSetTheRotation) {
  Transform t;
  // Up is (0, 1) at rotation zero, so pointing it along (1, 0) takes a quarter turn in the
  // negative direction.
  t.SetUp({1, 0});
  EXPECT_NEAR(t.GetRotation(), -90, Tolerance);
  EXPECT_VEC(t.GetUp(), 1, 0);
  t.SetRight({0, 1});
  EXPECT_NEAR(t.GetRotation(), 90, Tolerance);
  EXPECT_VEC(t.GetRight(), 0, 1);
  // A zero vector has no direction; it sets the rotation to 0 instead of keeping the earlier 90.
  t.SetUp({0, 0});
  EXPECT_EQ(t.GetRotation(), 0.0f);
}

TEST_F(TransformTest, DirectWritesAreReconciledWithTheWorldValueWinning) {
  auto parent = Root();
  parent->SetPosition({10, 0});
  auto child = Child(parent);
  // Both sides of the position are written, and the world side wins: 12 - 10 gives local x 2, and
  // the (50, 50) is dropped.
  child->position = Vector2(12, 0);
  child->localPosition = Vector2(50, 50);
  child->localRotation = 30;
  child->Update();
  EXPECT_EQ(child->GetPosition(), Vector2(12, 0));
  EXPECT_VEC(child->GetLocalPosition(), 2, 0);
  // The position step recomputed every local value from the world ones, so the rotation write
  // is gone before its own step looks at it.
  EXPECT_EQ(child->GetLocalRotation(), 0.0f);
  EXPECT_EQ(child->GetRotation(), 0.0f);

  // A local write alone wins when its world partner was left alone.
  child->localScale = Vector2(2, 3);
  child->Update();
  EXPECT_VEC(child->GetScale(), 2, 3);
}

TEST_F(TransformTest, TheLocalMatrixStaysCachedUntilReconciled) {
  Transform t;
  t.SetPosition({1, 2});
  const Matrix3 before = t.GetLocalTransformationMatrix();
  EXPECT_FLOAT_EQ(before.m2, 1.0f);
  EXPECT_FLOAT_EQ(before.m5, 2.0f);
  // A direct write does not touch the cached matrix; without Update it still holds (1, 2).
  t.localPosition = Vector2(7, 8);
  EXPECT_EQ(t.GetLocalTransformationMatrix(), before);
  EXPECT_EQ(t.GetLocalPosition(), Vector2(7, 8));  // getters show the write at once
  // The same write followed by Update rebuilds the matrices: x of the translation is in m2 and y
  // in m5.
  auto shared = MakeTransform();
  shared->localPosition = Vector2(7, 8);
  shared->Update();
  EXPECT_FLOAT_EQ(shared->GetLocalTransformationMatrix().m2, 7.0f);
  EXPECT_FLOAT_EQ(shared->GetTransformationMatrix().m5, 8.0f);
}

TEST_F(TransformTest, WorldMatrixComposesTheParentChain) {
  auto parent = Root();
  auto child = Child(parent);
  parent->SetPosition({10, 0});
  parent->SetRotation(90);
  parent->SetScale({2, 2});
  child->SetLocalPosition({1, 0});
  const Matrix3 world = child->GetTransformationMatrix();
  EXPECT_NEAR(world.m2, 10, Tolerance);
  EXPECT_NEAR(world.m5, 2, Tolerance);
  // The first column is the local x axis in world space: length 2, turned by 90 degrees, so (0, 2)
  // in m0 and m3.
  EXPECT_NEAR(world.m0, 0, Tolerance);
  EXPECT_NEAR(world.m3, 2, Tolerance);
}

TEST_F(TransformTest, ANaNPositionIsReappliedByEveryUpdate) {
  Transform t;
  // NaN never compares equal, not even to itself, so the check for a changed position succeeds on
  // each Update.
  t.position = Vector2(std::numeric_limits<float>::quiet_NaN(), 0);
  t.Update();
  EXPECT_TRUE(std::isnan(t.GetLocalPosition().x));
  // The position still differs from its cache, so it wins again over a later local write.
  t.localPosition = Vector2(5, 5);
  t.Update();
  EXPECT_TRUE(std::isnan(t.GetLocalPosition().x));
}

TEST_F(TransformTest, LocalSettersNeedASharedTransform) {
  Transform t;
  // The local value is stored before the exception is thrown, so it reads (3, 4) while the world
  // value stays at the origin.
  EXPECT_THROW(t.SetLocalPosition({3, 4}), std::bad_weak_ptr);
  EXPECT_EQ(t.GetLocalPosition(), Vector2(3, 4));
  EXPECT_EQ(t.GetPosition(), Vector2(0, 0));
  EXPECT_NO_THROW(t.SetPosition({1, 1}));
}

TEST_F(TransformTest, ReparentingKeepsWorldValuesAndRefusesCycles) {
  auto a = Root();
  auto b = Child(a);
  auto c = Child(b);
  a->SetPosition({5, 0});
  c->SetPosition({1, 1});
  c->SetParent(a, true);
  EXPECT_EQ(c->GetParent(), a);
  EXPECT_VEC(c->GetPosition(), 1, 1);
  // The world position (1, 1) is kept, so under a parent at (5, 0) the local x is 1 - 5 = -4.
  EXPECT_VEC(c->GetLocalPosition(), -4, 1);
  EXPECT_EQ(a->GetChildren(), (std::vector<std::shared_ptr<Transform>>{b, c}));
  b->SetParent(a, true);  // to the current parent: moves to the end
  EXPECT_EQ(a->GetChildren(), (std::vector<std::shared_ptr<Transform>>{c, b}));
  // The target is a descendant, so this would close a loop; the next call would make the transform
  // its own parent. Both are ignored without an exception.
  a->SetParent(c, true);
  a->SetParent(a, true);
  EXPECT_EQ(a->GetParent(), nullptr);
  c->SetParent(nullptr, true);
  EXPECT_VEC(c->GetLocalPosition(), 1, 1);
}

TEST_F(TransformTest, CopiesTakeValuesButNoHierarchy) {
  auto parent = Root();
  auto source = Child(parent);
  source->SetLocalPosition({1, 2});
  source->SetShownOrder(77);
  Transform copy(*source);
  EXPECT_NE(copy.GetObjectID(), source->GetObjectID());
  EXPECT_EQ(copy.GetShownOrder(), 77u);
  EXPECT_EQ(copy.GetLocalPosition(), source->GetLocalPosition());
  EXPECT_EQ(copy.GetParent(), nullptr);
  EXPECT_EQ(copy.GetUp(), Vector2(0, 0));

  // Unlike the copy constructor, Clone links the result under the source's parent, so it must be
  // recorded for TearDown to undo that link.
  auto clone = std::dynamic_pointer_cast<Transform>(source->Clone());
  made.push_back(clone);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetParent(), parent);
  EXPECT_EQ(clone->GetGameObject(), nullptr);
  EXPECT_VEC(clone->GetPosition(), 1, 2);
  EXPECT_EQ(parent->GetChildren().size(), 2u);
}

}  // namespace
