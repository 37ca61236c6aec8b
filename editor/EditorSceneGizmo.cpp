/*
 * Draws the move, rotate or scale handles at the selection's centre and turns a mouse drag on them
 * into transform changes. UpdateGizmo runs each frame's steps in order: draw and grab, release,
 * then drag. The grab sets the dragging flag, the axis mask and zeroed deltas, which stay in the
 * window until the release. Drag edits the objects at once and sums the same change in a delta,
 * from which the release builds one command.
 */
#include <cmath>
#include <memory>

#include "EditorManager.h"
#include "EditorSceneWindow.h"
#include "SceneViewWindow.h"
#include "TransformCommands.h"
#include "graphics/Camera.h"
#include "object/GameObject.h"
#include "transform/Transform.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

constexpr float RadiansToDegrees = 180.0f / 3.14159265358979f;
// Values of sceneTool that have a gizmo; with any other, GrabHandles draws nothing and returns
// false.
constexpr int MoveTool = 1;
constexpr int RotateTool = 2;
constexpr int ScaleTool = 3;

// The grabbed handle's mask multiplies the mouse motion: 0 drops an axis and -1 flips y, so motion
// (10, 4) becomes (10, -4) through BothAxes.
const Vector2 BothAxes(1.0f, -1.0f);
const Vector2 XAxis(1.0f, 0.0f);
// Screen y grows downwards.
const Vector2 YAxis(0.0f, -1.0f);

// Halves away from zero, as std::round does.
float Snapped(float value) { return std::round(value * 2.0f) * 0.5f; }

Vector2 Turned(Vector2 d, float degrees) {
  const float radians = degrees / RadiansToDegrees;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return Vector2(c * d.x - s * d.y, c * d.y + s * d.x);
}

}  // namespace

void EditorSceneWindow::UpdateGizmo(const Frame& frame) {
  const ObjectList& selection = manager->selection;
  // An object stripped of its transform has nothing to move; the gizmo waits until it is gone.
  for (const auto& object : selection) {
    if (!object || !object->GetTransform()) return;
  }
  Vector2 sum;
  for (const auto& object : selection) sum = sum + object->GetTransform()->GetPosition();
  // The gizmo sits at the mean position but takes its angle from the first object. The division
  // and front() both need a selection that is not empty.
  const Vector2 c = sum / static_cast<float>(selection.size());
  const float angle = selection.front()->GetTransform()->GetLocalRotation();
  const ImVec2 s = WindowPoint(*editorCamera, c, frame.ox, frame.oy, frame.w, frame.h);
  GrabHandles(Vector2(s.x, s.y), angle);
  // The release comes before the drag, so the frame in which the button comes up adds nothing more
  // to the recorded delta.
  if (dragging && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) ReleaseGizmo();
  if (dragging) Drag(frame, Vector2(s.x, s.y), angle);
}

// True only in the frame a drag starts. The image calls draw each handle as well as testing it, so
// they run before the checks that can refuse a grab, and the handles stay visible during a drag.
bool EditorSceneWindow::GrabHandles(Vector2 centreAt, float angle) {
  struct Handle {
    bool hit;
    Vector2 mask;
  };
  const ImVec2 s(centreAt.x, centreAt.y);
  Handle handles[3] = {};
  int count = 0;
  switch (sceneTool) {
    case MoveTool:
      handles[count++] = {ImageRotated(centre, s, ImVec2(64.0f, 64.0f), angle), BothAxes};
      handles[count++] = {ImageRotatedAbout(translationRight, ImVec2(64.0f, 0.0f), ImVec2(64.0f, 16.0f), angle, s), XAxis};
      handles[count++] = {ImageRotatedAbout(translationUp, ImVec2(0.0f, -64.0f), ImVec2(16.0f, 64.0f), angle, s), YAxis};
      break;
    case RotateTool:
      handles[count++] = {ImageRotated(rotationCentre, s, ImVec2(128.0f, 128.0f), angle), BothAxes};
      break;
    case ScaleTool:
      handles[count++] = {ImageRotated(centre, s, ImVec2(64.0f, 64.0f), angle), BothAxes};
      handles[count++] = {ImageRotatedAbout(scalingRight, ImVec2(64.0f, 0.0f), ImVec2(64.0f, 16.0f), angle, s), XAxis};
      handles[count++] = {ImageRotatedAbout(scalingUp, ImVec2(0.0f, -64.0f), ImVec2(16.0f, 64.0f), angle, s), YAxis};
      break;
    default: return false;
  }
  // A held box selection holds the mouse too.
  if (dragging || selecting || !ImGui::IsMouseDown(ImGuiMouseButton_Left)) return false;
  // The first hit wins, which favours the centre handle where boxes meet: the 64-pixel centre
  // reaches 32 from the pivot, and an arrow 64 long at offset 64 starts at 32.
  for (int i = 0; i < count; ++i) {
    if (!handles[i].hit) continue;
    dragging = true;
    axisMask = handles[i].mask;
    // Clearing the deltas keeps an earlier drag out of this one's command.
    translationDelta = Vector2(0.0f, 0.0f);
    rotationDelta = 0.0f;
    scaleDelta = Vector2(0.0f, 0.0f);
    return true;
  }
  return false;
}

void EditorSceneWindow::ReleaseGizmo() {
  dragging = false;
  // A copy, so the list handed to the command does not change if manager->selection does.
  const ObjectList selection = manager->selection;
  // The edit was applied while dragging; the command records it for undo.
  switch (sceneTool) {
    case MoveTool: ExecuteCommand(std::make_shared<TranslateCommand>(translationDelta), selection); break;
    case RotateTool: ExecuteCommand(std::make_shared<RotateCommand>(rotationDelta), selection); break;
    case ScaleTool: ExecuteCommand(std::make_shared<ScaleCommand>(scaleDelta), selection); break;
    default: break;
  }
}

void EditorSceneWindow::Drag(const Frame& frame, Vector2 centreAt, float angle) {
  switch (sceneTool) {
    case MoveTool: DragMove(frame, angle); break;
    case RotateTool: DragRotate(frame, centreAt); break;
    case ScaleTool: DragScale(frame); break;
    default: break;
  }
}

void EditorSceneWindow::DragMove(const Frame& frame, float angle) {
  const ObjectList& selection = manager->selection;
  if (frame.ctrl) {
    // Every object goes to its snapped target; only the first one's step is recorded.
    for (std::size_t i = 0; i < selection.size(); ++i) {
      Transform& transform = *selection[i]->GetTransform();
      const Vector2 p = transform.GetPosition();
      // The step is what is left to the nearest half unit: with p.x 1.2 and sx 0.4 the target is
      // 1.5, so the step is 0.3.
      const Vector2 step = Vector2(Snapped(frame.sx + p.x), Snapped(frame.sy + p.y)) - p;
      transform.Translate(step, false);
      if (i == 0) translationDelta = translationDelta + step;
    }
    return;
  }
  Vector2 d(frame.motion.x * axisMask.x, frame.motion.y * axisMask.y);
  // An arrow moves along the object's turned axis.
  if (axisMask.x == 0.0f || axisMask.y == 0.0f) d = Turned(d, angle);
  // The same motion moves objects less the closer the view: 10 becomes 20 at zoom 1 and 10 at zoom
  // 2.
  d = d / (frame.zoom * 0.5f);
  translationDelta = translationDelta + d;
  for (const auto& object : selection) object->GetTransform()->Translate(d, false);
}

void EditorSceneWindow::DragRotate(const Frame& frame, Vector2 centreAt) {
  const ObjectList& selection = manager->selection;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  // MousePos is in screen coordinates and centreAt is relative to the window, so frame.position is
  // added before comparing them.
  const Vector2 v(mouse.x - (frame.position.x + centreAt.x), mouse.y - (frame.position.y + centreAt.y));
  // Negated because screen y grows downwards, then brought into 0 to 360: a mouse straight above
  // the centre gives 90, one straight below gives -90 and so 270.
  float a = -std::atan2(v.y, v.x) * RadiansToDegrees;
  if (a < 0.0f) a += 360.0f;
  if (a > 360.0f) a -= 360.0f;
  // Must read the old rotation before the loop below replaces it, or the change would be lost.
  rotationDelta += a - selection.front()->GetTransform()->GetLocalRotation();
  for (const auto& object : selection) object->GetTransform()->SetLocalRotation(a);
}

void EditorSceneWindow::DragScale(const Frame& frame) {
  const ObjectList& selection = manager->selection;
  Vector2 m = frame.motion;
  float sx = frame.sx;
  float sy = frame.sy;
  // The centre handle grows both axes with the mouse's horizontal motion.
  if (axisMask.x == BothAxes.x && axisMask.y == BothAxes.y) {
    // Cancels the -1 in the mask: motion (10, 3) becomes (10, -10), and the mask makes that (10,
    // 10), an even growth.
    m.y = -m.x;
    sy = sx;
  }
  if (frame.ctrl) {
    for (std::size_t i = 0; i < selection.size(); ++i) {
      Transform& transform = *selection[i]->GetTransform();
      const Vector2 s = transform.GetScale();
      const Vector2 step = Vector2(Snapped(sx + s.x), Snapped(sy + s.y)) - s;
      transform.ScaleBy(step, false);
      if (i == 0) scaleDelta = scaleDelta + step;
    }
    return;
  }
  const Vector2 d = Vector2(m.x * axisMask.x, m.y * axisMask.y) / (frame.zoom * 0.5f);
  scaleDelta = scaleDelta + d;
  for (const auto& object : selection) {
    Transform& transform = *object->GetTransform();
    transform.ScaleBy(d, transform.GetParent() != nullptr);
  }
}

}  // namespace VorrelEditor
