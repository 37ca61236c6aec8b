#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EditorManager.h"
#include "EditorRegistration.h"
#include "ImGuiHarness.h"
#include "NeighbourList.h"
#include "ScriptList.h"
#include "assets/AssetManager.h"
#include "dialogue/DialogueLines.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "pathfinding/Waypoint.h"
#include "scripting/LuaScript.h"
#include "scripting/Script.h"

namespace {

using namespace VorrelEngine;

// The list editors drawn in a harness window; their buttons found by hovering down a column.
class ListFieldTest : public ::testing::Test {
protected:
  void SetUp() override {
    VorrelEditor::RegisterWithEngine();
    objects = GameObjectManager::GetGameObjectManager();
  }
  void TearDown() override {
    VorrelEditor::EditorManager::GetEditorManager()->selection.clear();
    for (const auto& object : made) objects->Destroy(object);
    objects->FlushDestroyed();
  }
  std::shared_ptr<GameObject> Make(const std::string& name) {
    made.push_back(objects->Instantiate(name));
    return made.back();
  }
  // Clicks the item `label` of the harness window (inside `scope` when given) at column `x`.
  template <typename Draw>
  bool ClickItem(const char* scope, const char* label, float x, Draw draw) {
    ImGuiID id = 0;
    const auto framed = [&] {
      ui.Frame([&] {
        if (scope) ImGui::PushID(scope);
        id = ImGui::GetID(label);
        if (scope) ImGui::PopID();
        draw();
      });
    };
    framed();
    if (!ui.Hover(id, x, framed)) return false;
    ui.Click(ImGui::GetIO().MousePos, draw);
    return true;
  }

  ImGuiHarness ui;
  std::shared_ptr<GameObjectManager> objects;
  std::vector<std::shared_ptr<GameObject>> made;
};

// One remove button takes one entry; the change replaces the whole table of the other selected
// script components.
TEST_F(ListFieldTest, TheScriptListRemovesOneEntryAndCopiesTheWholeTable) {
  auto drawnObject = Make("Drawn");
  auto otherObject = Make("Other");
  auto drawn = std::dynamic_pointer_cast<Script>(drawnObject->AddComponent("Script"));
  auto other = std::dynamic_pointer_cast<Script>(otherObject->AddComponent("Script"));
  drawn->luaScripts = {{"a", std::make_shared<LuaScript>("a")}, {"b", std::make_shared<LuaScript>("b")}};
  other->luaScripts = {{"c", std::make_shared<LuaScript>("c")}};
  VorrelEditor::EditorManager::GetEditorManager()->selection = {drawnObject, otherObject};
  // Names one character wide: each remove button starts just right of its name.
  ASSERT_TRUE(ClickItem("Script", "X##RemoveScript0", ui.origin.x + 30.0f, [&] { drawn->DrawInspector(); }));
  ASSERT_EQ(drawn->luaScripts.size(), 1u);
  EXPECT_EQ(other->luaScripts, drawn->luaScripts);
}

// A dropped script name no loaded script has leaves the table as it was; a loaded one is added.
TEST_F(ListFieldTest, ADroppedScriptNameAddsOnlyALoadedScript) {
  auto assets = AssetManager::GetAssetManager();
  auto loaded = std::make_shared<LuaScript>("Mover");
  assets->GetLuaScripts()["Mover"] = loaded;
  VorrelEditor::ScriptTable scripts;
  for (const char* dropped : {"Missing", "Mover"}) {
    ImGuiHarness own;
    const std::string name = dropped;
    ImVec2 target;
    const auto draw = [&] {
      ImGui::Button("Source");
      if (ImGui::BeginDragDropSource()) {
        ImGui::SetDragDropPayload("LuaScript", name.c_str(), name.size() + 1);
        ImGui::EndDragDropSource();
      }
      target = ImGui::GetCursorScreenPos();
      VorrelEditor::ScriptList("LuaScript", scripts);
    };
    ImGuiIO& io = ImGui::GetIO();
    own.Frame(draw);
    io.MousePos = own.First();
    io.MouseDown[0] = true;
    own.Frame(draw);
    io.MousePos = ImVec2(own.First().x + 10.0f, own.First().y + 10.0f);
    own.Frame(draw);
    // "All Scripts" above the button: the button is one text line further down.
    io.MousePos = ImVec2(target.x + 4.0f, target.y + ImGui::GetTextLineHeightWithSpacing() + 4.0f);
    own.Frame(draw);
    own.Frame(draw);
    io.MouseDown[0] = false;
    own.Frame(draw);
  }
  assets->GetLuaScripts().erase("Mover");
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts.count("Missing"), 0u);
  EXPECT_EQ(scripts["Mover"], loaded);
}

// A neighbour whose waypoint has left its object (a second link kept after a removal) has no
// object to be hidden by: it shows with its remove button, which removes it.
TEST_F(ListFieldTest, ANeighbourWithoutAnObjectShowsAndCanBeRemoved) {
  auto stray = std::make_shared<Waypoint>();
  std::vector<std::shared_ptr<Waypoint>> neighbours = {stray};
  const std::string remove = "Remove Waypoint##RemoveWaypoint" + std::to_string(stray->waypointId);
  // Past the id's few digits, inside the long button.
  const float x = ui.origin.x + 80.0f;
  ASSERT_TRUE(ClickItem(nullptr, remove.c_str(), x, [&] { VorrelEditor::NeighbourList("Neighbours", neighbours); }));
  EXPECT_TRUE(neighbours.empty());
}

TEST(ListChangeTest, DialogueLinesChangeWithTheirCountOrANameOnly) {
  using Change = MetaObject::FieldChange<std::vector<DialogueLines>>;
  DialogueLines line;
  line.name = "Ana";
  line.line.text = "Hello";
  const std::vector<DialogueLines> before = {line};
  auto retold = before;
  retold[0].line.text = "Goodbye";
  retold[0].index = 3;
  auto renamed = before;
  renamed[0].name = "Bo";
  EXPECT_FALSE(Change::Differs(before, retold)) << "text and portrait alone";
  EXPECT_TRUE(Change::Differs(before, renamed));
  EXPECT_TRUE(Change::Differs(before, {}));
}

}  // namespace
