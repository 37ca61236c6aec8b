/*
 * Drives the scene view with injected keys, text, mouse and wheel, then checks what the editor did
 * with them. The work runs in a child process: Input starts the editor, builds a script whose
 * steps run frame by frame, and records results by name with Fact. The test body waits for the
 * child to exit and compares the recorded facts. Steps depend on order, since an injected event is
 * read back by a later step, and each stage starts from the pointer, tool, zoom and camera
 * position the previous one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "EditorRun.h"
#include "assets/AssetManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "platform/VirtualKeys.h"
#include "scene/Prefab.h"
#include "transform/Transform.h"

namespace {

using namespace VorrelEngine;
using EditorRun::MoveTo;
using EditorRun::Offset;
using EditorRun::ScreenOf;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;
namespace VK = Platform::VirtualKey;

std::string Text(float a, float b) {
  std::ostringstream text;
  text << std::round(a * 1e6f) / 1e6f + 0.0f << "," << std::round(b * 1e6f) / 1e6f + 0.0f;
  return text.str();
}

// A text field to type into, and a button that drags a "Prefab" payload naming `prefab`.
class InputWindow : public VorrelEditor::EditorWindow {
public:
  InputWindow() : EditorWindow("Input", 0.1f, 0.1f, 0.0f, 0.0f, 0) {}
  void Draw() override {
    // The fixed place and size must be set before Begin to apply to this window.
    ImGui::SetNextWindowPos(ImVec2(20.0f, 800.0f));
    ImGui::SetNextWindowSize(ImVec2(300.0f, 120.0f));
    ImGui::Begin("Input");
    ImGui::InputText("##field", text, sizeof text);
    // Centre reads the item submitted last, so this call has to follow the text field directly,
    // and the one below has to follow the button.
    field = Centre();
    ImGui::Button("Source");
    source = Centre();
    // The drag source attaches to the last item, here the button. EndDragDropSource may be called
    // only when this returned true.
    if (ImGui::BeginDragDropSource()) {
      // The extra byte carries the terminating zero, so the payload can be read as a C string.
      ImGui::SetDragDropPayload("Prefab", prefab.c_str(), prefab.size() + 1);
      ImGui::EndDragDropSource();
    }
    ImGui::End();
  }
  static ImVec2 Centre() {
    const ImVec2 a = ImGui::GetItemRectMin();
    const ImVec2 b = ImGui::GetItemRectMax();
    return ImVec2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
  }
  char text[32] = "";
  std::string prefab;
  // Both centres are refreshed by each Draw and stay (0, 0) until the first, so steps read them
  // when they run rather than when the script is built.
  ImVec2 field;
  ImVec2 source;
};

// Runs in the child. The steps capture these locals by reference, which holds because MainLoop
// plays the script before the function returns. A press and its release sit in separate steps so
// that a frame passes between them.
void Input(ProgramRun& run) {
  START_EDITOR_RUN();
  VorrelEditor::sceneViewTab = 0;
  editor->editorCamera->zoom = 1.0f;
  auto input = std::make_shared<InputWindow>();
  editor->GetWindows().push_back(input);
  std::shared_ptr<Transform> camera = editor->editorCamera->GetGameObject()->GetTransform();
  const auto key = [](int k, bool down) { Platform::InjectKey(k, down); };
  const auto right = [](bool down) { Platform::InjectMouseButton(VK::RightButton, down); };
  const auto left = [](bool down) { Platform::InjectMouseButton(VK::LeftButton, down); };
  // Projects the camera's own position, so the point is worked out afresh after a pan or a jump of
  // the camera.
  const auto centre = [&] { return ScreenOf(*editor, camera->GetPosition()); };
  const auto zoom = [&] { return static_cast<double>(editor->editorCamera->zoom); };
  const auto objects = [] { return static_cast<int>(GameObjectManager::GetGameObjectManager()->GetAllGameObjects(0).size()); };
  // Collects the tool number one step after each key went down: W gives 1, E 2, R 3 and Q 0.
  // Ending on Q matters, because the typing check below expects the tool still to be 0.
  std::string tools;
  int before = 0;
  std::shared_ptr<GameObject> rock;
  EditorRun::Script script = {
      [&] { MoveTo(centre()); },
      [&] { key('W', true); },
      [&] { key('W', false); tools += std::to_string(VorrelEditor::sceneTool) + " "; key('E', true); },
      [&] { key('E', false); tools += std::to_string(VorrelEditor::sceneTool) + " "; key('R', true); },
      [&] { key('R', false); tools += std::to_string(VorrelEditor::sceneTool) + " "; key('Q', true); },
      [&] { key('Q', false); tools += std::to_string(VorrelEditor::sceneTool) + " "; MoveTo(input->field); },
      [&] { left(true); },
      [&] { left(false); MoveTo(centre()); },
      // Typing into the field: the key is the field's.
      [&] {
        // The key and the character are separate events. With the field focused by the earlier
        // click, "e" must land in its text while the tool stays 0 instead of becoming 2.
        key('E', true);
        Platform::InjectText("e");
      },
      [&] { key('E', false); Fact("tools", tools); Fact("typing", std::string(input->text) + " tool " + std::to_string(VorrelEditor::sceneTool)); },
      [&] { key(VK::Escape, true); },
      [&] { key(VK::Escape, false); right(true); },
      [&] { MoveTo(Offset(centre(), 14.0f, 7.0f)); },
      [&] { right(false); Fact("panned", Text(camera->position.x, camera->position.y)); },
      [&] {
        // A pan of a single pixel must be enough to clear this target.
        editor->SetFollowTarget(GameObjectManager::GetGameObjectManager()->Instantiate("Far"));
        right(true);
      },
      [&] { MoveTo(Offset(centre(), 1.0f, 0.0f)); },
      [&] { right(false); Fact("following after a pan", editor->followTarget != nullptr); },
      [&] {
        // Back where the follow's zoom-to-fit found it.
        editor->editorCamera->zoom = 1.0f;
        // The result of this turn is recorded by the first settle below, not here.
        Platform::InjectWheel(1.0f);
      },
  };
  // Each wheel turn eases over the hovered frames that follow.
  const auto settle = [&](const char* name, float notches) {
    // Empty steps let the easing run out before the reading. The recording step first stores the
    // outcome of the previous turn and then injects the next, so the notches passed with one name
    // show up under the following name. Name and notches are captured by value because they end
    // with the call to settle.
    for (int i = 0; i < 40; ++i) script.push_back({});
    script.push_back([&, name, notches] {
      Fact(name, zoom());
      if (notches != 0.0f) Platform::InjectWheel(notches);
    });
  };
  settle("one notch in", 1.0f);
  settle("another in, above zoom 1", -1.0f);
  settle("one out, above zoom 1", -2.0f);
  // From 0.97875 a hundred notches would subtract 2.5 and end below zero, which makes the lower
  // limit visible in the next reading.
  settle("two out", -100.0f);
  for (int i = 0; i < 5; ++i) script.push_back({});
  script.push_back([&] {
    Fact("far out", zoom());
    editor->editorCamera->zoom = 1.0f;
    // A place away from the origin tells a drop at the camera from one at (0, 0).
    camera->position = Vector2(1.0f, 0.5f);
    rock = GameObjectManager::GetGameObjectManager()->Instantiate("Rock");
    // Registered under the same name the payload carries. The original rock stays in the scene, so
    // the drop steps have to leave it out when they look for copies.
    AssetManager::GetAssetManager()->GetPrefabs()["Rock"] = rock->CreatePrefab();
    input->prefab = "Rock";
    MoveTo(input->source);
  });
  // Expects the pointer to rest on the source button already. The steps press, drag far enough to
  // start ImGui's drag, enter the scene and release there.
  const auto drop = [&](const char* name) {
    script.push_back([&] { left(true); });
    script.push_back([&] { MoveTo(Offset(input->source, 0.0f, -100.0f)); });
    script.push_back([&] { MoveTo(centre()); });
    // Releasing three pixels off the centre shows that the prefab lands at the camera and not
    // under the pointer.
    script.push_back([&] { MoveTo(Offset(centre(), 3.0f, 3.0f)); });
    // Counted right before the release, so the difference covers just what the drop created.
    script.push_back([&] { before = objects(); left(false); });
    script.push_back([&, name] {
      std::string seen = std::to_string(objects() - before);
      for (const auto& object : GameObjectManager::GetGameObjectManager()->GetGameObjectsByName("Rock")) {
        if (object != rock) {
          seen += " at " + Text(object->GetTransform()->GetPosition().x, object->GetTransform()->GetPosition().y);
        }
      }
      Fact(name, seen);
      // Prepares the next drop: a name with no prefab behind it, and the pointer back on the
      // button.
      input->prefab = "Nothing";
      MoveTo(input->source);
    });
  };
  drop("dropped");
  drop("dropped unknown");
  // The script's size is taken here, after settle and drop have appended their steps; taken
  // earlier, the run would end before them.
  StepFrames(static_cast<int>(script.size()) + 1, [&](int frame) { EditorRun::RunScript(script, frame); });
  MainLoop();
  ShutDown();
  EndGlChild(0);
}

TEST(SceneViewInput, KeysPickToolsRightDragPansTheWheelEasesZoomAndAPrefabDropsAtTheCamera) {
  ProgramRun run;
  EXPECT_EXIT(Input(run), ::testing::ExitedWithCode(0), "");
  // Variables changed in the child do not reach this process; the facts do, once the child has
  // exited.
  auto facts = run.Facts();
  EXPECT_EQ(facts["tools"], "1 2 3 0 ");
  EXPECT_EQ(facts["typing"], "e tool 0");
  // A pixel is 1 / 128 of a unit at zoom 1: left and up by the motion.
  EXPECT_EQ(facts["panned"], "-0.109375,0.054688");
  EXPECT_EQ(facts["following after a pan"], "false");
  // Eased most of the way to the target over the hovered frames.
  EXPECT_NEAR(std::stod(facts["one notch in"]), 1.025, 1e-4);
  EXPECT_NEAR(std::stod(facts["another in, above zoom 1"]), 1.050625, 1e-4) << "0.025 + 0.025 squared above zoom 1";
  EXPECT_NEAR(std::stod(facts["one out, above zoom 1"]), 1.02625, 1e-4) << "-0.025 + 0.025 squared";
  // A notch is worth 0.025, and above zoom 1 the square of the change is added: 1.02625 - 0.05 +
  // 0.0025 = 0.97875.
  EXPECT_NEAR(std::stod(facts["two out"]), 0.97875, 1e-4);
  EXPECT_EQ(facts["far out"], "0.01") << "never 0 or below";
  EXPECT_EQ(facts["dropped"], "1 at 1,0.5");
  // No object was added; the position is that of the copy left by the first drop.
  EXPECT_EQ(facts["dropped unknown"], "0 at 1,0.5");
}


}  // namespace
