/*
 * Drives the whole editor with injected mouse, wheel and key input and checks what the hierarchy
 * window and its popup do. Each test writes a small scene, then starts the editor in the child
 * process of EXPECT_EXIT, where a Script runs one queued step per frame. Steps record named facts,
 * and the parent process compares them once the child has exited. All steps must be queued before
 * StepFrames is called, because the number of frames is taken from the queue. Within a test the
 * steps build on each other: selection, open rows, parents and pointer position carry over.
 */
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorCommand.h"
#include "EditorManager.h"
#include "EditorWindow.h"
#include "HierachyPopupWindow.h"
#include "HierachyWindow.h"
#include "HierarchyRows.h"
#include "StartEditor.h"
#include "assets/AssetManager.h"
#include "graphics/Camera.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "platform/TestSeams.h"
#include "platform/VirtualKeys.h"
#include "runtime/Application.h"
#include "runtime/ProgramRun.h"
#include "scene/Prefab.h"
#include "transform/Transform.h"
#include "window/Window.h"

namespace {

using namespace VorrelEngine;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;
using VorrelEditor::EditorManager;
using VorrelEditor::EditorWindow;
using VorrelEditor::HierachyWindow;
namespace VK = Platform::VirtualKey;

// transformKeys is pasted in right after the Transform's name, so it has to be empty or begin with
// a comma, as in ", \"Parent ID\": 500".
std::string Body(const std::string& name, int order, int hideFlags, const std::string& transformKeys = "") {
  return "{\"Name\": \"" + name + "\", \"Shown Order\": " + std::to_string(order) +
         ", \"Hide Flags\": " + std::to_string(hideFlags) + ", \"Active\": true, \"Components\": [{\"Name\": \"Transform\"" +
         transformKeys + "}]}";
}

// "Hall.json", build index 1, so the start-up loads it at the first frame: roots Alpha, Beta
// and Gamma, Beta's children Kid1 and Kid2 (shown orders 30 and 20), and Ghost, whose hide flags
// hold 0x01.
void WriteHall(const std::filesystem::path& folder) {
  // The stream below does not create missing folders, so they have to exist first.
  std::filesystem::create_directories(folder / "Resources/Scene");
  // Beta's Transform ID 500 is what the Parent ID of both kids refers to. Kid1 is written before
  // Kid2 but has the higher shown order, so file order and row order can be told apart.
  std::ofstream(folder / "Resources/Scene/Hall.json")
      << "{\"Type\": \"Scene\", \"Name\": \"Hall.json\", \"Path\": \"Resources/Scene/\", \"Build Index\": 1, "
         "\"Game Objects\": ["
      << Body("Alpha", 1, 0) << ", " << Body("Beta", 2, 0, ", \"Transform ID\": 500") << ", "
      << Body("Kid1", 30, 0, ", \"Parent ID\": 500") << ", " << Body("Kid2", 20, 0, ", \"Parent ID\": 500") << ", "
      << Body("Ghost", 3, 1) << ", " << Body("Gamma", 4, 0) << "]}";
}

// The names are separated by single spaces with none at the end, and an empty list gives an empty
// string, which is how a cleared selection appears in the facts.
std::string Names(const std::vector<std::shared_ptr<GameObject>>& objects) {
  std::string names;
  for (const auto& object : objects) names += (names.empty() ? "" : " ") + object->GetName();
  return names;
}

// A root gives "-", so that a missing parent is visible in a fact.
std::string ParentName(const std::shared_ptr<GameObject>& object) {
  const std::shared_ptr<Transform> parent = object->GetTransform()->GetParent();
  return parent ? parent->GetGameObject()->GetName() : "-";
}

// One action per frame, from frame 3 on (the scene is loaded by then). What a frame injects
// reaches ImGui in that frame's drawing, so a check comes a frame after the input it follows.
class Script {
public:
  // The parameter is moved into the member of the same name, so the next initialiser has to go
  // through this->editor. That works because editor is declared before hierarchy, and members are
  // initialised in the order of declaration. The hierarchy window and the platform window must
  // already exist, so a Script is built after the editor has started.
  Script(std::shared_ptr<EditorManager> editor)
      : editor(std::move(editor)),
        hierarchy(std::dynamic_pointer_cast<HierachyWindow>(this->editor->GetWindow("Hierachy Window"))),
        window(Window::GetWindow()->GetHandle()) {}

  void Then(std::function<void()> step) { steps.push_back(std::move(step)); }
  // The position is a function and is called when the step runs, not when it is queued. Rows move
  // and popups open during the script, so a point worked out in advance would be out of date. The
  // coordinates are cut to whole pixels.
  void MoveTo(std::function<ImVec2()> where) {
    Then([this, where] {
      const ImVec2 point = where();
      Platform::InjectCursorPosition(window, static_cast<int>(point.x), static_cast<int>(point.y));
    });
  }
  // Takes three frames: move, press, release. The step queued next therefore runs in the frame
  // after the release.
  void Click(std::function<ImVec2()> where, int button = VK::LeftButton) {
    MoveTo(std::move(where));
    Then([button] { Platform::InjectMouseButton(button, true); });
    Then([button] { Platform::InjectMouseButton(button, false); });
  }
  // Takes five frames. The empty step keeps the button down over the target for one more drawn
  // frame before the release, so the drop target has been seen under the pointer by then.
  void Drag(std::function<ImVec2()> from, std::function<ImVec2()> to) {
    MoveTo(std::move(from));
    Then([] { Platform::InjectMouseButton(VK::LeftButton, true); });
    MoveTo(std::move(to));
    Then([] {});
    Then([] { Platform::InjectMouseButton(VK::LeftButton, false); });
  }
  // The key stays down until a matching call releases it, so the clicks queued in between are made
  // with the modifier held.
  void Key(int key, bool down) {
    Then([key, down] { Platform::InjectKey(key, down); });
  }

  // The row of the object of that name, as last drawn.
  std::function<ImVec2()> Row(const std::string& name) const {
    // Takes the first row of that name. If there is none, for instance because its parent is
    // closed, the point lies outside the window at (-1, -1) and a click there hits no row. The
    // function holds this, so the Script has to outlive it.
    return [this, name] {
      const auto& rows = hierarchy->GetShownObjects();
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->GetName() == name) return hierarchy->GetRowPoint(i);
      }
      return ImVec2(-1.0f, -1.0f);
    };
  }
  // Inside the tree column, below its rows.
  std::function<ImVec2()> EmptySpace() const {
    // The height is four fifths of the way down the window, so the open rows have to end above
    // that.
    return [this] {
      const ImVec2 first = hierarchy->GetRowPoint(0);
      return ImVec2(first.x, hierarchy->layout.position.y + 0.8f * hierarchy->layout.size.y);
    };
  }
  // The popup's button at that place from the top.
  static std::function<ImVec2()> PopupButton(int index) {
    // Index 0 is the top button. The point is reckoned from where the popup's contents start: for
    // index 2 it is two button heights and two gaps down, plus half a height to reach the middle.
    // This holds only while the popup is a plain column of equally high buttons.
    return [index] {
      ImGuiWindow* popup = PopupWindow();
      if (!popup) return ImVec2(-1.0f, -1.0f);
      const ImGuiStyle& style = ImGui::GetStyle();
      const float height = ImGui::GetFrameHeight();
      return ImVec2(popup->DC.CursorStartPos.x + 20.0f,
                    popup->DC.CursorStartPos.y + static_cast<float>(index) * (height + style.ItemSpacing.y) + height / 2.0f);
    };
  }
  // Gives the popup opened last, or null if none is open. The entry's window can also be null
  // until the popup has been drawn for the first time, so callers check the result.
  static ImGuiWindow* PopupWindow() {
    ImGuiContext& context = *ImGui::GetCurrentContext();
    return context.OpenPopupStack.empty() ? nullptr : context.OpenPopupStack.back().Window;
  }
  // The reorder column's button ("V" or "^") on that row.
  std::function<ImVec2()> ReorderButton(const std::string& name, bool up) const {
    // The buttons are 14 pixel squares, "V" on the left and "^" one square and one gap to its
    // right, and the 7 leads to the middle. Row 2 thus starts two squares and two gaps down. The
    // column has its own layout, so its start is read from its own window, not from the tree's
    // rows.
    return [this, name, up] {
      const auto& rows = hierarchy->GetShownObjects();
      std::size_t row = 0;
      while (row < rows.size() && rows[row]->GetName() != name) ++row;
      ImGuiWindow* column = nullptr;
      for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        // ImGui puts the parent's name and a slash before a child window's name and an id after
        // it, so the column is found by a part of its name.
        if (std::strstr(window->Name, "/Hierarchy Reorder")) column = window;
      }
      if (!column) return ImVec2(-1.0f, -1.0f);
      const ImGuiStyle& style = ImGui::GetStyle();
      const ImVec2 start = column->DC.CursorStartPos;
      return ImVec2(start.x + 7.0f + (up ? 14.0f + style.ItemSpacing.x : 0.0f),
                    start.y + static_cast<float>(row) * (14.0f + style.ItemSpacing.y) + 7.0f);
    };
  }

  // Step 0 runs in frame 3. Earlier frames and those after the last step do nothing.
  void Run(int frame) {
    const int step = frame - 3;
    if (step >= 0 && step < static_cast<int>(steps.size())) steps[static_cast<std::size_t>(step)]();
  }
  // Leaves room for the frames before the first step and after the last one: ten steps run in
  // frames 3 to 12, and the result is 14.
  int Frames() const { return static_cast<int>(steps.size()) + 4; }

  std::shared_ptr<EditorManager> editor;
  std::shared_ptr<HierachyWindow> hierarchy;

private:
  Platform::WindowHandle window;
  std::vector<std::function<void()>> steps;
};

// A macro rather than a function, because it declares the locals that the test body goes on to
// use, and the working folder lasts as long as their scope. Exit codes 1 and 2 tell which start
// failed, as the tests expect 0. The last line has no semicolon; the caller writes it.
#define START_EDITOR_IN_HALL()                             \
  TestSupport::ScopedWorkingDir here(run.Folder());        \
  if (!StartUp()) EndGlChild(1);                           \
  if (!VorrelEditor::StartEditor()) EndGlChild(2);         \
  std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager(); \
  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager(); \
  Script script(editor);                                   \
  const auto find = [&](const char* name) { return objects->GetGameObjectByName(name); }

TEST(HierarchyWindow, ListsTheSceneTreeAndSelectsByClickCtrlShiftRightAndDoubleClick) {
  ProgramRun run;
  WriteHall(run.Folder());
  EXPECT_EXIT(
      {
        START_EDITOR_IN_HALL();
        const auto selection = [&] { return Names(editor->selection); };
        script.Then([&] {
          // ImGui keeps a window it has once created, so finding it by name does not show that it
          // is still being drawn; WasActive does.
          ImGuiWindow* titled = ImGui::FindWindowByName("Hierarchy - Hall.json");
          Fact("titled window drawn", titled && titled->WasActive);
          // The count takes in children of closed parents: five objects are counted while three
          // rows are open.
          Fact("count", script.hierarchy->GetShownCount());
          Fact("closed rows", Names(script.hierarchy->GetShownObjects()));
          // A selected child opens its parent, which then stays open.
          editor->SelectObject(find("Kid1"));
        });
        script.Then([] {});
        script.Then([&] {
          // The rows read here were drawn while Kid1 was still selected. The step after this one
          // reads them again, drawn without a selection, to show that Beta stays open.
          editor->SelectObject(nullptr);
          Fact("open rows", Names(script.hierarchy->GetShownObjects()));
        });
        script.Then([&] { Fact("rows after", Names(script.hierarchy->GetShownObjects())); });
        script.Click(script.Row("Alpha"));
        script.Then([&] { Fact("click", selection()); });
        script.Key(VK::Control, true);
        script.Click(script.Row("Gamma"));
        script.Then([&] { Fact("ctrl-click", selection()); });
        script.Click(script.Row("Alpha"));
        script.Then([&] { Fact("ctrl-click again", selection()); });
        script.Key(VK::Control, false);
        script.Click(script.Row("Alpha"));
        script.Key(VK::Shift, true);
        script.Click(script.Row("Gamma"));
        script.Then([&] { Fact("shift range", selection()); });
        script.Key(VK::Shift, false);
        script.Click(script.Row("Gamma"));
        script.Key(VK::Shift, true);
        script.Click(script.Row("Gamma"));
        script.Then([&] { Fact("shift on the same row", selection()); });
        // No anchor now: the first Shift-click sets one; a child row stands at its root's place.
        script.Click(script.Row("Kid2"));
        script.Click(script.Row("Alpha"));
        script.Then([&] { Fact("shift range from a child", selection()); });
        script.Key(VK::Shift, false);
        script.MoveTo(script.Row("Kid1"));
        script.Then([] { Platform::InjectMouseButton(VK::RightButton, true); });
        script.Then([&] {
          // The button is still down here and is released at the end of this step, so both the
          // selection and the popup come from the press, not from the release.
          Fact("right press", selection());
          ImGuiWindow* popup = Script::PopupWindow();
          const ImVec2 row = script.Row("Kid1")();
          // The pointer was injected in whole pixels, so the row's point has to be cut the same
          // way before the two are compared.
          Fact("popup at the pointer", popup && static_cast<int>(popup->Pos.x) == static_cast<int>(row.x) &&
                                           static_cast<int>(popup->Pos.y) == static_cast<int>(row.y));
          Platform::InjectMouseButton(VK::RightButton, false);
        });
        // The first click outside closes the popup; the next one on empty space clears.
        script.Click(script.EmptySpace());
        script.Then([&] {
          Fact("popup after a click outside", Script::PopupWindow() != nullptr);
          Fact("selection after closing", selection());
        });
        script.Click(script.EmptySpace());
        script.Then([&] { Fact("empty space", selection()); });
        // Far away, so the camera is still on its way when the fact is taken.
        script.Then([&] { find("Gamma")->GetTransform()->SetPosition(Vector2(500.0f, 0.0f)); });
        script.Click(script.Row("Gamma"));
        script.Then([] { Platform::InjectMouseButton(VK::LeftButton, true, 2); });
        script.Then([] { Platform::InjectMouseButton(VK::LeftButton, false); });
        script.Then([&] { Fact("followed", editor->followTarget ? editor->followTarget->GetName() : "-"); });
        StepFrames(script.Frames(), [&](int frame) { script.Run(frame); });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  // Read only after EXPECT_EXIT has returned, as the child records the facts while it runs. They
  // come back as text, so a bool reads "true" or "false" and a number is compared as a string.
  auto facts = run.Facts();
  EXPECT_EQ(facts["titled window drawn"], "true");
  EXPECT_EQ(facts["count"], "5") << "neither Ghost nor the editor camera counts";
  EXPECT_EQ(facts["closed rows"], "Alpha Beta Gamma");
  EXPECT_EQ(facts["open rows"], "Alpha Beta Kid2 Kid1 Gamma") << "children by shown order";
  EXPECT_EQ(facts["rows after"], "Alpha Beta Kid2 Kid1 Gamma");
  EXPECT_EQ(facts["click"], "Alpha");
  EXPECT_EQ(facts["ctrl-click"], "Alpha Gamma");
  EXPECT_EQ(facts["ctrl-click again"], "Gamma");
  // Kid1 comes before Kid2 here although the rows show them the other way round, because the range
  // is not listed in row order.
  EXPECT_EQ(facts["shift range"], "Alpha Beta Kid1 Kid2 Gamma") << "every shown object between, by id";
  EXPECT_EQ(facts["shift on the same row"], "Gamma");
  // Kid2 counts as its root Beta, so the range runs from Alpha to Beta, and neither kid is
  // selected.
  EXPECT_EQ(facts["shift range from a child"], "Alpha Beta");
  EXPECT_EQ(facts["right press"], "Kid1");
  EXPECT_EQ(facts["popup at the pointer"], "true");
  EXPECT_EQ(facts["popup after a click outside"], "false");
  // The click that closes the popup does not reach the window's empty space, so Kid1 stays
  // selected until the second click.
  EXPECT_EQ(facts["selection after closing"], "Kid1");
  EXPECT_EQ(facts["empty space"], "");
  EXPECT_EQ(facts["followed"], "Gamma");
}

// Two buttons that can be dragged: the "Prefab" payloads "Crate.json" and "Nothing.json", as
// the file explorer sends them (a name in a block of 128 bytes).
class PrefabSource : public EditorWindow {
public:
  PrefabSource() : EditorWindow("Prefab Source", 0.1f, 0.1f, 0.0f, 0.0f, -10) {}
  void Draw() override {
    ImGui::SetNextWindowPos(ImVec2(1500.0f, 900.0f));
    ImGui::SetNextWindowSize(ImVec2(200.0f, 100.0f));
    ImGui::Begin("Prefab Source");
    for (int i = 0; i < 2; ++i) {
      const char* name = i == 0 ? "Crate.json" : "Nothing.json";
      ImGui::Button(name);
      // The middle of the button just drawn, kept for the script's drags. It is valid once the
      // window has been drawn for the first time.
      points[i] = ImVec2((ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2.0f,
                         (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2.0f);
      // Applies to the last item, so it has to follow the button directly, before any other item
      // is drawn.
      if (ImGui::BeginDragDropSource()) {
        char block[128] = {};
        // Copies at most 127 bytes into the zeroed block, so the name always ends in a zero. ImGui
        // copies the whole block in the next call, so it may be a local.
        std::strncpy(block, name, sizeof block - 1);
        ImGui::SetDragDropPayload("Prefab", block, sizeof block);
        ImGui::TextUnformatted(name);
        ImGui::EndDragDropSource();
      }
    }
    ImGui::End();
  }
  ImVec2 points[2];
};

TEST(HierarchyWindow, ReordersReparentsByDragAndDropDropsPrefabsInAndScrollsWithTheWheel) {
  ProgramRun run;
  WriteHall(run.Folder());
  EXPECT_EXIT(
      {
        START_EDITOR_IN_HALL();
        auto source = std::make_shared<PrefabSource>();
        editor->GetWindows().push_back(source);
        const auto children = [&](const char* name) {
          // Each name is followed by a space, the last one too, which is why the expected text has
          // a space before the bar.
          std::string names;
          for (const auto& child : VorrelEditor::SortedChildren(*find(name)->GetTransform())) {
            names += child->GetGameObject()->GetName() + " ";
          }
          return names;
        };
        const auto crates = [&] {
          std::vector<std::shared_ptr<GameObject>> found;
          for (const auto& object : objects->GetAllGameObjects(1)) {
            if (object->GetName() == "Crate") found.push_back(object);
          }
          return found;
        };
        const auto rows = [&] { return Names(script.hierarchy->GetShownObjects()); };
        script.Then([&] {
          // Selecting Kid1 opens Beta, so that both kids have rows to click and drag later.
          editor->SelectObject(find("Kid1"));
          const std::shared_ptr<GameObject> crate = objects->Instantiate("Crate");
          AssetManager::GetAssetManager()->SaveAssetToFile(crate->CreatePrefab(), "Crate", "Resources/Prefabs/");
          // The object was needed only to save a prefab file. With it gone, the crates counted
          // later are those made by the drops.
          objects->Destroy(crate);
          // Moved away from the origin, so that a prefab placed at the camera can be told from one
          // left at (0, 0).
          editor->editorCamera->GetGameObject()->GetTransform()->SetPosition(Vector2(3.0f, 4.0f));
        });
        script.Then([] {});
        script.Then([&] { editor->SelectObject(nullptr); });
        script.Click(script.ReorderButton("Kid1", true));
        script.Then([&] { Fact("^ on the second child", children("Beta") + "| " + rows()); });
        script.Click(script.ReorderButton("Alpha", false));
        script.Then([&] {
          Fact("V on the first root", rows());
          Fact("first root's order", static_cast<int>(find("Alpha")->GetShownOrder()));
        });
        script.Drag(script.Row("Alpha"), script.Row("Gamma"));
        script.Then([&] { Fact("dropped on a row", ParentName(find("Alpha"))); });
        script.Drag(script.Row("Beta"), script.Row("Kid1"));
        script.Then([&] { Fact("dropped on its child", ParentName(find("Beta")) + " " + ParentName(find("Kid1"))); });
        script.Drag(script.Row("Kid2"), script.EmptySpace());
        script.Then([&] { Fact("dropped on the window", ParentName(find("Kid2"))); });
        script.Drag([&] { return source->points[0]; }, script.EmptySpace());
        script.Then([&] {
          const auto made = crates();
          Fact("prefab on the window", static_cast<int>(made.size()));
          // back() may not be called on an empty vector; the count recorded above already shows
          // the failure.
          if (made.empty()) return;
          const Vector2 at = made.back()->GetTransform()->GetPosition();
          const Vector2 camera = editor->editorCamera->GetGameObject()->GetTransform()->GetPosition();
          // The comparison goes through to_string as a number, so a match reads "1" and not
          // "true".
          Fact("prefab placed", ParentName(made.back()) + " " + std::to_string(at.x == camera.x && at.y == camera.y));
        });
        script.Drag([&] { return source->points[0]; }, script.Row("Gamma"));
        // A frame later, so a second delivery would show.
        script.Then([] {});
        script.Then([&] {
          const auto made = crates();
          Fact("prefab on a row", static_cast<int>(made.size()));
          if (!made.empty()) Fact("prefab's parent", ParentName(made.back()));
          // Taken after both crates exist, so the drop of the unknown name is compared with the
          // latest state.
          Fact("count before", static_cast<int>(objects->GetAllGameObjects(1).size()));
        });
        script.Drag([&] { return source->points[1]; }, script.EmptySpace());
        script.Then([&] { Fact("count after", static_cast<int>(objects->GetAllGameObjects(1).size())); });
        script.Then([&] { Platform::InjectWheel(-2.0f); });
        script.Then([&] {
          Fact("wheel", std::to_string(script.hierarchy->GetScroll().target) + " " +
                            std::to_string(script.hierarchy->GetScroll().smoothed));
        });
        script.Then([&] { Fact("wheel next frame", std::to_string(script.hierarchy->GetScroll().smoothed)); });
        StepFrames(script.Frames(), [&](int frame) { script.Run(frame); });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  // Kid1 had 30 and the row above it, Kid2, had 20. After the trade Kid1 sorts first.
  EXPECT_EQ(facts["^ on the second child"], "Kid1 Kid2 | Alpha Beta Kid1 Kid2 Gamma");
  EXPECT_EQ(facts["V on the first root"], "Alpha Beta Kid1 Kid2 Gamma") << "roots keep their id order";
  EXPECT_EQ(facts["first root's order"], "2") << "traded with Beta's";
  EXPECT_EQ(facts["dropped on a row"], "Gamma");
  // Beta would have become a child of its own child. Beta is still a root and Kid1 still belongs
  // to it.
  EXPECT_EQ(facts["dropped on its child"], "- Beta") << "refused";
  EXPECT_EQ(facts["dropped on the window"], "-");
  EXPECT_EQ(facts["prefab on the window"], "1");
  EXPECT_EQ(facts["prefab placed"], "- 1") << "a root at the editor camera's position";
  EXPECT_EQ(facts["prefab on a row"], "2") << "one more, delivered once";
  EXPECT_EQ(facts["prefab's parent"], "Gamma");
  EXPECT_EQ(facts["count after"], facts["count before"]) << "no prefab of that name";
  // Two notches set the target to 0.1, and the smoothed value covers half the way in each frame:
  // 0.05, then 0.075. to_string writes six decimals, hence the zeros.
  EXPECT_EQ(facts["wheel"], "0.100000 0.050000");
  EXPECT_EQ(facts["wheel next frame"], "0.075000");
}

// The popup's buttons from the top, with a selection.
enum PopupButton { CreateObject, Paste, CreateChild, Cut, Copy, Duplicate, Delete, CreatePrefab };

TEST(HierarchyWindow, ThePopupButtonsCreateEditAndSaveObjectsAndCloseThePopup) {
  ProgramRun run;
  WriteHall(run.Folder());
  EXPECT_EXIT(
      {
        START_EDITOR_IN_HALL();
        const auto selection = [&] { return Names(editor->selection); };
        // A right click on the row, then a click on the button; what stands after it.
        const auto press = [&](std::function<ImVec2()> row, PopupButton button, std::function<void()> check) {
          // Takes seven frames. The right click selects the row as well as opening the popup, so
          // the buttons that need a selection are there when the second click looks for its place.
          script.Click(std::move(row), VK::RightButton);
          script.Click(Script::PopupButton(button));
          script.Then(std::move(check));
        };
        std::string closed;
        std::shared_ptr<GameObject> beta;
        std::shared_ptr<GameObject> gamma;
        script.Then([&] {
          // Opens Beta.
          editor->SelectObject(find("Kid1"));
          // Kept as pointers so that later steps can read the hide flags of these very objects
          // after Cut and Delete.
          beta = find("Beta");
          gamma = find("Gamma");
          // Far enough that the camera is still on its way to Gamma when Paste is pressed. The
          // follow target is then cleared by the paste and not by arriving.
          gamma->GetTransform()->SetPosition(Vector2(500.0f, 0.0f));
        });
        const auto popupClosed = [&] { closed += Script::PopupWindow() ? "open " : "closed "; };
        press(script.Row("Alpha"), CreatePrefab, [&] {
          popupClosed();
          Fact("prefab file", std::filesystem::exists("Resources/Prefabs/Alpha.json"));
          Fact("selection after create prefab", selection());
        });
        press(script.Row("Alpha"), Copy, [&] {
          popupClosed();
          Fact("clipboard", Names(VorrelEditor::clipboard));
        });
        script.Then([&] { editor->SetFollowTarget(gamma); });
        press(script.Row("Kid1"), Paste, [&] {
          popupClosed();
          Fact("pasted", selection() + " " + ParentName(editor->selection.front()));
          // The copy has the same name as its source, so only the pointers tell them apart.
          Fact("pasted is new", editor->selection.front() != find("Alpha"));
          Fact("following after paste", editor->followTarget != nullptr);
        });
        press(script.Row("Kid1"), Duplicate, [&] {
          popupClosed();
          Fact("duplicated", selection() + " " + ParentName(editor->selection.front()));
          Fact("duplicate is new", editor->selection.front() != find("Kid1"));
        });
        press(script.Row("Gamma"), CreateChild, [&] {
          popupClosed();
          Fact("child", Names(objects->GetGameObjectsByName("Game Object")) + " " +
                            ParentName(objects->GetGameObjectByName("Game Object")));
          Fact("selection after create child", selection());
        });
        press(script.Row("Gamma"), Cut, [&] {
          popupClosed();
          // A cut object is not destroyed: it is marked with EditorDeleted and held by the
          // clipboard.
          Fact("cut", std::to_string(gamma->GetHideFlags() == EditorDeleted) + " " + Names(VorrelEditor::clipboard));
          Fact("selection after cut", selection());
        });
        press(script.Row("Beta"), Delete, [&] {
          popupClosed();
          Fact("deleted", beta->GetHideFlags() == EditorDeleted);
          Fact("selection after delete", selection());
        });
        // Nothing selected now: the popup has its first two buttons only.
        script.Click(script.EmptySpace(), VK::RightButton);
        script.Then([&] {
          ImGuiWindow* popup = Script::PopupWindow();
          // Two buttons are two heights and one gap high, slightly less than two full steps, so
          // the quotient is rounded: with height 19 and gap 4, 42 / 23 is 1.83, which gives 2.
          // Without a popup the fact is -1.
          Fact("buttons without a selection", popup ? static_cast<int>(popup->ContentSize.y / ImGui::GetFrameHeightWithSpacing() + 0.5f) : -1);
        });
        script.Click(Script::PopupButton(CreateObject));
        script.Then([&] {
          popupClosed();
          Fact("created", selection() + " " + ParentName(editor->selection.front()));
          // Recorded in the last step, when all eight button presses have added their word.
          Fact("closed", closed);
        });
        StepFrames(script.Frames(), [&](int frame) { script.Run(frame); });
        MainLoop();
        // Read back by the asset scan, as the next start would.
        AssetManager::GetAssetManager()->LoadAllAssets();
        const std::shared_ptr<Prefab> prefab = AssetManager::GetAssetManager()->GetPrefab("Alpha.json");
        Fact("prefab read back", prefab && prefab->CreateGameObject()->GetName() == "Alpha");
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["prefab file"], "true");
  EXPECT_EQ(facts["selection after create prefab"], "Alpha");
  EXPECT_EQ(facts["prefab read back"], "true");
  EXPECT_EQ(facts["clipboard"], "Alpha");
  EXPECT_EQ(facts["pasted"], "Alpha -") << "at the root, beside no one";
  EXPECT_EQ(facts["pasted is new"], "true");
  EXPECT_EQ(facts["following after paste"], "false");
  // Unlike a paste, a duplicate stays under the parent of its source.
  EXPECT_EQ(facts["duplicated"], "Kid1 Beta");
  EXPECT_EQ(facts["duplicate is new"], "true");
  EXPECT_EQ(facts["child"], "Game Object Gamma");
  EXPECT_EQ(facts["selection after create child"], "Gamma");
  EXPECT_EQ(facts["cut"], "1 Gamma");
  EXPECT_EQ(facts["selection after cut"], "");
  EXPECT_EQ(facts["deleted"], "true");
  EXPECT_EQ(facts["selection after delete"], "");
  EXPECT_EQ(facts["buttons without a selection"], "2");
  EXPECT_EQ(facts["created"], "Game Object -");
  EXPECT_EQ(facts["closed"], "closed closed closed closed closed closed closed closed ");
}

}  // namespace
