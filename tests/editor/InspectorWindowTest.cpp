#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EditorManager.h"
#include "EditorRegistration.h"
#include "ImGuiHarness.h"
#include "InspectorWindow.h"
#include "assets/AssetManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "scene/Prefab.h"

namespace {

using namespace VorrelEngine;
using VorrelEditor::EditorManager;
using VorrelEditor::InspectorWindow;

// The inspector window drawn alone over the whole harness display, on objects of the
// game-object manager selected by hand.
class InspectorWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    VorrelEditor::RegisterWithEngine();
    LayerTagManager::GetLayerTagManager()->Initialise();
    editor = EditorManager::GetEditorManager();
    objects = GameObjectManager::GetGameObjectManager();
    window = std::make_unique<InspectorWindow>("Inspector Window", 1.0f, 1.0f, 0.0f, 0.0f, -1);
    window->LayOut(ImVec2(800.0f, 600.0f));
  }
  void TearDown() override {
    editor->selection.clear();
    for (const auto& object : made) objects->Destroy(object);
    objects->FlushDestroyed();
  }

  std::shared_ptr<GameObject> Make(const std::string& name) {
    made.push_back(objects->Instantiate(name));
    return made.back();
  }
  void Frame() {
    ui.BareFrame([&] { window->Draw(); });
  }
  // The window whose name holds `part` (popups and child regions have made-up names).
  ImGuiWindow* WindowNamed(const std::string& part) const {
    for (ImGuiWindow* candidate : ui.context->Windows) {
      if (candidate->Active && std::string(candidate->Name).find(part) != std::string::npos) return candidate;
    }
    return nullptr;
  }
  // Hovers the item `label` of `inside`, `x` right of its left edge, and clicks it.
  bool ClickItem(ImGuiWindow* inside, const char* label, float x = 24.0f) {
    if (!inside) return false;
    const ImGuiID id = inside->GetIDNoKeepAlive(label);
    if (!ui.Hover(id, inside->Pos.x + x, [&] { Frame(); })) return false;
    ui.ClickThrough(ImGui::GetIO().MousePos, [&] { Frame(); });
    Frame();
    return true;
  }
  ImGuiWindow* Inspector() const { return WindowNamed("Inspector"); }
  // The first open popup's window.
  ImGuiWindow* Popup() const {
    return ui.context->OpenPopupStack.empty() ? nullptr : ui.context->OpenPopupStack.back().Window;
  }

  ImGuiHarness ui;
  std::shared_ptr<EditorManager> editor;
  std::shared_ptr<GameObjectManager> objects;
  std::unique_ptr<InspectorWindow> window;
  std::vector<std::shared_ptr<GameObject>> made;
};

TEST_F(InspectorWindowTest, AComponentFromTheMenuReachesEverySelectedObjectWithItsCompanion) {
  auto first = Make("First");
  auto boxed = Make("Boxed");
  boxed->AddComponent("BoxCollider2D");
  auto third = Make("Third");
  editor->selection = {first, boxed, third};
  Frame();
  ASSERT_TRUE(ClickItem(Inspector(), "Add Component"));
  ASSERT_TRUE(ClickItem(WindowNamed("Components Popup Limit"), "Physics"));
  ASSERT_TRUE(ClickItem(WindowNamed("Components Popup Limit"), "RigidBody"));
  for (const auto& object : {first, boxed, third}) {
    EXPECT_NE(object->GetComponent("RigidBody"), nullptr) << object->GetName();
  }
  EXPECT_NE(first->GetComponent("CircleCollider2D"), nullptr);
  EXPECT_NE(third->GetComponent("CircleCollider2D"), nullptr);
  EXPECT_EQ(boxed->GetComponent("CircleCollider2D"), nullptr) << "a box collider stays alone";
  EXPECT_NE(boxed->GetComponent("BoxCollider2D"), nullptr);
  EXPECT_FALSE(ui.PopupOpen());
}

TEST_F(InspectorWindowTest, UIElementsBringASpriteRendererWhereNoneIs) {
  auto plain = Make("Plain");
  auto drawn = Make("Drawn");
  auto sprite = drawn->AddComponent("SpriteRenderer");
  editor->selection = {plain, drawn};
  Frame();
  ASSERT_TRUE(ClickItem(Inspector(), "Add Component"));
  ASSERT_TRUE(ClickItem(WindowNamed("Components Popup Limit"), "UI"));
  ASSERT_TRUE(ClickItem(WindowNamed("Components Popup Limit"), "Image"));
  EXPECT_NE(plain->GetComponent("Image"), nullptr);
  EXPECT_NE(plain->GetComponent("SpriteRenderer"), nullptr);
  EXPECT_EQ(drawn->GetComponent("SpriteRenderer"), sprite);
}

// A picked layer replaces the whole mask of every selected object; the name edits the first only.
TEST_F(InspectorWindowTest, APickedLayerReachesEverySelectedObjectAndTheNameOnlyTheFirst) {
  auto first = Make("First");
  auto second = Make("Second");
  second->SetLayer(LayerMask("Enemy", 16));
  editor->selection = {first, second};
  Frame();
  const std::string layerButton = first->GetLayerMask().GetName() + "##Selection";
  ASSERT_TRUE(ClickItem(Inspector(), layerButton.c_str()));
  ASSERT_TRUE(ClickItem(Popup(), "Player##Selection"));
  EXPECT_EQ(first->GetLayer(), 8u);
  EXPECT_EQ(second->GetLayer(), 8u);
  EXPECT_EQ(second->GetLayerMask().GetName(), "Player");

  ASSERT_TRUE(ClickItem(Inspector(), "Name"));
  ImGui::GetIO().AddInputCharacter('s');
  Frame();
  Frame();
  // Typed where the click put the text cursor.
  EXPECT_EQ(first->GetName().size(), 6u);
  EXPECT_NE(first->GetName().find('s', 3), std::string::npos);
  EXPECT_EQ(second->GetName(), "Second");
}

// Unlinked: "No Prefab" and "Link to Prefab" over every loaded prefab; linked: "Unprefab" undoes it.
TEST_F(InspectorWindowTest, LinkToPrefabListsTheLoadedPrefabsAndUnprefabUnlinks) {
  auto assets = AssetManager::GetAssetManager();
  auto prefab = std::make_shared<Prefab>();
  prefab->name = "Crate.prefab";
  assets->GetPrefabs()[prefab->name] = prefab;
  made.push_back(prefab->gameObject);
  auto object = Make("Box");
  editor->selection = {object};
  Frame();
  // Right of "No Prefab" (7 pixels a character in the default font).
  ASSERT_TRUE(ClickItem(Inspector(), "Link to Prefab", 120.0f));
  ASSERT_TRUE(ClickItem(Popup(), "Crate.prefab"));
  EXPECT_EQ(object->GetPrefab(), prefab);
  // Right of the prefab's name, "Apply" and "Revert".
  ASSERT_TRUE(ClickItem(Inspector(), "Unprefab", 240.0f));
  EXPECT_EQ(object->GetPrefab(), nullptr);
  assets->GetPrefabs().erase(prefab->name);
}

TEST_F(InspectorWindowTest, AnEmptyFirstEntryClearsTheSelectionAndTheWindowStillEnds) {
  auto object = Make("Kept");
  editor->selection = {nullptr, object};
  Frame();
  EXPECT_TRUE(editor->selection.empty());
  Frame();
}

}  // namespace
