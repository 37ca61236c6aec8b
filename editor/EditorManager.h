#pragma once
#include <memory>
#include <string>
#include <vector>

#include "graphics/EditorHooks.h"
#include "utilities/Manager.h"

struct ImDrawData;
struct ImGuiContext;

namespace VorrelEngine {
class Camera;
class GameObject;
class GameObjectManager;
class Prefab;
class Window;
}  // namespace VorrelEngine

namespace VorrelEditor {

class EditorWindow;
class ImGuiRenderer;

// The editor's play state, kept in step with the scene manager's by the play controls.
extern bool editorPlaying;
extern bool editorPaused;
// Requests for the toolbar's popups.
extern bool openSavePopUp;
extern bool openNewConfirmation;
extern bool openSaveConfirmation;
// The scene view's tab: 0 the editor view, 1 the game view; and the tab to go back to when
// play stops.
extern int sceneViewTab;
extern int sceneViewTabBeforePlay;

// The editor's one service: its Dear ImGui context, fed from the window's messages and drawn by
// its own renderer; the editor windows; the selection; the editor camera, which follows a
// chosen object, zooms to fit it and feeds the grid shader; and the keyboard shortcuts. Start-up
// never makes it: StartEditor puts it into the graphics manager's editor slot, after which it
// draws the window's content every frame.
class EditorManager : public VorrelEngine::Manager, public VorrelEngine::EditorHooks {
public:
  // Use GetEditorManager; needs the game-object manager, which it takes here.
  EditorManager();
  ~EditorManager() override;

  // Made, with its ImGui context, on the first call.
  static std::shared_ptr<EditorManager> GetEditorManager();

  // Needs the window link. Sets up the ImGui binding ("Editor.shader", the font atlas, the four
  // window handlers, the key map), the "Editor Camera" object, the 11 windows (five open) and
  // their layout over the window's client area.
  bool Initialise() override;
  // One editor frame; nothing until Initialise succeeded.
  void Render() override;
  // Releases what Initialise made and empties the four window handlers.
  bool Uninitialise() override;

  void LayOutWindows(int width, int height) override;
  bool ShowsGameView() const override;
  void SetViewScale(float pixelsPerUnit) override;

  // Only that object (none: an empty selection), and the prefab whose template it is.
  void SelectObject(const std::shared_ptr<VorrelEngine::GameObject>& object,
                    const std::shared_ptr<VorrelEngine::Prefab>& prefab = nullptr);
  // Appends unless already selected.
  void AddToSelection(const std::shared_ptr<VorrelEngine::GameObject>& object);
  const std::shared_ptr<VorrelEngine::GameObjectManager>& GetGameObjectManager() const;
  // Empty stops following.
  void SetFollowTarget(const std::shared_ptr<VorrelEngine::GameObject>& object);

  // By name; the first match, or empty.
  std::shared_ptr<EditorWindow> GetWindow(const std::string& name) const;
  // Open and close also set the remembered open state.
  void OpenWindow(const std::string& name);
  void CloseWindow(const std::string& name);
  // Maximising remembers and closes every other open window; restoring reopens what was
  // remembered.
  void MaximiseWindow(const std::string& name, bool maximise);
  // Higher order first.
  static bool CompareWindowOrder(const std::shared_ptr<EditorWindow>& a, const std::shared_ptr<EditorWindow>& b);
  std::vector<std::shared_ptr<EditorWindow>>& GetWindows();

  // The window handlers Initialise installs.
  static void OnMouseButton(int button, int state);
  static void OnMouseWheel(float notches);
  static void OnKey(unsigned int virtualKey, int state);
  static void OnChar(unsigned int character);

  void SetWindowLink(std::shared_ptr<VorrelEngine::Window> window);
  bool IsInitialised() const;
  ImGuiContext* GetContext() const;
  ImGuiRenderer& GetRenderer();

  // Editor state the windows and inspectors read and write directly.
  std::vector<std::shared_ptr<VorrelEngine::GameObject>> selection;
  // Every live object, refreshed at the start of each frame's drawing.
  std::vector<std::shared_ptr<VorrelEngine::GameObject>> allObjects;
  std::shared_ptr<VorrelEngine::Prefab> selectedPrefab;
  std::shared_ptr<VorrelEngine::GameObject> followTarget;
  std::shared_ptr<VorrelEngine::Camera> editorCamera;
  // Grid cell size as a fraction of the editor camera's viewport width, recomputed every frame.
  float gridScale = 0.0f;
  // Editor units per world unit; StartEditor sets PixelsPerUnit.
  float unitScale = 0.0f;

private:
  // Display size and frame time, the editor-camera step, then the mouse.
  void BeginFrame();
  void StepEditorCamera();
  void RunShortcuts();
  // Drops selected and followed objects the game-object manager no longer holds.
  void ForgetRemovedObjects();
  void RenderDrawData(ImDrawData* drawData);
  void CreateWindows();
  void CreateEditorCamera();

  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEditor
