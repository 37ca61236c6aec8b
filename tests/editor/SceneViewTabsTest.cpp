/*
 * Checks the controls above the scene view: the zoom label, the tabs that decide which cameras
 * render, and the lighting and maximise switches. The label is tested directly, while the others
 * run the editor in a child process where a switch on the frame number injects input and records
 * facts. Frames left out of a switch give the editor time to act on the input before the next
 * reading. Files the child needs are written beforehand, and the parent compares the facts after
 * the child has exited.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "EditorRun.h"
#include "assets/AssetManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Renderable.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Shader.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "platform/VirtualKeys.h"
#include "transform/Transform.h"

namespace {

using namespace VorrelEngine;
using EditorRun::MoveTo;
using EditorRun::SceneView;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;
namespace VK = Platform::VirtualKey;

// Which cameras render: "editor" or the object's name, "+" on, "-" off, in list order.
std::string Flags(const VorrelEditor::EditorManager& editor) {
  // Each entry ends with a space, including the last, which is why the expected strings do too.
  // The editor's camera is recognised by its pointer, not by its object's name.
  std::string text;
  for (const std::shared_ptr<Camera>& camera : GraphicsManager::GetGraphicsManager()->GetCameras()) {
    text += (camera == editor.editorCamera ? std::string("editor") : camera->GetGameObject()->GetName()) +
            (camera->renderEnabled ? "+ " : "- ");
  }
  return text;
}

TEST(SceneViewLabels, TheZoomReadsTenTimesTheCameraZoomToOneDecimal) {
  // One decimal is kept even when it is zero: 0.1 x 10 reads "1.0", not "1".
  EXPECT_EQ(VorrelEditor::ZoomLabel(0.1f), "Zoom x1.0");
  EXPECT_EQ(VorrelEditor::ZoomLabel(0.25f), "Zoom x2.5");
}

// The first frame applies the editor tab without a click; the "Game" tab reverses the flags and
// shows the game camera's picture where the editor camera's was; a scene change re-applies the
// flags each frame, so the reloaded scene's camera follows the tab.
TEST(SceneViewTabs, TheTabDecidesWhichCamerasRenderAndWhosePictureShows) {
  ProgramRun run;
  // Must exist before the child starts the editor in this folder; the child later reloads it as
  // scene 1.
  EditorRun::WriteScene(run.Folder(), "Level.json",
                        {"{\"Name\": \"Level Camera\", \"Components\": [{\"Name\": \"Transform\"}, {\"Name\": \"Camera\"}]}"});
  EXPECT_EXIT(
      {
        START_EDITOR_RUN();
        // StartEditor shows the game tab with its play state; the first frame applies this one.
        VorrelEditor::sceneViewTab = 0;
        VorrelEditor::SceneViewWindow& view = SceneView(*editor);
        const auto redInImage = [&] {
          // Measures the picture that was really drawn, so it can disagree with the flags if the
          // wrong camera's image is shown.
          const EditorRun::Redrawn frame(*editor);
          const VorrelEditor::EditorSceneWindow& scene = view.GetEditorScene();
          // The image's offset is relative to the window, so the window's position is added. Two
          // pixels are left off on each side, and the area divided by shrinks to match.
          const int x0 = static_cast<int>(view.layout.position.x + scene.imageOffset.x);
          const int y0 = static_cast<int>(view.layout.position.y + scene.imageOffset.y);
          const int w = static_cast<int>(scene.imageSize.x);
          const int h = static_cast<int>(scene.imageSize.y);
          // A share of the image, in percent.
          return frame.Count(x0 + 2, y0 + 2, x0 + w - 2, y0 + h - 2, 0) * 100 / ((w - 4) * (h - 4));
        };
        StepFrames(16, [&](int frame) {
          // Press and release get frames of their own, and readings come a frame or more after
          // them.
          switch (frame) {
            case 1:
              Fact("first frame", Flags(*editor));
              for (const auto& camera : GraphicsManager::GetGraphicsManager()->GetCameras()) {
                // Red marks the game camera's picture: about none of it may appear in the editor
                // tab, and it must fill the image in the game tab.
                if (camera != editor->editorCamera) camera->clearColour = Colour(1.0f, 0.0f, 0.0f, 1.0f);
              }
              {
                // Four checks joined as 1 or 0: the width is 0.88 of the window's within a pixel,
                // the height is 9 / 16 of the width (887 gives about 499), and both offsets centre
                // the image.
                const VorrelEditor::EditorSceneWindow& scene = view.GetEditorScene();
                const ImVec2 size = view.layout.size;
                const ImVec2 at = scene.imageOffset;
                const ImVec2 image = scene.imageSize;
                Fact("fit", std::to_string(std::abs(image.x - 0.88f * size.x) < 1.0f) + " " +
                                std::to_string(std::abs(image.y - image.x * 9.0f / 16.0f) < 0.01f) + " " +
                                std::to_string(at.x == (size.x - image.x) * 0.5f) + " " +
                                std::to_string(at.y == (size.y - image.y) * 0.5f));
              }
              break;
            case 3:
              // Read before the pointer moves to the tab, so it still describes the editor tab.
              Fact("red in the editor tab", redInImage());
              // As a click on "Game" does.
              MoveTo(view.itemCentres["Game"]);
              break;
            case 4: Platform::InjectMouseButton(VK::LeftButton, true); break;
            case 5: Platform::InjectMouseButton(VK::LeftButton, false); break;
            case 6: Fact("game tab", Flags(*editor)); break;
            case 8:
              Fact("red in the game tab", redInImage());
              // Sets the tab without a click; the change is picked up from the value itself.
              VorrelEditor::sceneViewTab = 0;
              break;
            case 9:
              // Wrong on purpose: nothing re-applies the flags while the tab stays.
              editor->editorCamera->renderEnabled = false;
              // Loading starts with the editor camera's flag wrong, so "editor+" on the next
              // reading can come only from the flags being applied again during the change.
              SceneManager::GetSceneManager()->LoadSceneByIndex(1);
              break;
            // The state is recorded together with the flags to prove they were read while the
            // scene was still changing.
            case 10: Fact("changing scene", std::to_string(EditorRun::State()) + " " + Flags(*editor)); break;
            // The camera listed now belongs to the reloaded scene, and has to be off because the
            // editor tab is showing.
            case 12: Fact("loaded", Flags(*editor)); break;
            default: break;
          }
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["first frame"], "Level Camera- editor+ ");
  EXPECT_EQ(facts["fit"], "1 1 1 1") << "the content width bounds the 16:9 image, centred in the whole window";
  EXPECT_EQ(facts["red in the editor tab"], "0");
  EXPECT_EQ(facts["game tab"], "Level Camera+ editor- ");
  // A percentage, with a little room for things drawn over the picture.
  EXPECT_GT(std::stoi(facts["red in the game tab"]), 95);
  EXPECT_EQ(facts["changing scene"], "6 Level Camera- editor+ ");
  EXPECT_EQ(facts["loaded"], "Level Camera- editor+ ");
}

// A drawable's program that keeps "flagLighting" and takes no sprite stream, so each draw
// sets the flag on the program itself.
const char* const ProbeVertex = R"(#version 330 core
layout(location = 0) in vec3 vertexPosition;
uniform mat4 model;
void main() { gl_Position = model * vec4(vertexPosition, 1.0); }
)";
// The flag feeds the output colour so that the uniform stays active. A uniform without effect may
// be dropped by the GLSL compiler, and its location would then be -1.
const char* const ProbeFragment = R"(#version 330 core
uniform int flagLighting;
out vec4 fragColour;
void main() { fragColour = vec4(float(flagLighting)); }
)";

// "On Light" off reaches every drawable's shader as "flagLighting" 0.
TEST(SceneViewTabs, OnLightSwitchesTheLightingFlagOfEveryDraw) {
  ProgramRun run;
  std::filesystem::create_directories(run.Folder() / "Resources/Shaders");
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before the child starts.
  std::ofstream(run.Folder() / "Resources/Shaders/ProbeVertex.shader") << ProbeVertex;
  std::ofstream(run.Folder() / "Resources/Shaders/ProbeFragment.shader") << ProbeFragment;
  EXPECT_EXIT(
      {
        START_EDITOR_RUN();
        VorrelEditor::sceneViewTab = 0;
        VorrelEditor::SceneViewWindow& view = SceneView(*editor);
        std::shared_ptr<SpriteRenderer> sprite;
        const auto flag = [&] {
          // With a location of -1 the query writes nothing, so this start value would be reported
          // instead of being mistaken for on or off.
          GLint value = -1;
          // Valid from frame 1 on, when the sprite and its shader are set. The value read is the
          // one stored in the program, as the latest draw left it.
          const GLuint program = sprite->shader->GetProgramId();
          glGetUniformiv(program, glGetUniformLocation(program, "flagLighting"), &value);
          return static_cast<int>(value);
        };
        StepFrames(14, [&](int frame) {
          switch (frame) {
            case 1: {
              std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Sprite");
              sprite = std::make_shared<SpriteRenderer>();
              // The shader is assigned before the sprite joins the object, so its first draw
              // already uses the probe.
              sprite->shader = AssetManager::GetAssetManager()->GetShader("Probe.shader");
              object->AddComponent(std::static_pointer_cast<Component>(sprite));
              // The pointer waits on the switch while the next frames draw with lighting on.
              MoveTo(view.itemCentres["On Light"]);
              break;
            }
            case 4:
              // Read before the press is injected, which makes it the value for the untouched
              // switch.
              Fact("lit", flag());
              Platform::InjectMouseButton(VK::LeftButton, true);
              break;
            case 5: Platform::InjectMouseButton(VK::LeftButton, false); break;
            case 8:
              // Three frames after the release, so draws with the switch off have happened. The
              // global value and the shader's uniform are recorded separately to show that the
              // first reaches the second.
              Fact("switch", LightingEnabled);
              Fact("unlit", flag());
              MoveTo(view.itemCentres["Maximised"]);
              break;
            case 9: Platform::InjectMouseButton(VK::LeftButton, true); break;
            case 10: Platform::InjectMouseButton(VK::LeftButton, false); break;
            // Read a frame after the release; one click must leave it on.
            case 11: Fact("maximise on play", VorrelEditor::maximiseOnPlay); break;
            default: break;
          }
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["lit"], "1");
  EXPECT_EQ(facts["switch"], "false");
  EXPECT_EQ(facts["unlit"], "0");
  EXPECT_EQ(facts["maximise on play"], "true");
}

}  // namespace
