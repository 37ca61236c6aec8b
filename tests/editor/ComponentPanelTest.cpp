#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EditorManager.h"
#include "EditorRegistration.h"
#include "ImGuiHarness.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "collision/Collider2D.h"
#include "collision/LineCollider2D.h"
#include "game/WindZone.h"
#include "graphics/animation/Animation.h"
#include "graphics/animation/Animator.h"
#include "graphics/particles/Emitter.h"
#include "time/FrameRateController.h"
#include "math/Vector2.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "transform/Transform.h"

namespace {

using namespace VorrelEngine;
using VorrelEditor::EditorManager;

// Objects of the game-object manager drawn by their components' DrawInspector in a harness window,
// with the editor's selection set by hand.
class ComponentPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    VorrelEditor::RegisterWithEngine();
    editor = EditorManager::GetEditorManager();
    objects = GameObjectManager::GetGameObjectManager();
  }
  void TearDown() override {
    editor->selection.clear();
    for (const auto& object : made) objects->Destroy(object);
    // Stripped now, while the managers their components leave are still alive.
    objects->FlushDestroyed();
  }

  std::shared_ptr<GameObject> Make(const std::string& name, bool withSource, float volume = 1.0f) {
    auto object = objects->Instantiate(name);
    if (withSource) {
      auto source = std::dynamic_pointer_cast<AudioSource>(object->AddComponent("AudioSource"));
      source->volume = volume;
    }
    made.push_back(object);
    return object;
  }
  static std::shared_ptr<AudioSource> SourceOf(const std::shared_ptr<GameObject>& object) {
    return object->GetComponent<AudioSource>();
  }

  // The id `label` has inside the panel of `typeName`.
  static ImGuiID PanelId(const char* typeName, const std::string& label) {
    ImGui::PushID(typeName);
    const ImGuiID id = ImGui::GetID(label.c_str());
    ImGui::PopID();
    return id;
  }
  ImVec2 Row(int row) const {
    return ImVec2(ui.origin.x + 30.0f,
                  ui.origin.y + 4.0f + (ImGui::GetFrameHeight() + ImGui::GetStyle().ItemSpacing.y) * row);
  }

  ImGuiHarness ui;
  std::shared_ptr<EditorManager> editor;
  std::shared_ptr<GameObjectManager> objects;
  std::vector<std::shared_ptr<GameObject>> made;
};

TEST_F(ComponentPanelTest, TheEnabledBoxSitsUnderTheHeaderInThePanelsOwnIdScope) {
  auto object = Make("Speaker", true);
  auto source = SourceOf(object);
  ImGuiID enabledId = 0;
  const auto draw = [&] {
    enabledId = PanelId("AudioSource", "Enabled##123AudioSource");
    source->DrawInspector();
  };
  ui.Frame(draw);
  ui.Click(Row(1), draw);
  EXPECT_FALSE(source->IsEnabled());
  EXPECT_EQ(ui.context->LastActiveId, enabledId);
  // Clicking the header closes it: nothing but the header is drawn, so the box is not reached.
  ui.Click(Row(0), draw);
  ui.Click(Row(1), draw);
  EXPECT_FALSE(source->IsEnabled());
}

TEST_F(ComponentPanelTest, RemoveComponentRemovesByTypeNameAndTheTransformIsRefused) {
  struct Case {
    const char* typeName;
    bool removed;
  };
  const Case cases[] = {{"AudioSource", true}, {"Transform", false}};
  for (const Case& c : cases) {
    ImGuiHarness own;
    auto object = Make("Holder", true);
    auto component = object->GetComponent(c.typeName);
    bool popupOpen = false;
    const std::string popup = std::string("Component Popup##") + c.typeName;
    const auto draw = [&] {
      component->DrawInspector();
      ImGui::PushID(c.typeName);
      popupOpen = ImGui::IsPopupOpen(popup.c_str());
      ImGui::PopID();
    };
    own.Frame(draw);
    own.Click(ImVec2(own.origin.x + 30.0f, own.origin.y + 4.0f), draw, 1);
    ASSERT_TRUE(popupOpen) << c.typeName;
    own.Frame(draw);
    own.Click(own.PopupItem(0), draw);
    EXPECT_FALSE(popupOpen) << c.typeName;
    EXPECT_EQ(object->GetComponent(c.typeName) == nullptr, c.removed) << c.typeName;
  }
}

// The inspected source's changed field reaches every other selected object holding a source; a
// frame without an edit, and the fields left alone, copy nothing.
TEST_F(ComponentPanelTest, ChangedFieldsReachTheOtherSelectedSourcesAndNothingElse) {
  auto inspected = Make("Inspected", true, 1.0f);
  auto second = Make("Second", true, 0.5f);
  auto bare = Make("Bare", false);
  auto third = Make("Third", true, 0.25f);
  auto ownClip = std::make_shared<AudioClip>(nullptr);
  SourceOf(second)->SetClip(ownClip);
  editor->selection = {inspected, second, bare, third};
  auto source = SourceOf(inspected);
  const auto draw = [&] { source->DrawInspector(); };

  ui.Frame(draw);
  EXPECT_FLOAT_EQ(SourceOf(second)->volume, 0.5f);
  EXPECT_FLOAT_EQ(SourceOf(third)->volume, 0.25f);

  // Rows: the header, the box, the clip's button, then "Volume"; a click selects all its text.
  ui.ClickAndType(Row(3), "0.75", draw);
  EXPECT_FLOAT_EQ(source->volume, 0.75f);
  EXPECT_FLOAT_EQ(SourceOf(second)->volume, 0.75f);
  EXPECT_FLOAT_EQ(SourceOf(third)->volume, 0.75f);
  EXPECT_EQ(SourceOf(second)->GetClip(), ownClip) << "the clip was not edited";
  EXPECT_EQ(bare->GetComponent("AudioSource"), nullptr);
}

// Every panel: its header label, and its enabled box named after the label inside the scope of
// the type name. (The camera's panel updates its render targets and needs GL: it is drawn in the
// inspector window's test.)
TEST_F(ComponentPanelTest, EachPanelShowsItsLabelAndItsEnabledBox) {
  struct Case {
    const char* typeName;
    const char* label;
  };
  const Case cases[] = {
      {"AudioSource", "AudioSource"},           {"Light", "Light"},
      {"SpriteRenderer", "Sprite Renderer"},    {"TextRenderer", "Text Renderer"},
      {"BoxCollider2D", "Box Collider 2D"},     {"CircleCollider2D", "Circle Collider 2D"},
      {"LineCollider2D", "Line Collider 2D"},   {"PolygonCollider2D", "Polygon Collider 2D"},
      {"RigidBody", "RigidBody"},               {"Pathfinding", "Pathfinding"},
      {"Emitter", "Emitter"},                   {"IKJoint", "IKJoint"},
      {"IKArm", "IK Arm"},                      {"IKSnake", "IK Snake"},
      {"IKTentacle", "IKTentacle"},             {"Canvas", "Canvas"},
      {"Button", "Button"},                     {"Image", "Image"},
      {"WindZone", "WindZone"},                 {"ParallaxBackground", "Parallax Background"},
      {"Dialogue", "Dialogue"},
  };
  for (const Case& c : cases) {
    ImGuiHarness own;
    auto object = Make(c.typeName, false);
    // The line collider is not made by name: only the path finder's probes use it.
    auto component = std::string(c.typeName) == "LineCollider2D" ? std::make_shared<LineCollider2D>()
                                                                   : object->AddComponent(c.typeName);
    if (std::string(c.typeName) == "LineCollider2D") object->AddComponent(std::static_pointer_cast<Collider2D>(component));
    ASSERT_NE(component, nullptr) << c.typeName;
    ImGuiID headerId = 0;
    ImGuiID boxId = 0;
    const auto draw = [&] {
      headerId = PanelId(c.typeName, c.label);
      boxId = PanelId(c.typeName, std::string("Enabled##123") + c.label);
      component->DrawInspector();
    };
    own.Frame(draw);
    own.Click(ImVec2(own.origin.x + 30.0f, own.origin.y + 4.0f + ImGui::GetFrameHeight() + ImGui::GetStyle().ItemSpacing.y),
              draw);
    EXPECT_EQ(own.context->LastActiveId, boxId) << c.typeName;
    EXPECT_FALSE(component->IsEnabled()) << c.typeName;
    own.Click(ImVec2(own.origin.x + 30.0f, own.origin.y + 4.0f), draw);
    EXPECT_EQ(own.context->LastActiveId, headerId) << c.typeName;
  }
}

// Two panels in one window with a field labelled "Size" each: each keeps its own id, so typing
// into the box's edits only the box's (with one id, the polygon's field took the typing too).
TEST_F(ComponentPanelTest, FieldsOfTwoPanelsSharingALabelStayApart) {
  auto boxObject = Make("Box", false);
  auto polygonObject = Make("Polygon", false);
  auto box = std::dynamic_pointer_cast<Collider2D>(boxObject->AddComponent("BoxCollider2D"));
  auto polygon = std::dynamic_pointer_cast<Collider2D>(polygonObject->AddComponent("PolygonCollider2D"));
  box->scale = Vector2(1.0f, 1.0f);
  polygon->scale = Vector2(2.0f, 2.0f);
  const auto draw = [&] {
    box->DrawInspector();
    polygon->DrawInspector();
  };
  ui.Frame(draw);
  // The box's rows: header, enabled box, "Is Trigger", "Size".
  ui.ClickAndType(Row(3), "7", draw);
  EXPECT_EQ(box->scale, Vector2(7.0f, 1.0f));
  EXPECT_EQ(polygon->scale, Vector2(2.0f, 2.0f));
}

// The preview follows the "Preview" field: while on, every draw steps the emitter once, so it
// emits without the game playing; switched off, the pool empties at once.
TEST_F(ComponentPanelTest, TheEmitterPreviewStepsEveryDrawAndEmptiesWhenSwitchedOff) {
  auto object = Make("Sparks", false);
  auto emitter = std::dynamic_pointer_cast<Emitter>(object->AddComponent("Emitter"));
  emitter->emissionRate = 0.01f;
  // The clock's fixed step is 0 until start-up sets it.
  FrameRateController::GetFrameRateController()->SetFixedDeltaTime(0.02);
  const auto draw = [&] { emitter->DrawInspector(); };
  const auto alive = [&] {
    int count = 0;
    for (const auto& particle : emitter->GetParticles()) count += particle.alive ? 1 : 0;
    return count;
  };
  ui.Frame(draw);
  EXPECT_EQ(alive(), 0) << "no preview, no step";
  emitter->preview = true;
  ui.Frame(draw);
  EXPECT_TRUE(emitter->previewShown);
  EXPECT_GT(alive(), 0);
  emitter->preview = false;
  ui.Frame(draw);
  EXPECT_FALSE(emitter->previewShown);
  EXPECT_EQ(alive(), 0);
  EXPECT_EQ(emitter->GetSpawnAccumulator(), 0.0);
}

// Open or closed, drawing the zone puts its object at (0, size.y² / 2); the draw that removes it
// through its popup leaves the object where it was.
TEST_F(ComponentPanelTest, TheWindZoneMovesItsObjectOnEveryDrawUnlessItWasJustRemoved) {
  auto object = Make("Gust", false);
  auto zone = std::dynamic_pointer_cast<WindZone>(object->AddComponent("WindZone"));
  zone->size = Vector2(1.0f, 2.0f);
  auto transform = object->GetTransform();
  const auto draw = [&] { zone->DrawInspector(); };
  ui.Frame(draw);
  EXPECT_EQ(transform->GetLocalPosition(), Vector2(0.0f, 2.0f)) << "open";
  ui.Click(Row(0), draw);  // closes the header
  transform->SetLocalPosition(Vector2(5.0f, 5.0f));
  ui.Frame(draw);
  EXPECT_EQ(transform->GetLocalPosition(), Vector2(0.0f, 2.0f)) << "closed";

  ui.Click(Row(0), draw);  // open again
  ui.Click(Row(0), draw, 1);
  ui.Frame(draw);
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ui.PopupItem(0);
  io.MouseDown[0] = true;
  ui.Frame(draw);
  transform->SetLocalPosition(Vector2(5.0f, 5.0f));
  io.MouseDown[0] = false;
  ui.Frame(draw);  // "Remove Component" fires on the release
  EXPECT_EQ(object->GetComponent("WindZone"), nullptr);
  EXPECT_EQ(transform->GetLocalPosition(), Vector2(5.0f, 5.0f));
}

// The clip list's change is its length or an entry's animation: a rename stays on the drawn
// animator, a new entry reaches every selected one with the whole list.
TEST_F(ComponentPanelTest, TheClipListCopiesOnlyALengthOrAnimationChange) {
  auto walk = Animation::CreateEmpty();
  auto drawnObject = Make("Drawn", false);
  auto otherObject = Make("Other", false);
  auto drawn = std::dynamic_pointer_cast<Animator>(drawnObject->AddComponent("Animator"));
  auto other = std::dynamic_pointer_cast<Animator>(otherObject->AddComponent("Animator"));
  drawn->clips = {{"Walk", walk}};
  other->clips = {{"Walk", walk}};
  editor->selection = {drawnObject, otherObject};
  const auto draw = [&] { drawn->DrawInspector(); };
  const auto names = [](const Animator& animator) {
    std::string text;
    for (const auto& clip : animator.clips) text += clip.name + ";";
    return text;
  };
  ui.Frame(draw);
  // Rows: header, enabled box, "Name##0", the animation button with "X##0", "Add Animation".
  ui.ClickAndType(Row(2), "s", draw);
  EXPECT_EQ(names(*drawn), "Walks;");
  EXPECT_EQ(names(*other), "Walk;");

  ui.Click(Row(4), draw);
  EXPECT_EQ(names(*drawn), "Walks;New;");
  EXPECT_EQ(names(*other), "Walks;New;");
  ASSERT_EQ(other->clips.size(), 2u);
  EXPECT_EQ(other->clips[0].animation, walk);
  EXPECT_NE(other->clips[1].animation, nullptr);
}

}  // namespace
