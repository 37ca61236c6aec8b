/*
 * Checks how an editor window turns its fractions of the display into a rectangle, how the
 * EditorManager finds, opens, closes and maximises windows by name, and how it keeps the
 * selection. Nothing is drawn: the tests call LayOut, SetMaximised and the manager directly and
 * read the layout fields back. Two flags carry the window state, open for now and wasOpen for what
 * a restore should bring back. The manager is shared by the tests, so the list fixture fills its
 * window list before each test and empties it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EditorManager.h"
#include "EditorWindow.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "scene/Prefab.h"

namespace {

using VorrelEditor::EditorManager;
using VorrelEditor::EditorWindow;

// The smallest window that can be created: it takes over the base constructors and draws nothing,
// since only layout and state matter here.
class BlankWindow : public EditorWindow {
public:
  using EditorWindow::EditorWindow;
  void Draw() override {}
};

void ExpectRectangle(const EditorWindow& window, ImVec2 size, ImVec2 position) {
  EXPECT_FLOAT_EQ(window.layout.size.x, size.x) << window.layout.name;
  EXPECT_FLOAT_EQ(window.layout.size.y, size.y) << window.layout.name;
  EXPECT_FLOAT_EQ(window.layout.position.x, position.x) << window.layout.name;
  EXPECT_FLOAT_EQ(window.layout.position.y, position.y) << window.layout.name;
}

TEST(EditorWindowLayout, StartsOpenUnmaximisedAndUnplacedUntilLaidOut) {
  // The fractions are width, height, x and y, and the last argument is the order. On 1280 by 720
  // this gives 0.5 * 1280 = 640 wide, 0.25 * 720 = 180 high, at 0.1 * 1280 = 128 and 0.2 * 720 =
  // 144.
  BlankWindow window("Popup", 0.5f, 0.25f, 0.1f, 0.2f, 4);
  EXPECT_EQ(window.layout.name, "Popup");
  EXPECT_EQ(window.layout.order, 4);
  EXPECT_TRUE(window.layout.open);
  EXPECT_TRUE(window.layout.wasOpen);
  EXPECT_FALSE(window.layout.maximised);
  ExpectRectangle(window, {0.0f, 0.0f}, {0.0f, 0.0f});
  EXPECT_EQ(window.manager, EditorManager::GetEditorManager().get());

  window.LayOut({1280.0f, 720.0f});
  ExpectRectangle(window, {640.0f, 180.0f}, {128.0f, 144.0f});
  EXPECT_FLOAT_EQ(window.layout.displaySize.x, 1280.0f);
  EXPECT_FLOAT_EQ(window.layout.displaySize.y, 720.0f);
}

TEST(EditorWindowLayout, MaximisingFillsTheAreaBelowTheToolbarAndRestoringGoesBack) {
  BlankWindow window("Scene View Window", 0.525f, 0.7f, 0.175f, 0.03f, -1);
  window.LayOut({1280.0f, 720.0f});
  window.SetMaximised(true);
  // The height is 0.96 * 720 = 691.2, and the top edge is 0.04 of that reduced height, 27.648, not
  // of the full 720.
  ExpectRectangle(window, {1280.0f, 691.2f}, {0.0f, 27.648f});
  // The same flag again changes nothing, not even a layout moved meanwhile.
  window.layout.size = ImVec2(1.0f, 1.0f);
  window.SetMaximised(true);
  ExpectRectangle(window, {1.0f, 1.0f}, {0.0f, 27.648f});
  window.SetMaximised(false);
  // Restoring computes the rectangle again from the fractions, 0.525 * 1280 = 672 and 0.7 * 720 =
  // 504, so the 1 by 1 size set by hand is gone.
  ExpectRectangle(window, {672.0f, 504.0f}, {224.0f, 21.6f});
  // A later layout keeps the flag's rule.
  window.SetMaximised(true);
  window.LayOut({1000.0f, 500.0f});
  // Laying out while maximised uses the maximised rule on the new display: 0.96 * 500 = 480 and
  // 0.04 * 480 = 19.2.
  ExpectRectangle(window, {1000.0f, 480.0f}, {0.0f, 19.2f});
}

TEST(EditorWindowLayout, AClosedWindowOnlyStoresTheMaximisedFlag) {
  BlankWindow window("Sprite Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
  window.LayOut({1280.0f, 720.0f});
  window.layout.open = false;
  window.SetMaximised(true);
  EXPECT_TRUE(window.layout.maximised);
  ExpectRectangle(window, {512.0f, 216.0f}, {128.0f, 72.0f});
  // Reopened, the rectangle follows only the next change of the flag.
  window.layout.open = true;
  // The flag was already stored as true while the window was closed, so this call is no change and
  // the rectangle stays; it takes false and then true to apply it.
  window.SetMaximised(true);
  ExpectRectangle(window, {512.0f, 216.0f}, {128.0f, 72.0f});
  window.SetMaximised(false);
  window.SetMaximised(true);
  ExpectRectangle(window, {1280.0f, 691.2f}, {0.0f, 27.648f});
}

// The manager's window list, filled by hand: finding, opening, closing and maximising by name
// need no ImGui frame.
class EditorWindowList : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"Toolbar", "Hierachy Window", "Scene View Window", "Inspector Window", "Sprite Window"}) {
      auto window = std::make_shared<BlankWindow>(name, 0.5f, 0.5f, 0.0f, 0.0f, 0);
      window->LayOut({1280.0f, 720.0f});
      editor->GetWindows().push_back(window);
    }
    // Gives the tests one window that is closed and also remembered as closed, so the starting
    // state reads "OOOOc".
    editor->CloseWindow("Sprite Window");
  }
  void TearDown() override { editor->GetWindows().clear(); }

  // "o" open, "c" closed, capitals where the remembered state is open.
  std::string States() const {
    std::string states;
    for (const auto& window : editor->GetWindows()) {
      const char state = window->layout.open ? 'o' : 'c';
      // Shifts the letter to its capital. "C" is a window closed for the moment that a restore
      // will reopen, while "c" stays closed.
      states += window->layout.wasOpen ? static_cast<char>(state - 'a' + 'A') : state;
    }
    return states;
  }

  std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
};

TEST_F(EditorWindowList, FindsTheFirstWindowOfANameAndNothingForAnUnknownOne) {
  auto second = std::make_shared<BlankWindow>("Toolbar", 0.0f, 0.0f, 0.0f, 0.0f, 9);
  editor->GetWindows().push_back(second);
  EXPECT_EQ(editor->GetWindow("Toolbar"), editor->GetWindows().front());
  // The fixture's window is spelled "Hierachy Window", so the usual spelling finds nothing.
  EXPECT_EQ(editor->GetWindow("Hierarchy Window"), nullptr) << "names are matched exactly";
  editor->OpenWindow("Nowhere");
  editor->CloseWindow("Nowhere");
  editor->MaximiseWindow("Nowhere", true);
  // The three calls on an unknown name changed nothing; the sixth letter is the second "Toolbar"
  // added above.
  EXPECT_EQ(States(), "OOOOcO");
}

TEST_F(EditorWindowList, OpeningAndClosingSetTheRememberedStateToo) {
  EXPECT_EQ(States(), "OOOOc");
  editor->CloseWindow("Hierachy Window");
  EXPECT_EQ(States(), "OcOOc");
  editor->OpenWindow("Sprite Window");
  EXPECT_EQ(States(), "OcOOO");
}

// Maximising closes the others through open alone and leaves wasOpen set, which is how the restore
// can tell them from "Sprite Window", closed before it began.
TEST_F(EditorWindowList, MaximisingClosesTheOpenOthersAndRestoringReopensWhatWasOpen) {
  editor->MaximiseWindow("Scene View Window", true);
  EXPECT_EQ(States(), "CCOCc") << "the open others closed, remembered open; the closed one stays closed";
  EXPECT_TRUE(editor->GetWindow("Scene View Window")->layout.maximised);
  ExpectRectangle(*editor->GetWindow("Scene View Window"), {1280.0f, 691.2f}, {0.0f, 27.648f});

  editor->MaximiseWindow("Scene View Window", false);
  EXPECT_EQ(States(), "OOOOc");
  EXPECT_FALSE(editor->GetWindow("Scene View Window")->layout.maximised);
  ExpectRectangle(*editor->GetWindow("Scene View Window"), {640.0f, 360.0f}, {0.0f, 0.0f});
}

TEST_F(EditorWindowList, AWindowClosedWhileAnotherIsMaximisedStaysClosedOnRestore) {
  editor->MaximiseWindow("Scene View Window", true);
  // The inspector is already hidden at this point, but closing it by name also clears wasOpen,
  // turning "C" into "c", so the restore passes it over.
  editor->CloseWindow("Inspector Window");
  editor->MaximiseWindow("Scene View Window", false);
  EXPECT_EQ(States(), "OOOcc");
}

TEST(EditorWindowOrder, HigherOrdersComeFirst) {
  auto low = std::make_shared<BlankWindow>("Toolbar", 0.0f, 0.0f, 0.0f, 0.0f, -2);
  auto high = std::make_shared<BlankWindow>("Sprite Window", 0.0f, 0.0f, 0.0f, 0.0f, 3);
  auto same = std::make_shared<BlankWindow>("Material Window", 0.0f, 0.0f, 0.0f, 0.0f, 3);
  EXPECT_TRUE(EditorManager::CompareWindowOrder(high, low));
  EXPECT_FALSE(EditorManager::CompareWindowOrder(low, high));
  // Equal orders compare false both ways, as a sort comparator must; returning true for a tie
  // would break std::sort's ordering rule.
  EXPECT_FALSE(EditorManager::CompareWindowOrder(high, same));
  EXPECT_FALSE(EditorManager::CompareWindowOrder(same, high));
}

TEST(EditorSelection, SelectingReplacesAddingAppendsOnceAndNothingEmptiesItWithThePrefab) {
  std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager();
  auto objects = VorrelEngine::GameObjectManager::GetGameObjectManager();
  std::shared_ptr<VorrelEngine::GameObject> ship = objects->Instantiate("Ship");
  std::shared_ptr<VorrelEngine::GameObject> rock = objects->Instantiate("Rock");

  editor->SelectObject(ship);
  editor->AddToSelection(rock);
  // The ship is already selected, so adding it again neither duplicates it nor moves it behind the
  // rock.
  editor->AddToSelection(ship);
  EXPECT_EQ(editor->selection, (std::vector<std::shared_ptr<VorrelEngine::GameObject>>{ship, rock}));
  editor->SelectObject(rock);
  EXPECT_EQ(editor->selection, (std::vector<std::shared_ptr<VorrelEngine::GameObject>>{rock}));

  auto prefab = std::make_shared<VorrelEngine::Prefab>();
  editor->SelectObject(rock, prefab);
  EXPECT_EQ(editor->selectedPrefab, prefab);
  // A null object wins over the prefab passed with it: the selection is emptied and the prefab is
  // dropped too.
  editor->SelectObject(nullptr, prefab);
  EXPECT_TRUE(editor->selection.empty());
  EXPECT_EQ(editor->selectedPrefab, nullptr);
  objects->DestroyAllExcept(0);
}

}  // namespace
