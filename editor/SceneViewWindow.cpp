/*
 * Draws the scene window: a row of tabs and switches, then either the editor scene or the game
 * scene. Draw runs DrawTabRow first, so a click on a tab already decides the camera flags and the
 * content of the same frame. The choice lives in the shared sceneViewTab, which the play controls
 * change as well. ApplyCameraFlags compares it with appliedSceneViewTab and so notices a change
 * from either side.
 */
#include "SceneViewWindow.h"

#include <cstdio>

#include "EditorManager.h"
#include "EditorSceneWindow.h"
#include "GameSceneWindow.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Renderable.h"
#include "scene/SceneManager.h"

namespace VorrelEditor {

using namespace VorrelEngine;

int appliedSceneViewTab = 1;
bool maximiseOnPlay = false;
int sceneTool = 0;

namespace {

constexpr float TabWidth = 64.0f;
constexpr float RowSpacing = 20.0f;
constexpr float ContentShare = 0.88f;

}  // namespace

// A zoom of 0.25 reads "Zoom x2.5".
std::string ZoomLabel(float zoom) {
  char text[32];
  std::snprintf(text, sizeof text, "Zoom x%.1f", static_cast<double>(zoom * 10.0f));
  return text;
}

// The initialiser list dereferences manager, so it must be set before this window is built. The
// camera pointer is taken once, here; the later uses allow for it being empty.
SceneViewWindow::SceneViewWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                                 float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      sceneManager(SceneManager::GetSceneManager()),
      editorCamera(manager->editorCamera),
      editorScene(std::make_shared<EditorSceneWindow>("Editor Scene Window", relativeWidth, relativeHeight,
                                                      relativeX, relativeY, -1)),
      gameScene(std::make_shared<GameSceneWindow>("Game Scene Window", relativeWidth, relativeHeight, relativeX,
                                                  relativeY, -1)) {}

SceneViewWindow::~SceneViewWindow() = default;

void SceneViewWindow::Draw() {
  if (!layout.open) return;
  // Applied every frame, so the window follows its layout at once when that changes, and the user
  // cannot drag it away.
  ImGui::SetNextWindowPos(layout.position, ImGuiCond_Always, ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(layout.size, ImGuiCond_Always);
  ImGui::SetNextWindowContentSize(ImVec2(layout.size.x * ContentShare, layout.size.y * ContentShare));
  ImGui::Begin("Scene", nullptr,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  DrawTabRow();
  ApplyCameraFlags();
  const ImVec2 regionMin = ImGui::GetWindowContentRegionMin();
  const ImVec2 regionMax = ImGui::GetWindowContentRegionMax();
  const float contentHeight = regionMax.y - regionMin.y;
  const float contentWidth = regionMax.x - regionMin.x;
  if (sceneViewTab == 0) {
    // Both calls take the height before the width; as both are floats, swapping them would still
    // compile.
    editorScene->UpdateScene(layout.position, layout.size, contentHeight, contentWidth);
  } else {
    gameScene->UpdateViewport(layout.size, contentHeight, contentWidth);
  }
  ImGui::End();
}

void SceneViewWindow::DrawTabRow() {
  const ImVec2 tabSize(TabWidth, ImGui::GetFontSize());
  if (ImGui::Selectable("Editor", sceneViewTab == 0, 0, tabSize)) sceneViewTab = 0;
  itemCentres.RememberLast("Editor");
  ImGui::SameLine(0.0f, RowSpacing);
  if (ImGui::Selectable("Game", sceneViewTab == 1, 0, tabSize)) sceneViewTab = 1;
  itemCentres.RememberLast("Game");
  ImGui::SameLine(0.0f, RowSpacing);
  ImGui::TextUnformatted(ZoomLabel(editorCamera ? editorCamera->zoom : 0.0f).c_str());
  ImGui::SameLine(0.0f, RowSpacing);
  ImGui::Checkbox("Maximised", &maximiseOnPlay);
  itemCentres.RememberLast("Maximised");
  ImGui::SameLine(0.0f, RowSpacing);
  ImGui::Checkbox("On Light", &LightingEnabled);
  itemCentres.RememberLast("On Light");
}

void SceneViewWindow::ApplyCameraFlags() {
  // While a scene loads its cameras arrive; they follow the tab as soon as they exist.
  const bool changingScene = sceneManager->GetCurrentState() == SceneState::ChangeScene;
  // With no tab change and no scene loading, the flags are left alone, so a value set elsewhere is
  // not overwritten each frame.
  if (sceneViewTab == appliedSceneViewTab && !changingScene) return;
  const bool editorTab = sceneViewTab == 0;
  // The graphics manager holds the editor, so it is not held here.
  for (const std::shared_ptr<Camera>& camera : GraphicsManager::GetGraphicsManager()->GetCameras()) {
    // In the editor tab this is true for the editor camera alone; in the game tab both sides are
    // false for a game camera, which switches it on, and the editor camera goes off.
    if (camera) camera->renderEnabled = (camera == editorCamera) == editorTab;
  }
  // Set again outside the loop, so the editor camera follows the tab even when it is not in the
  // manager's list.
  if (editorCamera) editorCamera->renderEnabled = editorTab;
  appliedSceneViewTab = sceneViewTab;
}

}  // namespace VorrelEditor
