/*
 * Runs the whole editor with its window and OpenGL context and checks what single frames draw,
 * select, follow and do with input. EXPECT_EXIT runs a test's body in a child process, which
 * starts the editor, gives StepFrames a callback that runs after the windows have drawn, and
 * enters MainLoop. The callback reports what it sees as named facts, and the parent reads them
 * through run.Facts() and does the asserting. A failed start-up ends the child with code 1 or 2,
 * which fails the exit check. glew.h is included first because it must precede other OpenGL
 * headers.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EditorManager.h"
#include "EditorWindow.h"
#include "ImGuiRenderer.h"
#include "StartEditor.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Shader.h"
#include "graphics/SpriteRenderer.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "platform/TestSeams.h"
#include "platform/VirtualKeys.h"
#include "runtime/Application.h"
#include "runtime/ProgramRun.h"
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
namespace VK = Platform::VirtualKey;

// The editor started over the real start-up, its first scene (the built-in "Default") loaded
// at the first frame.
#define START_EDITOR()                                        \
  TestSupport::ScopedWorkingDir here(run.Folder());           \
  if (!StartUp()) EndGlChild(1);                              \
  if (!VorrelEditor::StartEditor()) EndGlChild(2);            \
  std::shared_ptr<EditorManager> editor = EditorManager::GetEditorManager()

// Writes its name into the shared trace whenever it is asked to draw, open or not.
class TracingWindow : public EditorWindow {
public:
  TracingWindow(const char* name, int order, std::shared_ptr<std::string> trace)
      : EditorWindow(name, 0.1f, 0.1f, 0.0f, 0.0f, order), trace(std::move(trace)) {}
  // The mark is taken from layout.open at the moment of drawing, so the trace shows that a closed
  // window is asked as well.
  void Draw() override { *trace += layout.name + (layout.open ? "" : "(closed)") + " "; }

private:
  // Shared with the frame callback, which adds a bar after a frame's windows, so drawing and frame
  // ends land in one sequence.
  std::shared_ptr<std::string> trace;
};

// The windows are added with orders -5, 7 and 0, so neither the order of insertion nor its reverse
// gives the expected high, middle, low. The second frame shows that the order holds when the list
// is drawn again.
TEST(EditorFrames, EveryWindowIsAskedToDrawEachFrameHighestOrderFirst) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        START_EDITOR();
        auto trace = std::make_shared<std::string>();
        std::vector<std::shared_ptr<EditorWindow>>& windows = editor->GetWindows();
        windows.push_back(std::make_shared<TracingWindow>("low", -5, trace));
        windows.push_back(std::make_shared<TracingWindow>("high", 7, trace));
        windows.push_back(std::make_shared<TracingWindow>("middle", 0, trace));
        editor->CloseWindow("middle");
        StepFrames(2, [trace](int) {
          *trace += "| ";
          // Written in both frames under one name. The later value wins, so the parent sees the
          // trace of both.
          Fact("trace", *trace);
          // What this frame fed ImGui: the client area and a 60th of a second, whatever the clock.
          const ImGuiIO& io = ImGui::GetIO();
          std::shared_ptr<Window> window = Window::GetWindow();
          Fact("display is the client area", io.DisplaySize.x == static_cast<float>(window->GetClientWidth()) &&
                                                 io.DisplaySize.y == static_cast<float>(window->GetClientHeight()));
          // Facts travel as text: 1/60 printed with six significant digits is the 0.0166667
          // compared below.
          Fact("frame time", static_cast<double>(io.DeltaTime));
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["trace"], "high middle(closed) low | high middle(closed) low | ");
  EXPECT_EQ(facts["display is the client area"], "true");
  EXPECT_EQ(facts["frame time"], "0.0166667");
}

// Frame 1 only sets the scene, after it has drawn, so the first camera step shows in frame 2. A
// step covers a fifth of the distance left: towards a target at x = 2 the camera goes from 0 to
// 0.4, then 0.4 + 0.2 x 1.6 = 0.72, then 0.976.
TEST(EditorFrames, TheEditorCameraFollowsATargetAFifthOfTheWayZoomingToFitItUntilClose) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        START_EDITOR();
        std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
        std::shared_ptr<GameObject> target;
        std::shared_ptr<GameObject> flat;
        auto trace = std::make_shared<std::string>();
        StepFrames(40, [&, trace](int frame) {
          std::shared_ptr<Transform> camera = editor->editorCamera->GetGameObject()->GetTransform();
          if (frame == 1) {
            // After the first frame's scene load and the pump of start-up's own resizes.
            GraphicsManager::GetGraphicsManager()->OnResize(1280, 720);
            target = objects->Instantiate("Target");
            target->GetTransform()->SetPosition(Vector2(2.0f, 1.0f));
            target->AddComponent(std::static_pointer_cast<Component>(std::make_shared<SpriteRenderer>()));
            editor->SetFollowTarget(target);
            Fact("viewport width", editor->editorCamera->GetRenderData().viewportWidth);
            return;
          }
          if (frame <= 4) {
            std::ostringstream seen;
            seen << camera->position.x << "," << camera->position.y << " zoom " << editor->editorCamera->zoom;
            Fact("frame " + std::to_string(frame), seen.str());
          }
          // Rewritten in each frame that still has a target, so the fact ends up naming the last
          // one. The limit of 30 keeps the second target, set further down, out of it.
          if (frame < 30 && editor->followTarget) Fact("last followed frame", frame);
          if (frame == 30) {
            // A sprite without size gives nothing to fit: the camera moves, the zoom stays.
            flat = objects->Instantiate("Flat");
            flat->GetTransform()->SetPosition(Vector2(-2.0f, 1.0f));
            auto sprite = std::make_shared<SpriteRenderer>();
            // The fit divides by the sprite's size, as in 1280 / (0.1 x 256) below, so a size of
            // zero needs a case of its own. The zoom noted here must be unchanged one frame later.
            sprite->dimensions = Vector2(0.0f, 0.0f);
            flat->AddComponent(std::static_pointer_cast<Component>(sprite));
            Fact("zoom before flat", editor->editorCamera->zoom);
            editor->SetFollowTarget(flat);
          }
          if (frame == 31) {
            std::ostringstream seen;
            seen << camera->position.x << " zoom " << editor->editorCamera->zoom;
            Fact("after flat", seen.str());
          }
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  // The zoom numbers below are worked out for a width of 1280, so any other width stops the test
  // here.
  ASSERT_EQ(facts["viewport width"], "1280");
  // From the origin at zoom 0.1: h = 256, so zoom += (1280 / (0.1 x 256) x 0.25 - 0.1) x 0.1,
  // each step from the zoom before it.
  EXPECT_EQ(facts["frame 2"], "0.4,0.2 zoom 1.34");
  // The first step overshoots: 1.34 lies above the zoom at which the formula comes to rest, about
  // 1.118, where 1.25 / zoom equals zoom. From here the values fall, in this step by (1.34 - 1.25
  // / 1.34) x 0.1, about 0.0407.
  EXPECT_EQ(facts["frame 3"], "0.72,0.36 zoom 1.29928");
  EXPECT_EQ(facts["frame 4"], "0.976,0.488 zoom 1.26556");
  // Distance squared 5 x 0.8^(2n) drops below 0.1 after n = 9 steps.
  EXPECT_EQ(facts["last followed frame"], "9");
  // The fact holds the position, the word zoom and the zoom value; the string variable only takes
  // up the label between the two numbers.
  std::istringstream after(facts["after flat"]);
  float x = 0.0f;
  std::string word;
  float zoom = 0.0f;
  after >> x >> word >> zoom;
  EXPECT_LT(x, 2.0f) << "moved towards the flat sprite";
  EXPECT_FLOAT_EQ(zoom, std::stof(facts["zoom before flat"]));
}

// The camera is moved after frame 1 has drawn, so frame 2 is the first whose uniforms reflect the
// new position and viewport.
TEST(EditorFrames, TheGridShaderTakesItsCellSizeAndOffsetFromTheEditorCamera) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        START_EDITOR();
        StepFrames(2, [&](int frame) {
          std::shared_ptr<Camera> camera = editor->editorCamera;
          if (frame == 1) {
            GraphicsManager::GetGraphicsManager()->OnResize(1280, 720);
            camera->GetGameObject()->GetTransform()->SetPosition(Vector2(1.0f, -0.5f));
            return;
          }
          // A GL program keeps its uniform values after drawing, so they can be read back here as
          // the frame's drawing left them.
          const GLuint program = camera->postProcessor->GetProgramId();
          GLfloat gridX = 0.0f;
          GLfloat gridY = 0.0f;
          GLfloat offset[3] = {};
          glGetUniformfv(program, glGetUniformLocation(program, "gridX"), &gridX);
          glGetUniformfv(program, glGetUniformLocation(program, "gridY"), &gridY);
          glGetUniformfv(program, glGetUniformLocation(program, "offset"), offset);
          // The point is the camera position negated: (1, -0.5) becomes (-1, 0.5). The comparison
          // below is exact, so the editor has to reach its offset with a calculation that gives
          // the very same floats.
          const Vector2 expected = camera->WorldToScreen(Vector2(-1.0f, 0.5f));
          std::ostringstream seen;
          seen << gridX << " " << gridY << " " << editor->gridScale << " offset matches "
               << (offset[0] == expected.x && offset[1] == expected.y && offset[2] == 1.0f);
          Fact("grid", seen.str());
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  // 256 / 1280 x 0.1, and times the target's 1280 / 720 for the rows.
  EXPECT_EQ(run.Facts()["grid"], "0.02 0.0355556 0.02 offset matches 1");
}

// Leaves a space after each name, the last one too, so a lone object reads as "Rock " and an empty
// list gives an empty string.
std::string Names(const std::vector<std::shared_ptr<GameObject>>& objects) {
  std::string names;
  for (const std::shared_ptr<GameObject>& object : objects) names += object->GetName() + " ";
  return names;
}

// The ship is destroyed from the callback of frame 1 but stays in the manager until the end of
// frame 2. The editor may therefore still hold it in frame 2 and must have let go of it by frame
// 3.
TEST(EditorFrames, AnObjectTheManagerNoLongerHoldsLeavesTheSelectionAndTheFollow) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        START_EDITOR();
        std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
        StepFrames(3, [&](int frame) {
          if (frame == 1) {
            std::shared_ptr<GameObject> ship = objects->Instantiate("Ship");
            // Far enough away that the follow cannot end by arrival: at a fifth per frame, 64
            // units would still be left in frame 3, so only the destruction can clear the target.
            ship->GetTransform()->SetPosition(Vector2(100.0f, 0.0f));
            editor->SelectObject(ship);
            // This one stays alive, which tells the removal of a single object from the clearing
            // of the whole selection.
            editor->AddToSelection(objects->Instantiate("Rock"));
            editor->SetFollowTarget(ship);
            objects->Destroy(ship);  // removed at the end of frame 2
          }
          Fact("selection " + std::to_string(frame), Names(editor->selection));
          Fact("following " + std::to_string(frame), editor->followTarget != nullptr);
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["selection 2"], "Ship Rock ") << "still held while destroyed in the frame";
  EXPECT_EQ(facts["following 2"], "true");
  EXPECT_EQ(facts["selection 3"], "Rock ");
  EXPECT_EQ(facts["following 3"], "false");
}

// Uninitialise runs inside frame 1 and the loop then goes on for two more frames. The exit code of
// 0 and the count of 3 frames show that the loop carries on and shuts down normally after the
// release.
TEST(EditorFrames, UninitialiseReleasesWhatInitialiseMadeAndLaterFramesDrawNothing) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        START_EDITOR();
        StepFrames(3, [&](int frame) {
          if (frame == 1) {
            // The buffer names are read before the release because the renderer reports 0
            // afterwards. Checking that the old name was not 0 matters, since glIsBuffer is also
            // false for 0 and the test would otherwise pass with no buffer ever made.
            const GLuint vertices = editor->GetRenderer().GetVertexBuffer();
            const GLuint indices = editor->GetRenderer().GetIndexBuffer();
            editor->SelectObject(GameObjectManager::GetGameObjectManager()->Instantiate("Ship"));
            Fact("result", editor->Uninitialise());
            Fact("buffers deleted", vertices != 0 && !glIsBuffer(vertices) && !glIsBuffer(indices) &&
                                        editor->GetRenderer().GetVertexBuffer() == 0);
            Fact("windows", static_cast<int>(editor->GetWindows().size()));
            Fact("selection", static_cast<int>(editor->selection.size()));
            // The handlers are tested as conditions, so the fact is false only when none of the
            // four is set any more.
            Fact("handlers", WindowKeyHandler || WindowCharHandler || WindowMouseButtonHandler ||
                                 WindowMouseWheelHandler);
          }
          bool camera = false;
          for (const auto& object : GameObjectManager::GetGameObjectManager()->GetAllGameObjects(0)) {
            camera = camera || object->GetName() == "Editor Camera";
          }
          Fact("camera object " + std::to_string(frame), camera);
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["result"], "true");
  EXPECT_EQ(facts["buffers deleted"], "true");
  EXPECT_EQ(facts["windows"], "0");
  EXPECT_EQ(facts["selection"], "0");
  EXPECT_EQ(facts["handlers"], "false");
  EXPECT_EQ(facts["camera object 1"], "true") << "destroyed objects go at the end of the frame";
  EXPECT_EQ(facts["camera object 2"], "false");
  EXPECT_EQ(facts["frames"], "3");
}

// A field to type into, at a known place.
class FieldWindow : public EditorWindow {
public:
  FieldWindow() : EditorWindow("Field Window", 0.2f, 0.1f, 0.1f, 0.1f, 0) {}
  void Draw() override {
    // Position and size apply to the next Begin, so they are set again in each frame and the field
    // stays where the injected pointer expects it.
    ImGui::SetNextWindowPos(ImVec2(100.0f, 100.0f));
    ImGui::SetNextWindowSize(ImVec2(300.0f, 80.0f));
    ImGui::Begin("Field");
    ImGui::InputText("##field", text, sizeof text);
    // The active state and the rectangle belong to the item submitted last, so these calls must
    // follow InputText directly, before another item is added.
    active = ImGui::IsItemActive();
    min = ImGui::GetItemRectMin();
    max = ImGui::GetItemRectMax();
    ImGui::End();
  }
  // ImGui edits this buffer in place and needs room for the terminator, so at most 63 bytes of
  // text fit.
  char text[64] = "";
  // Draw writes this and the rectangle, and the frame callback reads them afterwards, so they
  // describe the frame just drawn.
  bool active = false;
  ImVec2 min;
  ImVec2 max;
};

// The field's pixels as the last frame drew them, drawn again into a target of the display's
// size (the window's own buffer is already swapped): how many are bright.
int BrightPixelsIn(EditorManager& editor, const FieldWindow& field) {
  // Draw data stays valid until the next ImGui frame begins, which lets the callback replay the
  // frame that has just been drawn.
  ImDrawData* data = ImGui::GetDrawData();
  const int width = static_cast<int>(data->DisplaySize.x);
  const int height = static_cast<int>(data->DisplaySize.y);
  GLuint texture = 0;
  GLuint framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // Starting from black means that a bright pixel can only come from the replayed interface.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  editor.GetRenderer().RenderDrawData(data);
  const int x = static_cast<int>(field.min.x);
  const int w = static_cast<int>(field.max.x - field.min.x);
  const int h = static_cast<int>(field.max.y - field.min.y);
  // ImGui measures from the top and glReadPixels from the bottom, so the field's lower edge gives
  // the first row to read: on a display 720 high, a lower edge at 140 becomes 580.
  const int y = height - static_cast<int>(field.max.y);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The window's own framebuffer is bound again for the frames that follow. The temporary target
  // belongs to this call alone and is deleted before it returns.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  int bright = 0;
  // Four bytes make one pixel, and only red and green are tested: (200, 200, 90) counts as bright,
  // (200, 150, 90) does not.
  for (std::size_t i = 0; i < pixels.size(); i += 4) bright += pixels[i] > 180 && pixels[i + 1] > 180 ? 1 : 0;
  return bright;
}

// Through the real window: the pointer moved and a click focuses the field, typed text lands in
// it and shows, Ctrl+S does nothing while the field holds the keyboard and asks for the save
// confirmation once it does not, Escape answers it, and Alt+F4 ends the loop at the next frame. What a frame injects
// reaches the handlers in its own pump and the polled keys at the next frame.
TEST(EditorFrames, InputReachesAFieldAndShortcutsRunOnlyWhileImGuiLeavesTheKeyboard) {
  ProgramRun run;
  EXPECT_EXIT(
      {
        START_EDITOR();
        auto field = std::make_shared<FieldWindow>();
        editor->GetWindows().push_back(field);
        const Platform::WindowHandle window = Window::GetWindow()->GetHandle();
        StepFrames(100, [&](int frame) {
          // Taken from the rectangle that this frame's Draw has already recorded, so it is usable
          // in frame 1.
          const ImVec2 centre((field->min.x + field->max.x) / 2.0f, (field->min.y + field->max.y) / 2.0f);
          switch (frame) {
            case 1: Platform::InjectCursorPosition(window, static_cast<int>(centre.x), static_cast<int>(centre.y)); break;
            case 2: Platform::InjectMouseButton(VK::LeftButton, true); break;
            case 3:
              // The press was injected in the frame before, so this is the first frame in which
              // the field can have reacted to it.
              Fact("active after the click", field->active);
              Platform::InjectMouseButton(VK::LeftButton, false);
              break;
            case 4:
              Fact("bright before", BrightPixelsIn(*editor, *field));
              Platform::InjectText("Hi");
              break;
            case 5:
              Fact("text", field->text);
              Fact("bright after", BrightPixelsIn(*editor, *field));
              // Control stays down from here until frame 11, through the click elsewhere, so S is
              // tried with the same modifier first while the field is active and then when it is
              // not.
              Platform::InjectKey(VK::Control, true);
              break;
            case 6: Platform::InjectKey('S', true); break;
            case 7:
              Fact("save asked while typing", VorrelEditor::openSaveConfirmation);
              Platform::InjectKey('S', false);
              // The field's window covers 100 to 400 across and 100 to 180 down, so (5, 600) lies
              // outside it and a click there takes the keyboard from the field.
              Platform::InjectCursorPosition(window, 5, 600);
              break;
            case 8: Platform::InjectMouseButton(VK::LeftButton, true); break;
            case 9: Platform::InjectMouseButton(VK::LeftButton, false); break;
            case 10:
              Fact("active after clicking elsewhere", field->active);
              Platform::InjectKey('S', true);
              break;
            case 11:
              Fact("save asked", VorrelEditor::openSaveConfirmation);
              Fact("text kept", field->text);
              // Both keys are released before the popup is answered, so that neither is still held
              // when Alt and F4 are pressed later.
              Platform::InjectKey('S', false);
              Platform::InjectKey(VK::Control, false);
              // The confirmation popup holds the keyboard until it is answered.
              Platform::InjectKey(VK::Escape, true);
              break;
            case 12:
              Fact("save answered", !VorrelEditor::openSaveConfirmation);
              Platform::InjectKey(VK::Escape, false);
              Platform::InjectKey(VK::Alt, true);
              break;
            // Function key codes are consecutive, so F1 + 3 is F4. Alt went down one frame earlier
            // and is still held, so both keys are down together.
            case 13: Platform::InjectKey(VK::F1 + 3, true); break;
            default: break;
          }
        });
        MainLoop();
        ShutDown();
        EndGlChild(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto facts = run.Facts();
  EXPECT_EQ(facts["active after the click"], "true");
  EXPECT_EQ(facts["text"], "Hi");
  // The first count was taken with the field already active but empty, so its background and
  // border weigh the same in both counts and the increase comes from what typing added.
  EXPECT_GT(std::stoi(facts["bright after"]), std::stoi(facts["bright before"]) + 10) << "the letters show";
  EXPECT_EQ(facts["save asked while typing"], "false");
  EXPECT_EQ(facts["active after clicking elsewhere"], "false");
  EXPECT_EQ(facts["save asked"], "true");
  EXPECT_EQ(facts["text kept"], "Hi") << "Ctrl+S typed nothing";
  EXPECT_EQ(facts["save answered"], "true") << "Escape answers No";
  // StepFrames allows 100 frames here, so a count of 14 shows that the key combination ended the
  // loop and not the frame limit.
  EXPECT_EQ(facts["frames"], "14") << "Alt+F4 in frame 14 quits before frame 15 runs";
}

}  // namespace
