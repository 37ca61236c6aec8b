#include "GameSceneWindow.h"

#include <memory>

#include "EditorImage.h"
#include "EditorManager.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"

namespace VorrelEditor {

using namespace VorrelEngine;

GameSceneWindow::~GameSceneWindow() = default;

void GameSceneWindow::UpdateViewport(ImVec2 size, float contentHeight, float contentWidth) {
  const std::shared_ptr<Camera>& editorCamera = manager->editorCamera;
  float height = contentHeight;
  // A copy: drawing never changes the list, but a camera may attach while ImGui runs.
  const std::vector<std::shared_ptr<Camera>> cameras = GraphicsManager::GetGraphicsManager()->GetCameras();
  for (const std::shared_ptr<Camera>& camera : cameras) {
    if (!camera || camera == editorCamera) continue;
    const CameraRenderData& data = camera->GetRenderData();
    if (data.windowHeight <= 0) continue;
    float width = static_cast<float>(data.windowWidth) / static_cast<float>(data.windowHeight) * height;
    // The shrunk height carries over to the cameras after this one.
    if (contentWidth < width) {
      height *= contentWidth / width;
      width = contentWidth;
    }
    ImGui::SetCursorPos(ImVec2((size.x - width) * 0.5f, (size.y - height) * 0.5f));
    ImGui::Image(ToTextureId(camera->GetRenderTexture()), ImVec2(width, height), ImVec2(0.0f, 0.0f),
                 ImVec2(1.0f, 1.0f), ImVec4(1.0f, 1.0f, 1.0f, 1.0f), ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
  }
}

}  // namespace VorrelEditor
