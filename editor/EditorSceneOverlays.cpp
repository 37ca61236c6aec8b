/*
 * Draws the editor's marks over the scene image: collider outlines, light and camera icons and
 * zone boxes for each object, then waypoint ids and links. WorldToScreen gives a position as a
 * fraction of the image with 0 at its middle, which w, h, ox and oy turn into a point in the
 * window. A camera's view is not drawn here but queued as a debug shape with the graphics manager.
 */
#include <memory>
#include <string>

#include "EditorManager.h"
#include "EditorSceneWindow.h"
#include "ZoneOutlines.h"
#include "collision/Collider2D.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Light.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "pathfinding/PathManager.h"
#include "pathfinding/Waypoint.h"
#include "transform/Transform.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

// Objects projected further out than this are not drawn over.
constexpr float OverlayReach = 0.6f;
// Pixels at zoom 1; the icons grow and shrink with the view.
constexpr float IconSide = 64.0f;
constexpr float LineThickness = 2.0f;

// The overlays' lines are placed with this share of the image where the window's position
// would go: close to it in the default layout only.
const ImVec2 LineShift(0.3625f, 0.0625f);

// The image ends at 0.5, so 0.6 leaves a margin for marks that reach in from outside: on an image
// 800 wide, a centre up to 80 pixels past the edge still counts.
bool Outside(Vector2 p) { return p.x < -OverlayReach || p.x > OverlayReach || p.y < -OverlayReach || p.y > OverlayReach; }

}  // namespace

void EditorSceneWindow::DrawOverlays(Camera& view, float ox, float oy, float w, float h) {
  const float zoom = view.zoom;
  const float unitScale = manager->unitScale;
  // A zero width makes o zero instead of dividing by it. With w 800, a viewport 1600 wide, zoom 2
  // and unitScale 64, one unit is 0.5 * 2 * 64 = 64 pixels.
  const float viewportWidth = static_cast<float>(view.GetRenderData().viewportWidth);
  // One scene unit's length in pixels.
  const float o = viewportWidth > 0.0f ? w / viewportWidth * zoom * unitScale : 0.0f;
  const std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  const ImU32 white = IM_COL32_WHITE;
  const auto line = [&](Vector2 from, Vector2 to) {
    const Vector2 a = view.WorldToScreen(from);
    const Vector2 b = view.WorldToScreen(to);
    ImGui::GetWindowDrawList()->AddLine(
        ImVec2((a.x + LineShift.x) * w + w / 2.0f + ox, (a.y + LineShift.y) * h + h / 2.0f + oy),
        ImVec2((b.x + LineShift.x) * w + w / 2.0f + ox, (b.y + LineShift.y) * h + h / 2.0f + oy), white,
        LineThickness);
  };

  for (const std::shared_ptr<GameObject>& object : manager->allObjects) {
    if ((object->GetHideFlags() & HideInEditor) != 0) continue;
    const std::shared_ptr<Transform> transform = object->GetTransform();
    if (!transform) continue;
    const Vector2 position = transform->GetPosition();
    const Vector2 p = view.WorldToScreen(position);
    // Tests the object's position alone, so all its marks are dropped together, whatever their
    // size.
    if (Outside(p)) continue;
    const ImVec2 t(p.x * w + w / 2.0f + ox, p.y * h + h / 2.0f + oy);
    const Vector2 scale = transform->GetScale();

    if (const std::shared_ptr<Collider2D> collider = object->GetCollider2D()) {
      const ImVec2 size(o * scale.x * collider->scale.x, o * scale.y * collider->scale.y);
      const bool box = collider->shapeType == BOX;
      const bool circle = collider->shapeType == CIRCLE;
      // Each test rules out only the opposite shape, so a collider that is neither box nor circle
      // gets both outlines. The circle's image is never turned.
      if (!circle) ImageRotated(boundingBox, t, size, transform->GetRotation());
      if (!box) ImageCentred(boundingCircle, t, size);
    }
    if (const std::shared_ptr<Light> source = object->GetComponent<Light>()) {
      ImageCentred(light, t, ImVec2(zoom * IconSide, zoom * IconSide));
      // Sized in scene units, unlike the icon: radius 3 with o 64 gives 192 pixels.
      ImageCentred(lightCentre, t, ImVec2(source->radius * o, source->radius * o));
    }
    if (const std::shared_ptr<Camera> other = object->GetComponent<Camera>()) {
      ImageCentred(camera, t, ImVec2(zoom * IconSide, zoom * IconSide));
      // Its view as the next frame's cameras draw it; without a unit scale it has no size.
      if (unitScale != 0.0f && other->zoom != 0.0f && graphics->GetDebugShapeCount() < MaxDebugShapes) {
        const CameraRenderData& data = other->GetRenderData();
        const float vw = static_cast<float>(data.viewportWidth);
        const float vh = static_cast<float>(data.viewportHeight);
        DebugShape shape;
        shape.position = Vector2(position.x, position.y + vh / unitScale * 0.5f - 1.0f);
        // Half the viewport in scene units, smaller as that camera zooms in: 1280 pixels at 64 per
        // unit and zoom 2 give 1280 / 64 * 0.5 / 2 = 5.
        shape.size = Vector2(vw / unitScale * 0.5f / other->zoom, vh / unitScale * 0.5f / other->zoom);
        shape.colour = Colour(1.0f, 1.0f, 1.0f, 1.0f);
        shape.shape = 0;
        shape.outlined = 1;
        shape.isWorld = true;
        graphics->QueueDebugShape(shape);
      }
    }
    // Looks components up by type name, so an object with several kinds of zone gets an outline
    // for each.
    for (const auto& [typeName, zoneSize] : ZoneOutlines()) {
      const std::shared_ptr<Component> zone = object->GetComponent(typeName);
      if (!zone) continue;
      const Vector2 size = zoneSize(*zone);
      ImageRotated(boundingBox, t, ImVec2(size.x * size.x * o, size.y * size.y * o), transform->GetRotation());
      // A zone without a parent has no origin for its direction line.
      if (const std::shared_ptr<Transform> parent = transform->GetParent()) {
        line(parent->GetPosition(), parent->GetPosition() + transform->GetUp());
      }
    }
  }

  // Waypoints are walked separately from the objects, so neither the hide flag nor the Outside
  // test applies to them.
  for (const std::shared_ptr<Waypoint>& waypoint : pathManager->GetWaypoints()) {
    if (!waypoint || !waypoint->IsActiveAndEnabled()) continue;
    const std::shared_ptr<GameObject> owner = waypoint->GetGameObject();
    if (!owner || !owner->GetTransform()) continue;
    const Vector2 at = owner->GetTransform()->GetPosition();
    ImGui::SetCursorPos(WindowPoint(view, at, ox, oy, w, h));
    ImGui::Text("%u", static_cast<unsigned>(waypoint->waypointId));
    // Links are drawn from each end that lists the other, so two waypoints naming each other get
    // the same line twice.
    for (const std::shared_ptr<Waypoint>& neighbour : waypoint->neighbours) {
      if (!neighbour || !neighbour->IsActiveAndEnabled()) continue;
      const std::shared_ptr<GameObject> other = neighbour->GetGameObject();
      if (other && other->GetTransform()) line(at, other->GetTransform()->GetPosition());
    }
  }
}

}  // namespace VorrelEditor
