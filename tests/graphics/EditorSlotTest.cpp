/*
 * Checks what the graphics manager does when an editor object fills its editor slot. A fake editor
 * notes the calls it receives and the GL bindings in force at that moment, and the tests compare
 * those notes with window pixels and with the state of newly added cameras. The slot belongs to
 * the graphics object the fixture provides, so it has to be emptied again before the base teardown
 * runs.
 */
#include <GL/glew.h>

#include <memory>
#include <vector>

#include "FrameTestSupport.h"
#include "graphics/EditorHooks.h"

using namespace VorrelEngine;
using GraphicsTests::Near;
using GraphicsTests::Rgba;

namespace {

// Stands where the editor would: records what the frame hands it and what it was asked.
class RecordingEditor : public EditorHooks {
public:
  // The bindings are read inside the call because the frame may change them afterwards. Both start
  // at -1, so a recorded 0 proves the query ran.
  void Render() override {
    ++renders;
    GLint vertexArray = -1;
    GLint framebuffer = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    vertexArrayAtRender = vertexArray;
    framebufferAtRender = framebuffer;
  }
  void LayOutWindows(int width, int height) override { layouts.push_back({width, height}); }
  bool ShowsGameView() const override { return gameView; }
  void SetViewScale(float pixelsPerUnit) override { viewScale = pixelsPerUnit; }

  int renders = 0;
  GLint vertexArrayAtRender = -1;
  GLint framebufferAtRender = -1;
  std::vector<std::pair<int, int>> layouts;
  bool gameView = false;
  float viewScale = 0.0f;
};

class EditorSlotTest : public GraphicsTests::FrameTest {
protected:
  void TearDown() override {
    graphics->SetEditor(nullptr);
    FrameTest::TearDown();
  }
  std::shared_ptr<RecordingEditor> editor = std::make_shared<RecordingEditor>();
};

TEST_F(EditorSlotTest, AFilledSlotDrawsTheEditorOnTheClearedWindowInsteadOfTheComposite) {
  AddCamera({0.0f, 0.0f}, 0, Colour(1.0f, 0.0f, 0.0f, 1.0f));
  Frame();
  EXPECT_TRUE(Near(WindowPixel(200, 112), Rgba{255, 0, 0, 255})) << "the composite without an editor";

  graphics->SetEditor(editor);
  Frame();
  EXPECT_EQ(editor->renders, 1);
  EXPECT_EQ(editor->vertexArrayAtRender, 0);
  EXPECT_EQ(editor->framebufferAtRender, 0) << "the window's framebuffer";
  EXPECT_TRUE(Near(WindowPixel(200, 112), Rgba{0, 0, 0, 255})) << "cleared to black, no camera composited";
}

TEST_F(EditorSlotTest, AResizeLaysTheEditorsWindowsOutFromTheGivenSize) {
  // With the slot still empty this resize must not reach the fake, so the later list holds 1280 by
  // 720 alone.
  graphics->OnResize(640, 360);
  EXPECT_TRUE(editor->layouts.empty());
  graphics->SetEditor(editor);
  graphics->OnResize(1280, 720);
  EXPECT_EQ(editor->layouts, (std::vector<std::pair<int, int>>{{1280, 720}}));
  graphics->OnResize(Width, Height);
}

TEST_F(EditorSlotTest, ACameraAttachedUnderTheEditorRendersOnlyInItsGameView) {
  graphics->SetEditor(editor);
  EXPECT_FALSE(AddCamera()->renderEnabled) << "the editor view";
  editor->gameView = true;
  EXPECT_TRUE(AddCamera()->renderEnabled) << "the game view";
  graphics->SetEditor(nullptr);
  // Turned off so that the true result below can only come from the empty slot.
  editor->gameView = false;
  EXPECT_TRUE(AddCamera()->renderEnabled) << "no editor";
}

}  // namespace
