/*
 * Tests the logic behind the hierarchy rows without drawing a window: sibling order, the reorder
 * buttons, row colours and the wheel scroll. The first three build small object trees in one
 * shared GameObjectManager, so a tree has to be destroyed before the next one is built. The scroll
 * test needs no objects and feeds wheel notches straight to a HierarchyScroll. Where a test runs a
 * table, a failure prints the name of its case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HierarchyRows.h"
#include "ReorderWalk.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "object/PlayState.h"
#include "transform/Transform.h"

namespace {

using namespace VorrelEngine;
using namespace VorrelEditor;

class HierarchyRowsTest : public ::testing::Test {
protected:
  void SetUp() override { playing = false; }
  // Runs after each test and is also called by hand between the reorder cases, so it must leave
  // the fixture fit for further Make calls.
  void TearDown() override {
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
  }

  std::shared_ptr<GameObject> Make(const std::string& name, std::uint64_t shownOrder,
                                   const std::shared_ptr<GameObject>& parent = nullptr) {
    std::shared_ptr<GameObject> object = objects->Instantiate(name);
    object->SetShownOrder(shownOrder);
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), true);
    return object;
  }

  // Joins the names without a separator, so one-letter names read as the order itself, such as
  // "acbh".
  static std::string Names(const std::vector<std::shared_ptr<Transform>>& transforms) {
    std::string names;
    for (const auto& transform : transforms) names += transform->GetGameObject()->GetName();
    return names;
  }

  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
};

// The order with all 64 bits set would come first if compared as signed, being -1 there; unsigned,
// it comes last. The two sevens stay as created, c before b, which also rules out a tie-break by
// name.
TEST_F(HierarchyRowsTest, ChildrenSortByAscendingUnsignedShownOrderKeepingTiesInChildOrder) {
  auto parent = Make("P", 0);
  Make("c", 7, parent);
  Make("a", 1, parent);
  Make("h", 0xFFFFFFFFFFFFFFFFull, parent);
  Make("b", 7, parent);
  EXPECT_EQ(Names(SortedChildren(*parent->GetTransform())), "acbh");
}

// Rows A, B and C are siblings under P (orders 10, 20, 30; P 25), R a second root (order 40): the
// rows as the tree last drew them are P A B C R. Each case presses one button on one row.
TEST_F(HierarchyRowsTest, TheReorderButtonsTradeShownOrdersWithTheNeighbouringRow) {
  struct Case {
    const char* name;
    int row;
    bool down;
    const char* children;
    std::uint64_t parentOrder;
    std::uint64_t rootOrder;
  };
  // The neighbour is the row drawn next to it, not the next sibling. For "^" on A, the row above
  // is the parent: A takes 25 and P takes 10, so A now sorts between B (20) and C (30). For "V" on
  // C, the row below is R: C takes 40 and R takes 30.
  const Case cases[] = {
      {"^ on a middle sibling", 2, false, "BAC", 25, 40},
      {"V on a sibling, traded on the next row's turn", 2, true, "ACB", 25, 40},
      {"^ on the first row", 0, false, "ABC", 25, 40},
      {"V on the last row", 4, true, "ABC", 25, 40},
      {"^ on a first child re-sorts it among its siblings", 1, false, "BAC", 10, 40},
      {"V on the last child trades with the next root", 3, true, "ABC", 25, 30},
  };
  for (const Case& c : cases) {
    auto p = Make("P", 25);
    auto a = Make("A", 10, p);
    auto b = Make("B", 20, p);
    auto cc = Make("C", 30, p);
    auto r = Make("R", 40);
    const std::vector<std::shared_ptr<GameObject>> rows = {p, a, b, cc, r};
    ReorderWalk walk;
    std::string buttons;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const bool pressed = static_cast<int>(i) == c.row;
      // Asked before Row, because a "V" pressed on the previous row is carried out during this
      // row's turn, and such a row has no buttons to press.
      if (!walk.ShowsButtons()) {
        buttons += "-";
        walk.Row(rows[i], false, false);
        continue;
      }
      buttons += "+";
      walk.Row(rows[i], pressed && c.down, pressed && !c.down);
    }
    EXPECT_EQ(Names(SortedChildren(*p->GetTransform())), c.children) << c.name;
    EXPECT_EQ(p->GetShownOrder(), c.parentOrder) << c.name;
    EXPECT_EQ(r->GetShownOrder(), c.rootOrder) << c.name;
    // The last row is left out because no row follows it, and the string holds just five marks.
    if (c.down && c.row < 4) EXPECT_EQ(buttons[c.row + 1], '-') << c.name << ": the row after a V shows no buttons";
    TearDown();
  }
}

TEST_F(HierarchyRowsTest, RowsAreCyanForPrefabInstancesAndGreyWhenInactiveOrATemplate) {
  struct Case {
    const char* name;
    bool active;
    std::int32_t flags;
    std::uint64_t prefabId;
    bool coloured;
    ImVec4 colour;
  };
  const ImVec4 cyan(0.0f, 1.0f, 1.0f, 1.0f);
  const ImVec4 grey(0.25f, 0.25f, 0.25f, 1.0f);
  const Case cases[] = {
      {"plain", true, 0, 0, false, {}},
      {"prefab id", true, 0, 5, true, cyan},
      {"inactive", false, 0, 0, true, grey},
      {"inactive prefab instance", false, 0, 5, true, grey},
      {"template", true, PrefabTemplate, 0, true, grey},
  };
  for (const Case& c : cases) {
    auto object = Make("O", 0);
    object->SetActive(c.active, false);
    object->SetHideFlags(HideFlags(c.flags));
    object->SetPrefabID(c.prefabId);
    ImVec4 colour(-1.0f, -1.0f, -1.0f, -1.0f);
    EXPECT_EQ(RowColour(*object, colour), c.coloured) << c.name;
    // An uncoloured case has no expected colour to compare with.
    if (!c.coloured) continue;
    EXPECT_EQ(colour.x, c.colour.x) << c.name;
    EXPECT_EQ(colour.y, c.colour.y) << c.name;
    EXPECT_EQ(colour.z, c.colour.z) << c.name;
  }

  // Inactive through its parent only.
  auto parent = Make("P", 0);
  auto child = Make("C", 0, parent);
  parent->SetActive(false, true);
  ImVec4 colour;
  EXPECT_TRUE(RowColour(*child, colour));
  EXPECT_EQ(colour.x, 0.25f);
}

TEST_F(HierarchyRowsTest, TheWheelMovesTheScrollTargetHeldAtTheEndsAndTheColumnsFollowHalfway) {
  struct Case {
    const char* name;
    std::vector<float> wheel;
    float target;
    // Negative: not checked.
    float smoothed;
  };
  // One notch moves the target by 0.05 and each Step halves the remaining distance. Two notches
  // down give target 0.1 and smoothed 0.05, then 0.075 and 0.0875 in the still frames. Twenty-five
  // notches would reach 1.25 but are held at 1.
  const Case cases[] = {
      {"up at the top", {1.0f, 1.0f}, 0.0f, 0.0f},
      {"two notches down", {-2.0f}, 0.1f, 0.05f},
      {"then still frames", {-2.0f, 0.0f, 0.0f}, 0.1f, 0.0875f},
      {"past the bottom", std::vector<float>(25, -1.0f), 1.0f, -1.0f},
      {"down then up", {-1.0f, 1.0f}, 0.0f, 0.0125f},
  };
  for (const Case& c : cases) {
    HierarchyScroll scroll;
    for (float notches : c.wheel) scroll.Step(notches);
    EXPECT_NEAR(scroll.target, c.target, 1e-5f) << c.name;
    if (c.smoothed >= 0.0f) EXPECT_NEAR(scroll.smoothed, c.smoothed, 1e-5f) << c.name;
  }
}

}  // namespace
