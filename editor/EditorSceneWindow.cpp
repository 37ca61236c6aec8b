/*
 * Lays the editor camera's image into the scene view each frame and turns mouse and keyboard input
 * over it into edits. UpdateScene is the entry: it fits the image, takes prefab drops, draws the
 * overlays, packs offsets, motion, snap steps and zoom into a Frame, then hands that to the gizmo
 * and, while the window is hovered, to picking, tool keys, panning and zooming. The snap
 * accumulator, the selection box and the `dragging` and `selecting` flags carry state from one
 * frame to the next.
 */
#include "EditorSceneWindow.h"

#include <cmath>
#include <cstring>
#include <string>

#include "EditorImage.h"
#include "EditorManager.h"
#include "SceneViewWindow.h"
#include "assets/AssetManager.h"
#include "collision/Collider2D.h"
#include "graphics/Camera.h"
#include "input/InputManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "pathfinding/PathManager.h"
#include "scene/Prefab.h"
#include "time/FrameRateController.h"
#include "transform/Transform.h"
#include "vorrelengine/MathApi.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

// A drag selection covers more than this share of the image; anything less is a click.
constexpr float DragSelectionArea = 0.01f;
constexpr float ZoomPerNotch = 0.025f;
constexpr float ZoomEase = 0.2f;
constexpr float SmallestZoom = 0.01f;
// The index is the tool number stored in `sceneTool`, so 'E' picks tool 2; the loop in
// UpdateHovered runs over these four.
constexpr std::uint32_t ToolKeys[] = {'Q', 'W', 'E', 'R'};

}  // namespace

EditorSceneWindow::EditorSceneWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                                     float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      editorCamera(manager->editorCamera),
      frameRateController(FrameRateController::GetFrameRateController()),
      inputManager(InputManager::GetInputManager()),
      pathManager(PathManager::GetPathManager()),
      centre(FindEditorTexture("Center.dds")),
      translationRight(FindEditorTexture("TranslationRight.dds")),
      translationUp(FindEditorTexture("TranslationUp.dds")),
      rotationCentre(FindEditorTexture("RotationCenter.dds")),
      scalingRight(FindEditorTexture("ScalingRight.dds")),
      scalingUp(FindEditorTexture("ScalingUp.dds")),
      boundingBox(FindEditorTexture("BoundingBox.dds")),
      boundingCircle(FindEditorTexture("BoundingCircle.dds")),
      light(FindEditorTexture("Light.dds")),
      lightCentre(FindEditorTexture("LightCenter.dds")),
      camera(FindEditorTexture("Camera.dds")),
      selectionRect(FindEditorTexture("SelectionRect.dds")) {
  sceneTool = 0;
  selecting = false;
}

EditorSceneWindow::~EditorSceneWindow() = default;

// View coordinates are centred on the image, so half its size is added to count from its corner.
// With w 800 and ox 100, a projected x of 0.25 lands at 200 + 400 + 100 = 700.
ImVec2 EditorSceneWindow::WindowPoint(const Camera& view, Vector2 point, float ox, float oy, float w, float h) const {
  const Vector2 p = view.WorldToScreen(point);
  return ImVec2(p.x * w + w / 2.0f + ox, p.y * h + h / 2.0f + oy);
}

void EditorSceneWindow::UpdateScene(ImVec2 position, ImVec2 size, float contentHeight, float contentWidth) {
  if (!editorCamera) return;
  Camera& view = *editorCamera;
  // Where the wheel eases the zoom to; taken from the camera on the first call.
  static float targetZoom = view.zoom;

  // Fit the camera's aspect into the content region, centred in the whole window.
  const CameraRenderData& data = view.GetRenderData();
  // Height leads and width follows from the aspect; if that is too wide, both shrink by the same
  // factor. A 1920 by 1080 camera in a region 800 wide and 600 high asks for 1066.7 by 600 and
  // ends as 800 by 450.
  float h = contentHeight;
  float w = data.windowHeight > 0 ? static_cast<float>(data.windowWidth) / static_cast<float>(data.windowHeight) * h : 0.0f;
  if (contentWidth < w) {
    h *= contentWidth / w;
    w = contentWidth;
  }
  const float ox = (size.x - w) * 0.5f;
  const float oy = (size.y - h) * 0.5f;
  imageOffset = ImVec2(ox, oy);
  imageSize = ImVec2(w, h);
  ImGui::SetCursorPos(ImVec2(ox, oy));
  ImGui::Image(ToTextureId(view.GetRenderTexture()), ImVec2(w, h), ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f),
               ImVec4(1.0f, 1.0f, 1.0f, 1.0f), ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
  DropPrefab();

  // The clip rectangle is in screen pixels, unlike the cursor position above, hence the added
  // window position. It stays in force for overlays, gizmo and selection box until PopClipRect.
  ImGui::PushClipRect(ImVec2(position.x + ox, position.y + oy), ImVec2(position.x + ox + w, position.y + oy + h),
                      false);
  DrawOverlays(view, ox, oy, w, h);

  Frame frame{position, ox, oy, w, h, {}, 0.0f, 0.0f, view.zoom, ImGui::GetIO().KeyCtrl};
  const MousePosition now = inputManager->GetMousePosition();
  const MousePosition before = inputManager->GetPreviousMousePosition();
  frame.motion = Vector2(static_cast<float>(now.x - before.x), static_cast<float>(now.y - before.y));
  if (manager->unitScale != 0.0f) frame.motion = frame.motion / manager->unitScale;
  Vector2 step;
  Snap(frame.motion, frame.zoom, step);
  frame.sx = step.x;
  frame.sy = step.y;

  // Comes before picking, so objects picked in this frame get their gizmo update in the next one.
  if (!manager->selection.empty()) UpdateGizmo(frame);
  if (ImGui::IsWindowHovered()) UpdateHovered(frame, targetZoom);

  if (selecting) {
    const Vector2 boxCentre = (selectionBox.min + selectionBox.max) * 0.5f;
    const Vector2 extent = selectionBox.max - selectionBox.min;
    ImageCentred(selectionRect, ImVec2((boxCentre.x + 0.5f) * w + ox, (boxCentre.y + 0.5f) * h + oy),
                 ImVec2(extent.x * w, extent.y * h));
  }
  ImGui::PopClipRect();
  // A step, taken once a quarter unit of motion has collected, empties what collected.
  if (frame.sx != 0.0f) snapAccumulator.x = 0.0f;
  if (frame.sy != 0.0f) snapAccumulator.y = 0.0f;
}

// Collects motion while Ctrl is held and offers it in half units; y is negated because the mouse
// counts downwards and the scene upwards. At zoom 1 a motion of 0.1 adds 0.2, which rounds to no
// step; a second one makes 0.4, which gives a step of 0.5, and UpdateScene then empties that axis.
void EditorSceneWindow::Snap(Vector2 motion, float zoom, Vector2& step) {
  if (!ImGui::GetIO().KeyCtrl) {
    snapAccumulator = Vector2(0.0f, 0.0f);
    step = Vector2(0.0f, 0.0f);
    return;
  }
  snapAccumulator = snapAccumulator + (zoom != 0.0f ? motion * 2.0f / zoom : motion * 2.0f);
  step = Vector2(std::round(snapAccumulator.x * 2.0f) * 0.5f, -std::round(snapAccumulator.y * 2.0f) * 0.5f);
}

// Must directly follow the image, since ImGui takes the last item as the drop target. The instance
// is placed at the editor camera's position, wherever on the image it was dropped.
void EditorSceneWindow::DropPrefab() {
  if (!ImGui::BeginDragDropTarget()) return;
  if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload("Prefab")) {
    // The name ends at its NUL, or at the payload's end when it has none.
    const char* bytes = static_cast<const char*>(payload->Data);
    const std::size_t size = payload->Data ? static_cast<std::size_t>(payload->DataSize) : 0;
    const std::string name(bytes, bytes ? strnlen(bytes, size) : 0);
    if (const std::shared_ptr<Prefab> prefab = AssetManager::GetAssetManager()->GetPrefab(name)) {
      const std::shared_ptr<GameObject> instance = prefab->CreateGameObject();
      const std::shared_ptr<GameObject> cameraObject = editorCamera->GetGameObject();
      if (instance && instance->GetTransform() && cameraObject && cameraObject->GetTransform()) {
        instance->GetTransform()->SetPosition(cameraObject->GetTransform()->GetPosition());
      }
    }
  }
  ImGui::EndDragDropTarget();
}

void EditorSceneWindow::UpdateHovered(const Frame& frame, float& targetZoom) {
  if (!dragging) Pick(frame);
  if (!ImGui::GetIO().WantCaptureKeyboard) {
    for (int tool = 0; tool < 4; ++tool) {
      if (inputManager->IsKeyTriggered(ToolKeys[tool])) {
        sceneTool = tool;
        break;
      }
    }
  }
  const std::shared_ptr<GameObject> cameraObject = editorCamera->GetGameObject();
  if (ImGui::IsMouseDown(ImGuiMouseButton_Right) && cameraObject && cameraObject->GetTransform()) {
    // Written straight into the position, as the camera follow does.
    Transform& transform = *cameraObject->GetTransform();
    // The camera moves against the mouse so that the scene follows it. At zoom 2 the divisor is 1
    // and a motion of 10 shifts the camera by 10 units; at zoom 1 it shifts by 20.
    const float perPixel = frame.zoom * 0.5f;
    transform.position.x -= frame.motion.x / perPixel;
    transform.position.y += frame.motion.y / perPixel;
    manager->SetFollowTarget(nullptr);
  }
  // Called on every hovered frame, wheel or not, so the ease goes on after the wheel stops.
  Zoom(targetZoom);
}

// A press starts the box, further calls with the button down stretch it, and the first call with
// the button up resolves it. As this runs only while the window is hovered, a release outside
// takes effect when the mouse returns.
void EditorSceneWindow::Pick(const Frame& frame) {
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const Vector2 q((mouse.x - frame.position.x - frame.ox) / frame.w - 0.5f,
                  (mouse.y - frame.position.y - frame.oy) / frame.h - 0.5f);
  const bool down = ImGui::IsMouseDown(ImGuiMouseButton_Left);
  if (down && !selecting) {
    selectionStart = selectionEnd = q;
    selectionBox = AABB();
    selecting = true;
  }
  if (down && selecting) {
    selectionEnd = q;
    // Sorting the corners keeps min at or below max whichever way the mouse was dragged.
    selectionBox = AABB(Vector2(std::min(selectionStart.x, selectionEnd.x), std::min(selectionStart.y, selectionEnd.y)),
                        Vector2(std::max(selectionStart.x, selectionEnd.x), std::max(selectionStart.y, selectionEnd.y)),
                        Vector2(0.0f, 0.0f));
  }
  if (down || !selecting) return;

  const bool drag = selectionBox.Area() > DragSelectionArea;
  selecting = false;
  // Cleared before the search, so a click on empty space deselects.
  manager->SelectObject(nullptr);
  const std::shared_ptr<GameObject> cameraObject = editorCamera->GetGameObject();
  for (const std::shared_ptr<GameObject>& object : manager->GetGameObjectManager()->GetAllGameObjects(0)) {
    if (object == cameraObject || (object->GetHideFlags() & HideInEditor) != 0) continue;
    bool hit = false;
    // An object with a collider is hit when its projected box overlaps the selection; one without
    // needs its position inside.
    if (const std::shared_ptr<Collider2D> collider = object->GetCollider2D()) {
      collider->Update();
      const AABB bounds = collider->GetAABB();
      const Vector2 a = editorCamera->WorldToScreen(bounds.min);
      const Vector2 b = editorCamera->WorldToScreen(bounds.max);
      // View y grows downwards: the projected top is the smaller y.
      const AABB projected(Vector2(a.x, b.y), Vector2(b.x, a.y), Vector2(0.0f, 0.0f));
      hit = projected.TestAABB(selectionBox).collided;
    } else if (const std::shared_ptr<Transform> transform = object->GetTransform()) {
      hit = selectionBox.Contains(editorCamera->WorldToScreen(transform->GetPosition())).collided;
    }
    if (!hit) continue;
    manager->AddToSelection(object);
    // A click takes the first hit in list order; a drag goes on to collect the rest.
    if (!drag) break;
  }
}

// Moves the target by the wheel and the camera a fifth of the way to it on each call. From zoom 1,
// one notch sets the target to 1.025, and the zoom goes to 1.005, then 1.009.
void EditorSceneWindow::Zoom(float& targetZoom) {
  float z = ImGui::GetIO().MouseWheel * ZoomPerNotch;
  if (editorCamera->zoom > 1.0f) z = z + z * z;
  targetZoom += z;
  editorCamera->zoom = Lerp(editorCamera->zoom, targetZoom, ZoomEase);
  // Panning divides by the zoom, so it must stay above zero.
  if (editorCamera->zoom <= 0.0f) editorCamera->zoom = SmallestZoom;
}

}  // namespace VorrelEditor
