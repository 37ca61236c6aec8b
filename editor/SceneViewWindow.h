#pragma once
#include <memory>
#include <string>

#include "EditorWindow.h"
#include "ItemCentres.h"

namespace VorrelEngine {
class Camera;
class SceneManager;
}  // namespace VorrelEngine

namespace VorrelEditor {

class EditorSceneWindow;
class GameSceneWindow;

constexpr const char* SceneViewWindowName = "Scene View Window";

// The tab whose camera flags were last applied; it starts as the game tab, so the first frame
// applies the editor tab.
extern int appliedSceneViewTab;
// The "Maximised" switch: the scene view fills the program window while playing.
extern bool maximiseOnPlay;
// The gizmo: 0 pan (none), 1 move, 2 rotate, 3 scale.
extern int sceneTool;

// "Zoom x1.0" for the editor camera's first zoom of 0.1.
std::string ZoomLabel(float zoom);

// The scene in two tabs: "Editor" through the editor camera, where the scene is edited with the
// mouse, and "Game" with every game camera's output. The tab also decides which cameras render
// at all: in the editor tab only the editor camera, in the game tab every other one.
class SceneViewWindow : public EditorWindow {
public:
  SceneViewWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
                  int order = -1);
  ~SceneViewWindow() override;
  void Draw() override;

  EditorSceneWindow& GetEditorScene() { return *editorScene; }

  // The tabs and the two switches.
  ItemCentres itemCentres;

private:
  void DrawTabRow();
  void ApplyCameraFlags();

  std::shared_ptr<VorrelEngine::SceneManager> sceneManager;
  std::shared_ptr<VorrelEngine::Camera> editorCamera;
  std::shared_ptr<EditorSceneWindow> editorScene;
  std::shared_ptr<GameSceneWindow> gameScene;
};

}  // namespace VorrelEditor
