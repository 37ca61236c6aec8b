/*
 * Turns a camera's settings and its object's transform into a viewport, two window-sized
 * framebuffers and the view and projection matrices, all held in the render data. OnAttach enters
 * the camera in the graphics manager's list, takes the window size and runs the first Update;
 * further updates work until OnDetach clears the attached flag. The viewport step returns early
 * when its inputs match the last ones, while both matrices are recomputed on each Update.
 * WorldToScreen reads the stored matrices, so it answers for the last Update.
 */
#include "graphics/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/AssetManager.h"
#include "graphics/EditorHooks.h"
#include "graphics/Framebuffer.h"
#include "graphics/GraphicsManager.h"
#include "graphics/PixelsPerUnit.h"
#include "graphics/Shader.h"
#include "object/GameObject.h"
#include "object/LayerTagManager.h"
#include "transform/Transform.h"
#include "utilities/JsonTokenHandler.h"
#include "window/Window.h"

namespace VorrelEngine {

// UpdateProjection divides by this, so it has to be set before a camera updates: at 0 both half
// extents are infinite and both projection scales become 0.
float PixelsPerUnit = 0.0f;

namespace {

// The reference area the view shows at zoom 1, in window pixels, and its aspect ratio as a float.
constexpr float ReferenceWidth = 1600.0f;
constexpr float ReferenceHeight = 900.0f;
constexpr float ReferenceAspect = 1.7777778f;
constexpr float SmallestZoom = 0.01f;

// Truncation toward zero that stays defined for values no int32 holds (NaN gives 0).
std::int32_t Truncate(float value) {
  if (std::isnan(value)) return 0;
  // As a float this limit is 2147483648; the next smaller float, 2147483520, fits an int32, so the
  // cast below is defined.
  if (value >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

Camera::Camera() : Component(TypeName), renderData(std::make_unique<CameraRenderData>()) {
  // A raw pointer back to the camera that owns the data. Both constructors set it, so a copy's
  // data points at the copy and not at its source.
  renderData->camera = this;
}

Camera::Camera(const Camera& other)
    : Component(TypeName),
      std::enable_shared_from_this<Camera>(),
      ratioPosition(other.ratioPosition),
      ratioSize(other.ratioSize),
      zoom(other.zoom),
      clearColour(other.clearColour),
      layerMask(LayerTagManager::GetLayerTagManager()->GetLayer(other.layerMask.GetValue())),
      sortingOrder(other.sortingOrder),
      postProcessor(other.postProcessor),
      postProcessFloat(other.postProcessFloat),
      renderEnabled(true),
      renderData(std::make_unique<CameraRenderData>()) {
  // These are inherited members, which the initialiser list cannot name.
  enabled = other.enabled;
  shownOrder = other.shownOrder;
  hideFlags = other.hideFlags;
  renderData->camera = this;
}

Camera::~Camera() = default;

void Camera::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Ratio Position");
  ratioPosition.Serialize(writer);
  Json::WriteKey(writer, "Ratio Size");
  ratioSize.Serialize(writer);
  Json::WriteKey(writer, "Zoom");
  Json::WriteFloat(writer, zoom);
  Json::WriteKey(writer, "Colour Clear");
  clearColour.Serialize(writer);
  Json::WriteKey(writer, "Mask");
  writer.Uint64(layerMask.GetValue());
  Json::WriteKey(writer, "Sorting Order");
  writer.Int(sortingOrder);
  Json::WriteKey(writer, "Post Processor");
  Json::WriteString(writer, postProcessor ? postProcessor->name : "");
  Json::WriteKey(writer, "Post Process Float");
  Json::WriteFloat(writer, postProcessFloat);
}

// Handles one key per call, and keys that are not the camera's own go to Object. A key absent from
// the file leaves its setting unchanged.
bool Camera::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Ratio Position")) return ratioPosition.Deserialize(reader, stream, handler);
  if (handler.IsKey("Ratio Size")) return ratioSize.Deserialize(reader, stream, handler);
  if (handler.IsKey("Zoom")) return Json::ReadAsFloat(reader, stream, handler, zoom);
  if (handler.IsKey("Colour Clear")) return clearColour.Deserialize(reader, stream, handler);
  if (handler.IsKey("Mask")) {
    // The value goes through the layer registry, as in the copy constructor, and a failed read
    // leaves the old mask in place.
    std::uint64_t value = 0;
    if (!Json::ReadAsUint64(reader, stream, handler, value)) return false;
    layerMask = LayerTagManager::GetLayerTagManager()->GetLayer(value);
    return true;
  }
  if (handler.IsKey("Sorting Order")) {
    int order = 0;
    if (!Json::ReadAsInt(reader, stream, handler, order)) return false;
    sortingOrder = order;
    return true;
  }
  if (handler.IsKey("Post Processor")) {
    std::string shaderName;
    if (!Json::ReadAsString(reader, stream, handler, shaderName)) return false;
    postProcessor = AssetManager::GetAssetManager()->GetShader(shaderName);
    return true;
  }
  if (handler.IsKey("Post Process Float")) return Json::ReadAsFloat(reader, stream, handler, postProcessFloat);
  return Object::Deserialize(reader, stream, handler);
}

void Camera::OnAttach(std::shared_ptr<GameObject> owner) {
  renderData->attached = true;
  renderData->transform = owner ? owner->GetTransform() : nullptr;
  const std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  std::vector<std::shared_ptr<Camera>>& cameras = graphics->GetCameras();
  const std::shared_ptr<Camera> self = shared_from_this();
  // Attaching a camera that is already listed refreshes its transform above but skips the size,
  // update and editor steps, and adds no second entry.
  if (std::find(cameras.begin(), cameras.end(), self) != cameras.end()) return;
  cameras.push_back(self);
  // The game window's size; a graphics manager without a window (tests, tools) gives the last
  // size it was handed.
  const std::shared_ptr<Window> window = graphics->GetWindow();
  renderData->windowWidth = window ? window->GetWidth() : graphics->GetWidth();
  renderData->windowHeight = window ? window->GetHeight() : graphics->GetHeight();
  // Has to follow the attached flag and the window size: Update returns at once without the first,
  // and derives the viewport, targets and aspect from the second.
  Update();
  // Under the editor a new camera shows only in the game view; the editor view is its own camera's.
  if (const std::shared_ptr<EditorHooks> editor = graphics->GetEditor()) renderEnabled = editor->ShowsGameView();
}

void Camera::OnDetach(std::shared_ptr<GameObject>) {
  renderData->attached = false;
  std::vector<std::shared_ptr<Camera>>& cameras = GraphicsManager::GetGraphicsManager()->GetCameras();
  // Compares plain addresses, so no shared pointer to this camera is needed; when it is not
  // listed, nothing is erased.
  cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                               [this](const std::shared_ptr<Camera>& camera) { return camera.get() == this; }),
                cameras.end());
}

std::shared_ptr<Component> Camera::Create(std::shared_ptr<GameObject>) { return std::make_shared<Camera>(); }

std::shared_ptr<Component> Camera::Clone() { return std::make_shared<Camera>(*this); }

void Camera::Update() {
  if (!renderData->attached) return;
  // Keeps the divisions by zoom away from zero and negative values. A small positive zoom such as
  // 0.001 is left as it is.
  if (zoom <= 0.0f) zoom = SmallestZoom;
  UpdateViewport();
  UpdateProjection();
  UpdateView();
}

void Camera::UpdateViewport() {
  CameraRenderData& data = *renderData;
  if (data.windowWidth == data.lastWindowWidth && data.windowHeight == data.lastWindowHeight &&
      ratioPosition == data.lastRatioPosition && ratioSize == data.lastRatioSize) {
    return;
  }
  // Fractions of the window become whole pixels, cut toward zero: a width of 1601 at ratio 0.5
  // gives 800.5, stored as 800.
  const std::int32_t x = Truncate(static_cast<float>(data.windowWidth) * ratioPosition.x);
  const std::int32_t y = Truncate(static_cast<float>(data.windowHeight) * ratioPosition.y);
  const std::int32_t w = Truncate(static_cast<float>(data.windowWidth) * ratioSize.x);
  const std::int32_t h = Truncate(static_cast<float>(data.windowHeight) * ratioSize.y);
  if (x != data.viewportX || y != data.viewportY || w != data.viewportWidth || h != data.viewportHeight) {
    data.viewportX = x;
    data.viewportY = y;
    data.viewportWidth = w;
    data.viewportHeight = h;
    // The window's size, never the viewport's: the passes draw every target at window size.
    if (data.sceneTarget && data.postTarget) {
      // Keeps the two existing objects, so other holders of their shared pointers still refer to
      // the camera's current targets.
      data.sceneTarget->Create(data.windowWidth, data.windowHeight);
      data.postTarget->Create(data.windowWidth, data.windowHeight);
    } else {
      data.sceneTarget = std::make_shared<Framebuffer>(data.windowWidth, data.windowHeight);
      data.postTarget = std::make_shared<Framebuffer>(data.windowWidth, data.windowHeight);
    }
  }
  // Recorded even when the rectangle came out unchanged, so the next call with the same inputs
  // returns early.
  data.lastRatioPosition = ratioPosition;
  data.lastRatioSize = ratioSize;
  data.lastWindowWidth = data.windowWidth;
  data.lastWindowHeight = data.windowHeight;
}

void Camera::UpdateProjection() {
  CameraRenderData& data = *renderData;
  // Single precision throughout. A window of height 0 makes hh 0 (NaN when the width is 0 too).
  const float hw = ((ReferenceWidth / zoom) * 0.5f) / PixelsPerUnit;
  const float aspect = static_cast<float>(data.windowWidth) / static_cast<float>(data.windowHeight);
  // Width is fixed and height follows the window. With 256 pixels per unit and zoom 1, hw is 800 /
  // 256 = 3.125; a 1600 x 900 window gives hh about 1.758, a square one 3.125.
  const float hh = (ReferenceAspect / aspect) * (((ReferenceHeight / zoom) * 0.5f) / PixelsPerUnit);
  data.projection.fill(0.0f);
  data.projection[0] = 1.0f / hw;
  // Negative: world +y lands at the bottom of the targets, which hold the picture upside down
  // until the composite turns it upright.
  data.projection[5] = -1.0f / hh;
  // Depth becomes -0.2 * z - 1, so view z from 0 to -10 spans -1 to 1, and a drawable at -4 lands
  // at -0.2.
  data.projection[10] = -0.2f;
  data.projection[14] = -1.0f;
  data.projection[15] = 1.0f;
}

void Camera::UpdateView() {
  CameraRenderData& data = *renderData;
  // Without a transform the view keeps this upright direction.
  Vector2 up(0.0f, 1.0f);
  Vector2 position;
  if (data.transform) {
    up = data.transform->GetUp();
    position = data.transform->GetPosition();
  }
  // R(-angle) T(-position): the view turns about the camera's own position. A drawable's model
  // matrix puts 1 in z, which the -1 of e13 cancels; z lands at -4, inside the depth range.
  const float ux = up.x;
  // The up vector serves directly as the rotation's sine and cosine, so it has to be of unit
  // length; (0, 1) means no turn.
  const float uy = up.y;
  // With up (0, 1) and position (2, 3) the last column is (-2, -4, -3, 1). A point at (2, 3, 1, 1)
  // then gives x 2 - 2 = 0 and y 3 + 1 - 4 = 0, the centre of the view.
  data.view = {uy, ux, 0.0f, 0.0f,  // column 0
               -ux, uy, 0.0f, 0.0f,  // column 1
               0.0f, 1.0f, -1.0f, 0.0f,  // column 2
               -(uy * position.x - ux * position.y), -(ux * position.x + uy * position.y) - 1.0f, -3.0f, 1.0f};
}

Vector2 Camera::WorldToScreen(const Vector2& worldPoint) const {
  const std::array<float, 16>& v = renderData->view;
  const std::array<float, 16>& p = renderData->projection;
  // The point as a placed drawable's vertex reaches the view: (x, y, 1, 1).
  float viewed[4];
  for (int row = 0; row < 4; ++row) {
    // The point's z and w are both 1, so columns 2 and 3 are added unscaled.
    viewed[row] = v[row] * worldPoint.x + v[4 + row] * worldPoint.y + v[8 + row] + v[12 + row];
  }
  const float sx = p[0] * viewed[0] + p[4] * viewed[1] + p[8] * viewed[2] + p[12] * viewed[3];
  const float sy = p[1] * viewed[0] + p[5] * viewed[1] + p[9] * viewed[2] + p[13] * viewed[3];
  // Halves the -1 to 1 range; no division by w is needed, as it stays 1 in this projection. With
  // hw 3.125 and an unrotated camera at the origin, the point (1.5625, 0) gives sx 0.5 and a
  // result of 0.25.
  return Vector2(0.5f * sx, 0.5f * sy);
}

std::uint32_t Camera::GetRenderTexture() const {
  // The target exists only after UpdateViewport has first made it, so the answer before that is
  // also 0.
  if (!renderData->postTarget || !IsActiveAndEnabled()) return 0;
  return renderData->postTarget->GetColourTexture();
}

}  // namespace VorrelEngine
