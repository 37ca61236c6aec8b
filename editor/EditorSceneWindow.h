#pragma once
#include <imgui.h>

#include <memory>

#include "EditorWindow.h"
#include "collision/AABB.h"
#include "math/Vector2.h"

namespace VorrelEngine {
class Camera;
class FrameRateController;
class GameObject;
class InputManager;
class PathManager;
class Texture;
}  // namespace VorrelEngine

namespace VorrelEditor {

// The scene view's editor tab: the editor camera's image, where the scene is edited with the
// mouse (click and box selection, the move, rotate and scale gizmo with Ctrl snapping, panning,
// wheel zoom, prefab drops) under overlays for colliders, lights, cameras, wind zones and the
// waypoint graph. Drawn by the scene view inside its own window.
//
// View coordinates are a camera's projection of a scene point: (0, 0) at the image centre,
// +-0.5 at its edges, y downwards. Window coordinates are pixels from the scene view's corner.
class EditorSceneWindow : public EditorWindow {
public:
  using Texture = std::shared_ptr<VorrelEngine::Texture>;

  EditorSceneWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
                    int order);
  ~EditorSceneWindow() override;
  void Draw() override {}

  // position and size: the scene view's full rectangle; contentHeight, contentWidth: its
  // content region.
  void UpdateScene(ImVec2 position, ImVec2 size, float contentHeight, float contentWidth);

  // Each draws the texture (an empty one is skipped) and tells whether ImGui's mouse lies in
  // the drawn rectangle, edges included; for a turned image, the upright box around it.
  // Centred at `centre` (window coordinates) and upright.
  static bool ImageCentred(const Texture& texture, ImVec2 centre, ImVec2 size);
  // Turned counter-clockwise on screen by `angle` degrees about its centre.
  static bool ImageRotated(const Texture& texture, ImVec2 centre, ImVec2 size, float angle);
  // Centred at `offset` in a frame turned by `angle` about `pivot` (window coordinates).
  static bool ImageRotatedAbout(const Texture& texture, ImVec2 offset, ImVec2 size, float angle, ImVec2 pivot);

  void DrawOverlays(VorrelEngine::Camera& camera, float ox, float oy, float w, float h);

  // Where the image was drawn last, in window coordinates.
  ImVec2 imageOffset;
  ImVec2 imageSize;

private:
  // What one UpdateScene call works with.
  struct Frame {
    ImVec2 position;  // the scene view's screen position
    float ox, oy, w, h;  // the image's offset in the window and its size
    VorrelEngine::Vector2 motion;  // the mouse's motion this frame over the unit scale
    float sx, sy;  // the snap steps taken this frame (Ctrl only)
    float zoom;
    bool ctrl;
  };

  void Snap(VorrelEngine::Vector2 motion, float zoom, VorrelEngine::Vector2& step);
  void UpdateGizmo(const Frame& frame);
  // True when a handle was grabbed this frame.
  bool GrabHandles(VorrelEngine::Vector2 centre, float angle);
  void ReleaseGizmo();
  void Drag(const Frame& frame, VorrelEngine::Vector2 centre, float angle);
  void DragMove(const Frame& frame, float angle);
  void DragRotate(const Frame& frame, VorrelEngine::Vector2 centre);
  void DragScale(const Frame& frame);
  void UpdateHovered(const Frame& frame, float& targetZoom);
  void Pick(const Frame& frame);
  void Zoom(float& targetZoom);
  void DropPrefab();
  // The window point of a scene point.
  ImVec2 WindowPoint(const VorrelEngine::Camera& camera, VorrelEngine::Vector2 point, float ox, float oy, float w,
                     float h) const;

  std::shared_ptr<VorrelEngine::Camera> editorCamera;
  std::shared_ptr<VorrelEngine::FrameRateController> frameRateController;
  std::shared_ptr<VorrelEngine::InputManager> inputManager;
  std::shared_ptr<VorrelEngine::PathManager> pathManager;
  Texture centre;
  Texture translationRight;
  Texture translationUp;
  Texture rotationCentre;
  Texture scalingRight;
  Texture scalingUp;
  Texture boundingBox;
  Texture boundingCircle;
  Texture light;
  Texture lightCentre;
  Texture camera;
  Texture selectionRect;
  VorrelEngine::Vector2 snapAccumulator;
  VorrelEngine::Vector2 axisMask;
  VorrelEngine::Vector2 selectionStart;
  VorrelEngine::Vector2 selectionEnd;
  VorrelEngine::AABB selectionBox;
  VorrelEngine::Vector2 translationDelta;
  VorrelEngine::Vector2 scaleDelta;
  float rotationDelta = 0.0f;
  bool dragging = false;
  bool selecting = false;
};

}  // namespace VorrelEditor
