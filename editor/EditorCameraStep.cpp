#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "EditorManager.h"
#include "EditorManagerImpl.h"
#include "graphics/Camera.h"
#include "graphics/Shader.h"
#include "graphics/ShaderUniforms.h"
#include "graphics/SpriteRenderer.h"
#include "object/GameObject.h"
#include "transform/Transform.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

// Each frame the camera goes this share of the way to the followed object, and stops
// following once this close (squared distance).
constexpr float FollowShare = 0.2f;
constexpr float FollowStopDistanceSquared = 0.1f;
// The followed object's height ends up filling this share of the view, approached by a tenth
// of the difference each frame.
constexpr float FitShare = 0.25f;
constexpr float ZoomShare = 0.1f;

// The followed object's size in editor units: its sprite's larger dimension, scaled by its
// transform's larger scale; the unit scale alone when it has no sprite renderer.
float FollowedHeight(const GameObject& target, const Transform& transform, float unitScale) {
  const std::shared_ptr<SpriteRenderer> sprite = target.GetComponent<SpriteRenderer>();
  if (!sprite) return unitScale;
  return unitScale * std::max(sprite->dimensions.x, sprite->dimensions.y) *
         std::max(transform.scale.x, transform.scale.y);
}

}  // namespace

void EditorManager::StepEditorCamera() {
  if (!editorCamera) return;
  const std::shared_ptr<GameObject> cameraObject = editorCamera->GetGameObject();
  const std::shared_ptr<Transform> cameraTransform = cameraObject ? cameraObject->GetTransform() : nullptr;
  if (!cameraTransform) return;
  const CameraRenderData& data = editorCamera->GetRenderData();
  const float viewportWidth = static_cast<float>(data.viewportWidth);

  const std::shared_ptr<Transform> targetTransform = followTarget ? followTarget->GetTransform() : nullptr;
  if (targetTransform) {
    const Vector2 target = targetTransform->position;
    // Written straight into the position; the Update below brings the caches along.
    cameraTransform->position = cameraTransform->position + (target - cameraTransform->position) * FollowShare;
    const float height = FollowedHeight(*followTarget, *targetTransform, unitScale);
    // A sprite without size or a zero scale leaves nothing to fit.
    if (height != 0.0f && std::isfinite(height)) {
      const float zoom = editorCamera->zoom;
      editorCamera->zoom = zoom + (viewportWidth / (zoom * height) * FitShare - zoom) * ZoomShare;
    }
    if (Vector2::SqDistance(target, cameraTransform->position) < FollowStopDistanceSquared) followTarget.reset();
  }
  cameraTransform->Update();

  const Vector2 offset = editorCamera->WorldToScreen(-cameraTransform->position);
  gridScale = unitScale / viewportWidth * editorCamera->zoom;

  const std::shared_ptr<Shader>& grid = impl->gridShader;
  if (!grid || !grid->IsCompiled()) return;
  // The grid program takes its uniforms whatever program the frame left bound.
  GLint bound = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
  const GLuint program = grid->GetProgramId();
  glUseProgram(program);
  const float targetAspect = static_cast<float>(data.windowWidth) / static_cast<float>(data.windowHeight);
  Uniforms::SetFloat(program, "gridX", gridScale);
  Uniforms::SetFloat(program, "gridY", targetAspect * gridScale);
  const GLint offsetLocation = glGetUniformLocation(program, "offset");
  if (offsetLocation != -1) glUniform3f(offsetLocation, offset.x, offset.y, 1.0f);
  glUseProgram(static_cast<GLuint>(bound));
}

}  // namespace VorrelEditor
