#pragma once
#include <cstdint>
#include <memory>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "graphics/CameraRenderData.h"
#include "math/Colour.h"
#include "math/Vector2.h"
#include "object/LayerMask.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class Shader;

// Makes its game object a viewpoint. Its orthographic view shows a 1600 x 900 reference area
// at PixelsPerUnit and its zoom (6.25 world units wide at zoom 1), follows the object's
// position and rotation, and is drawn into the camera's scene target; the post-process pass
// lays that over its post target at the viewport rectangle (fractions of the window from its
// top-left corner), and the composite stacks the post targets on the window in sorting order.
// Only the layer buckets its mask holds are drawn.
class Camera : public Component, public std::enable_shared_from_this<Camera> {
public:
  static constexpr const char* TypeName = "Camera";

  Camera();
  // The settings (the mask through the layer registry); rendering on; fresh render data.
  Camera(const Camera& other);
  Camera& operator=(const Camera&) = delete;
  ~Camera() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Ratio Position", "Ratio Size", "Zoom", "Colour Clear", "Mask" (the
  // value), "Sorting Order", "Post Processor" (a shader name, "" for none), "Post Process Float".
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Registers with the graphics manager, takes the window size and computes everything. Both
  // need the camera to be owned by a shared pointer (std::bad_weak_ptr otherwise).
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  // Unregisters; the targets stay until the camera goes.
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  // The panel, then Update, so that edits take effect at once.
  void DrawInspector() override {
    ComponentInspectors::Draw(*this);
    Update();
  }
  // The inspector's fields, from "Viewport Position" to "Post Process Float".
  MetaObject::FieldList GetFields();
  // Brings viewport, targets and matrices up to date; does nothing while detached. Also the
  // "Update" event, so a playing frame runs it twice: it is idempotent.
  void Update() override;

  // The point relative to the view in half normalised units: the camera's position is (0, 0),
  // the view's edges are at -0.5 and 0.5, and y grows downwards on screen.
  Vector2 WorldToScreen(const Vector2& worldPoint) const;
  // The post target's colour texture while active and enabled; 0 otherwise.
  std::uint32_t GetRenderTexture() const;
  void SetSortingOrder(int order) { sortingOrder = order; }

  CameraRenderData& GetRenderData() { return *renderData; }
  const CameraRenderData& GetRenderData() const { return *renderData; }

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  Vector2 ratioPosition{0.0f, 0.0f};
  Vector2 ratioSize{1.0f, 1.0f};
  float zoom = 1.0f;
  Colour clearColour{0.0f, 0.0f, 0.0f, 1.0f};
  LayerMask layerMask = LayerMask::Default();
  std::int32_t sortingOrder = 0;
  std::shared_ptr<Shader> postProcessor;
  float postProcessFloat = 0.0f;
  // Every pass skips a camera with this off; only the editor changes it.
  bool renderEnabled = true;

private:
  void UpdateViewport();
  void UpdateProjection();
  void UpdateView();

  std::unique_ptr<CameraRenderData> renderData;
};

}  // namespace VorrelEngine
