/*
 * Exercises the UI manager's bookkeeping without running an update: start and stop, the element
 * list with its per-kind lists, and the base element class. AddElement appends to the general list
 * and to the list matching the element's kind, and RemoveElement undoes one such addition. Each
 * real change sets the static layoutDirty, which the tests clear beforehand to see who set it. The
 * last test needs no manager and covers the base element's reading, cloning and creation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/JsonTestSupport.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIElement.h"
#include "ui/UIManager.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;

namespace {

// A manager of its own, so the shared one's lists stay as other tests left them.
class UIManagerTest : public ::testing::Test {
protected:
  void SetUp() override { Debug::ClearHistories(); }
  // layoutDirty and inputDelay are static, so a manager per test does not isolate them and they
  // are put back by hand.
  void TearDown() override {
    UIManager::layoutDirty = false;
    UIManager::inputDelay = 10;
    Debug::ClearHistories();
  }
  UIManager ui;
};

TEST_F(UIManagerTest, InitialiseAndUninitialiseLogAndKeepTheRegistrations) {
  // Any value other than 10 would do; it makes the reset by Initialise visible.
  UIManager::inputDelay = 3;
  EXPECT_TRUE(ui.Initialise());
  EXPECT_EQ(UIManager::inputDelay, 10);
  const auto image = std::make_shared<Image>();
  ui.AddElement(image);
  ui.navigableButtons.push_back(std::make_shared<Button>());
  EXPECT_TRUE(ui.Uninitialise());
  // Uninitialise drops the navigation list that was built up, but the registered image stays.
  EXPECT_TRUE(ui.navigableButtons.empty());
  EXPECT_EQ(ui.GetImages().size(), 1u);
  EXPECT_EQ(ui.GetName(), "UI Manager");
  EXPECT_TRUE(ui.IsProfiling());
  // The whole history is compared, so this also shows that AddElement writes no log line.
  EXPECT_EQ(Debug::GetSystemHistory(), (std::vector<std::string>{"[SYSTEM_DEBUG] UI Manager: Initialised Successfully.",
                                                                 "[SYSTEM_DEBUG] UI Manager: Uninitialised Successfully."}));
}

TEST_F(UIManagerTest, ElementsAreListedInAttachOrderAndByKind) {
  const auto canvas = std::make_shared<Canvas>();
  const auto button = std::make_shared<Button>();
  const auto image = std::make_shared<Image>();
  const auto second = std::make_shared<Image>();
  // The kinds are mixed on purpose: the general list must keep this order, while each kind's list
  // keeps only its own elements in the same relative order.
  for (const std::shared_ptr<UIElement>& element : std::vector<std::shared_ptr<UIElement>>{image, button, canvas, second}) {
    UIManager::layoutDirty = false;
    ui.AddElement(element);
    EXPECT_TRUE(UIManager::layoutDirty) << element->GetTypeName();
  }
  EXPECT_EQ(ui.GetElements(), (std::vector<std::shared_ptr<UIElement>>{image, button, canvas, second}));
  EXPECT_EQ(ui.GetButtons(), (std::vector<std::shared_ptr<Button>>{button}));
  EXPECT_EQ(ui.GetCanvases(), (std::vector<std::shared_ptr<Canvas>>{canvas}));
  EXPECT_EQ(ui.GetImages(), (std::vector<std::shared_ptr<Image>>{image, second}));

  UIManager::layoutDirty = false;
  ui.RemoveElement(image);
  EXPECT_TRUE(UIManager::layoutDirty);
  EXPECT_EQ(ui.GetElements(), (std::vector<std::shared_ptr<UIElement>>{button, canvas, second}));
  EXPECT_EQ(ui.GetImages(), (std::vector<std::shared_ptr<Image>>{second}));

  UIManager::layoutDirty = false;
  // The image is already gone, so this call changes nothing and must not ask for a layout rebuild.
  ui.RemoveElement(image);
  EXPECT_FALSE(UIManager::layoutDirty) << "nothing left to remove";
}

TEST_F(UIManagerTest, ATwiceAddedElementLeavesOneEntryPerRemoval) {
  const auto image = std::make_shared<Image>();
  ui.AddElement(image);
  ui.AddElement(image);
  // Additions are not checked for duplicates and a removal takes out one entry: two additions
  // minus one removal leave one entry in both lists.
  ui.RemoveElement(image);
  EXPECT_EQ(ui.GetImages().size(), 1u);
  EXPECT_EQ(ui.GetElements().size(), 1u);
}

TEST_F(UIManagerTest, AnElementWhoseClassIsNotItsKindJoinsOnlyTheElementList) {
  // A bare base carries the canvas value but is no canvas.
  const auto bare = std::make_shared<UIElement>();
  ui.AddElement(bare);
  EXPECT_EQ(ui.GetElements().size(), 1u);
  EXPECT_TRUE(ui.GetCanvases().empty());
}

TEST(UIElementBase, DeclinesEveryKeyAndClonesItsNameAndKind) {
  for (const char* json : {R"({"Name": "Menu"})", R"({"Enabled": false})", R"({"Other": 1})"}) {
    SCOPED_TRACE(json);
    TestSupport::JsonInput input(json);
    ASSERT_TRUE(input.Step());
    // The first Step takes the opening brace and the second the key, which leaves the handler
    // where Deserialize expects it.
    ASSERT_TRUE(input.Step());
    UIElement element;
    EXPECT_FALSE(element.Deserialize(input.Reader(), input.Stream(), input.Handler()));
    EXPECT_EQ(element.GetName(), "UIElement");
  }
  // Name and kind both differ from the defaults, which separates Clone from Create: the clone
  // keeps "Menu" and Image, while Create starts again with "UIElement" and Canvas.
  UIElement element("Menu", UIElementType::Image);
  const auto copy = std::dynamic_pointer_cast<UIElement>(element.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Menu");
  EXPECT_EQ(copy->uiType, UIElementType::Image);
  EXPECT_NE(copy->GetObjectID(), element.GetObjectID());
  const auto made = std::dynamic_pointer_cast<UIElement>(element.Create(nullptr));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "UIElement");
  EXPECT_EQ(made->uiType, UIElementType::Canvas);
  EXPECT_EQ(Button().uiType, UIElementType::Button);
  EXPECT_EQ(Canvas().uiType, UIElementType::Canvas);
}

}  // namespace
