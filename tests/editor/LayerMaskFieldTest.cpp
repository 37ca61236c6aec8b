/*
 * Drives the layer mask field with simulated clicks and checks what a choice in its popup does to
 * the mask's name and bits, and which caption its button carries. The fixture initialises the
 * layer registry before each test, because popup entries are picked by their position in it. The
 * first test changes a copy of each start mask through the fixture's click helper, the second
 * recognises a caption by the id of the clicked button, and the last checks the chosen-layer rule
 * without drawing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ImGuiHarness.h"
#include "LayerMaskField.h"
#include "object/LayerMask.h"
#include "object/LayerTagManager.h"

namespace {

using VorrelEngine::LayerMask;
using VorrelEngine::LayerTagManager;

const std::uint64_t All = LayerMask::Everything().GetValue();

// Items in registry order: Everything, Nothing, Default 1, Editor 4, Player 8, Enemy 16, UI 32,
// Minimap 64.
enum Item { EverythingItem, NothingItem, DefaultItem, EditorItem, PlayerItem };

class LayerMaskFieldTest : public ::testing::Test {
protected:
  void SetUp() override { LayerTagManager::GetLayerTagManager()->Initialise(); }

  // Opens the popup through the field's button and chooses `item`; the button's id as drawn
  // before the choice lands in `caption`.
  void Choose(LayerMask& mask, int item) {
    ImGuiHarness ui;
    const auto draw = [&] { VorrelEditor::LayerMaskField("Mask", mask); };
    ui.Frame(draw);
    // The label stands left of the button, so the click point is the label's width plus 16 pixels
    // to the right. It must be measured with the same text that the field is drawn with.
    buttonAt = ImVec2(ui.origin.x + ImGui::CalcTextSize("Mask").x + 16.0f, ui.origin.y + 4.0f);
    ui.Click(buttonAt, draw);
    popupOpened = ui.PopupOpen();
    ui.Frame(draw);
    ui.Click(ui.PopupItem(item, ImGui::GetTextLineHeightWithSpacing()), draw);
  }

  ImVec2 buttonAt;
  bool popupOpened = false;
};

TEST_F(LayerMaskFieldTest, ChoosingALayerSetsClearsOrTogglesTheMask) {
  struct Case {
    LayerMask start;
    int item;
    std::string name;
    std::uint64_t value;
  };
  // Toggling works on the layer's bits as a group: 1 with Player's 8 gives 9, and 9 with Player
  // again gives 1. The result can override the name: clearing the last bit gives Nothing, and
  // filling the one gap in All ^ 1 gives Everything.
  const Case cases[] = {
      {LayerMask("Default", 1), NothingItem, "Nothing", 0},
      {LayerMask("Default", 1), EverythingItem, "Everything", All},
      // Bits not all set: the layer lends its name, then toggles in.
      {LayerMask("Default", 1), PlayerItem, "Player", 9},
      {LayerMask("Nothing", 0), EditorItem, "Editor", 4},
      // Bits all set: the name stays, the bits go.
      {LayerMask("Default", 9), PlayerItem, "Default", 1},
      {LayerMask("Default", 1), DefaultItem, "Nothing", 0},
      {LayerMask("Mixed bag", All ^ 1), DefaultItem, "Everything", All},
  };
  for (const Case& c : cases) {
    LayerMask mask = c.start;
    Choose(mask, c.item);
    EXPECT_TRUE(popupOpened) << c.start.GetName() << " item " << c.item;
    EXPECT_EQ(mask.GetName(), c.name) << c.start.GetName() << " item " << c.item;
    EXPECT_EQ(mask.GetValue(), c.value) << c.start.GetName() << " item " << c.item;
  }
}

TEST_F(LayerMaskFieldTest, TheButtonShowsMixedForSeveralBitsUnlessTheyAreEverything) {
  struct Case {
    LayerMask mask;
    std::string caption;
  };
  const Case cases[] = {{LayerMask("Default", 9), "Mixed"},
                        {LayerMask("Everything", All), "Everything"},
                        {LayerMask("Player", 8), "Player"},
                        {LayerMask("Nothing", 0), "Nothing"}};
  for (const Case& c : cases) {
    ImGuiHarness ui;
    LayerMask mask = c.mask;
    ImGuiID expected = 0;
    const auto draw = [&] {
      // Hashed in the same window scope as the field's button, so the two ids agree only if the
      // button's label is this caption.
      expected = ImGui::GetID(c.caption.c_str());
      VorrelEditor::LayerMaskField("Mask", mask);
    };
    ui.Frame(draw);
    ui.Click(ImVec2(ui.origin.x + ImGui::CalcTextSize("Mask").x + 16.0f, ui.origin.y + 4.0f), draw);
    // ImGui keeps the last active id after the mouse is released, when the active id itself is
    // already cleared.
    EXPECT_EQ(ui.context->LastActiveId, expected) << c.caption;
  }
}

TEST(LayerShownChosenTest, ANonZeroLayerWhollyInTheMaskOrZeroOverZero) {
  struct Case {
    LayerMask layer;
    std::uint64_t mask;
    bool chosen;
  };
  // Sharing some bits is not enough: Everything over 9 is not chosen. Nothing has no bits to miss,
  // so it needs its own rule and counts only over an empty mask.
  const Case cases[] = {
      {LayerMask::Nothing(), 0, true},       {LayerMask::Nothing(), 1, false},
      {LayerMask("Default", 1), 9, true},    {LayerMask("Player", 8), 1, false},
      {LayerMask::Everything(), All, true},  {LayerMask::Everything(), 9, false},
      {LayerMask("Default", 1), 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VorrelEditor::LayerShownChosen(c.layer, LayerMask("", c.mask)), c.chosen)
        << c.layer.GetName() << " over " << c.mask;
  }
}

}  // namespace
