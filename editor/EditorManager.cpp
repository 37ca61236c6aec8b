#include "EditorManager.h"

#include <imgui.h>

#include <algorithm>

#include "AnimationWindow.h"
#include "EditorManagerImpl.h"
#include "EditorWindow.h"
#include "FileExplorerWindow.h"
#include "HierachyWindow.h"
#include "ImGuiInput.h"
#include "InspectorWindow.h"
#include "LogHistoryWindow.h"
#include "MaterialWindow.h"
#include "PerformanceWindow.h"
#include "SceneViewWindow.h"
#include "SceneWindow.h"
#include "SpriteWindow.h"
#include "ToolbarWindow.h"
#include "assets/AssetManager.h"
#include "component/Component.h"
#include "graphics/Camera.h"
#include "graphics/Shader.h"
#include "input/InputManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "object/LayerMask.h"
#include "utilities/Debug.h"
#include "window/Window.h"

namespace VorrelEditor {

using namespace VorrelEngine;

bool editorPlaying = false;
bool editorPaused = false;
bool openSavePopUp = false;
bool openNewConfirmation = false;
bool openSaveConfirmation = false;
int sceneViewTab = 0;
int sceneViewTabBeforePlay = 0;

namespace {

// The asset windows start closed; the five docked windows stay open.
const char* const ClosedAtStart[] = {"Sprite Window", "Animation Window", "Material Window",
                                     "Scene Window",  "Log History Window", "Performance Window"};

}  // namespace

void MakeCurrent(ImGuiContext* context) {
  if (ImGui::GetCurrentContext() != context) ImGui::SetCurrentContext(context);
}

EditorManager::EditorManager() : Manager("Editor Manager", false), impl(std::make_unique<Impl>()) {
  impl->gameObjectManager = GameObjectManager::GetGameObjectManager();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  impl->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl->context);
  ImGui::StyleColorsDark();
  // Current from now on only when no other context was.
  if (previous) ImGui::SetCurrentContext(previous);
}

EditorManager::~EditorManager() {
  Uninitialise();
  ImGui::DestroyContext(impl->context);
}

std::shared_ptr<EditorManager> EditorManager::GetEditorManager() {
  static std::shared_ptr<EditorManager> instance = std::make_shared<EditorManager>();
  return instance;
}

bool EditorManager::Initialise() {
  if (!impl->window) {
    Debug::Log(System_Error, "Editor Error: Window does not exist.");
    return false;
  }
  std::shared_ptr<Shader> editorShader = AssetManager::GetAssetManager()->GetShader("Editor.shader");
  if (!editorShader) {
    Debug::Log(System_Error, "Editor Error: Missing shader Editor.shader");
    return false;
  }
  // A second call starts over rather than making a second camera and second windows.
  if (impl->initialised) Uninitialise();

  MakeCurrent(impl->context);
  ImGuiIO& io = ImGui::GetIO();
  ImGuiInput::SetUp(io, impl->window->GetHandle());
  impl->renderer.Create(editorShader);
  impl->renderer.CreateFontTexture(io);
  WindowMouseButtonHandler = OnMouseButton;
  WindowMouseWheelHandler = OnMouseWheel;
  WindowKeyHandler = OnKey;
  WindowCharHandler = OnChar;

  CreateEditorCamera();
  CreateWindows();
  LayOutWindows(impl->window->GetClientWidth(), impl->window->GetClientHeight());

  impl->initialised = true;
  Debug::Log(System_Debug, "Editor Manager: Initialised Successfully.");
  return true;
}

void EditorManager::CreateEditorCamera() {
  std::shared_ptr<GameObject> object = impl->gameObjectManager->Instantiate("Editor Camera");
  auto camera = std::make_shared<Camera>();
  camera->sortingOrder = 10;
  camera->layerMask = LayerMask::Everything();
  camera->clearColour = Colour(0.2f, 0.2f, 0.2f, 1.0f);
  camera->zoom = 0.1f;
  object->AddComponent(std::static_pointer_cast<Component>(camera));
  object->SetHideFlags(EditorOnly);
  editorCamera = camera;
  // Without the grid shader the camera shows the scene through the plain post-process.
  impl->gridShader = AssetManager::GetAssetManager()->GetShader("Grid.shader");
  editorCamera->postProcessor = impl->gridShader;
}

void EditorManager::CreateWindows() {
  impl->windows = {
      std::make_shared<ToolbarWindow>("Toolbar", 1.0f, 0.01f, 0.0f, 0.0f, -2),
      std::make_shared<HierachyWindow>("Hierachy Window", 0.175f, 0.695f, 0.0f, 0.03f, 2),
      std::make_shared<SceneViewWindow>("Scene View Window", 0.525f, 0.7f, 0.175f, 0.03f, -1),
      std::make_shared<FileExplorerWindow>("File Explorer Window", 0.65f, 0.275f, 0.0f, 0.725f, -1),
      std::make_shared<InspectorWindow>("Inspector Window", 0.3f, 0.97f, 0.7f, 0.03f, -1),
      std::make_shared<LogHistoryWindow>("Log History Window", 0.3f, 0.6f, 0.5f, 0.55f, 3),
      std::make_shared<PerformanceWindow>("Performance Window", 0.4f, 0.19f, 0.35f, 0.6f, 3),
      std::make_shared<SpriteWindow>("Sprite Window", 0.4f, 0.3f, 0.1f, 0.1f, 3),
      std::make_shared<AnimationWindow>("Animation Window", 0.4f, 0.3f, 0.1f, 0.1f, 3),
      std::make_shared<MaterialWindow>("Material Window", 0.4f, 0.3f, 0.1f, 0.1f, 3),
      std::make_shared<SceneWindow>("Scene Window", 0.4f, 0.3f, 0.1f, 0.1f, 3),
  };
  for (const char* name : ClosedAtStart) CloseWindow(name);
}

void EditorManager::Render() {
  // Without the font atlas Initialise builds, ImGui's frame would abort.
  if (!impl->initialised) return;
  MakeCurrent(impl->context);
  ForgetRemovedObjects();
  BeginFrame();
  ImGui::NewFrame();
  allObjects = impl->gameObjectManager->GetAllGameObjects(0);
  if (!ImGui::GetIO().WantCaptureKeyboard) RunShortcuts();
  // Unstable: windows of equal order may swap from frame to frame.
  std::sort(impl->windows.begin(), impl->windows.end(), CompareWindowOrder);
  const std::vector<std::shared_ptr<EditorWindow>> windows = impl->windows;
  for (const std::shared_ptr<EditorWindow>& window : windows) window->Draw();
  ImGui::Render();
  RenderDrawData(ImGui::GetDrawData());
}

void EditorManager::ForgetRemovedObjects() {
  // A removed object has lost its transform and components; nothing may reach them through
  // the selection or the camera follow.
  const auto removed = [this](const std::shared_ptr<GameObject>& object) {
    return !object || impl->gameObjectManager->GetGameObjectByID(object->GetObjectID()) != object;
  };
  selection.erase(std::remove_if(selection.begin(), selection.end(), removed), selection.end());
  if (removed(followTarget)) followTarget.reset();
}

void EditorManager::BeginFrame() {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(impl->window->GetClientWidth()),
                          static_cast<float>(impl->window->GetClientHeight()));
  // Always a 60th of a second: the frame clock is not consulted.
  io.DeltaTime = 1.0f / 60.0f;
  StepEditorCamera();
  for (std::size_t i = 0; i < impl->mouseDown.size(); ++i) io.MouseDown[i] = impl->mouseDown[i];
  const MousePosition mouse = InputManager::GetInputManager()->GetMousePosition();
  io.MousePos = ImVec2(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
}

void EditorManager::RenderDrawData(ImDrawData* drawData) { impl->renderer.RenderDrawData(drawData); }

bool EditorManager::Uninitialise() {
  impl->renderer.DeleteBuffers();
  impl->windows.clear();
  selection.clear();
  if (editorCamera) {
    const std::shared_ptr<GameObject> object = editorCamera->GetGameObject();
    if (object && impl->gameObjectManager) impl->gameObjectManager->Destroy(object);
    editorCamera.reset();
  }
  // The handlers reach the editor's context, which may be gone after this.
  if (impl->initialised) {
    WindowMouseButtonHandler = nullptr;
    WindowMouseWheelHandler = nullptr;
    WindowKeyHandler = nullptr;
    WindowCharHandler = nullptr;
  }
  impl->initialised = false;
  return true;
}

void EditorManager::LayOutWindows(int width, int height) {
  const ImVec2 display(static_cast<float>(width), static_cast<float>(height));
  for (const std::shared_ptr<EditorWindow>& window : impl->windows) window->LayOut(display);
}

bool EditorManager::ShowsGameView() const { return sceneViewTab != 0; }

void EditorManager::SetViewScale(float pixelsPerUnit) { unitScale = pixelsPerUnit; }

void EditorManager::SelectObject(const std::shared_ptr<GameObject>& object, const std::shared_ptr<Prefab>& prefab) {
  selection.clear();
  if (!object) {
    selectedPrefab.reset();
    return;
  }
  selection.push_back(object);
  selectedPrefab = prefab;
}

void EditorManager::AddToSelection(const std::shared_ptr<GameObject>& object) {
  if (std::find(selection.begin(), selection.end(), object) == selection.end()) selection.push_back(object);
}

const std::shared_ptr<GameObjectManager>& EditorManager::GetGameObjectManager() const {
  return impl->gameObjectManager;
}

void EditorManager::SetFollowTarget(const std::shared_ptr<GameObject>& object) { followTarget = object; }

std::shared_ptr<EditorWindow> EditorManager::GetWindow(const std::string& name) const {
  for (const std::shared_ptr<EditorWindow>& window : impl->windows) {
    if (window->layout.name == name) return window;
  }
  return nullptr;
}

void EditorManager::OpenWindow(const std::string& name) {
  if (const std::shared_ptr<EditorWindow> window = GetWindow(name)) window->layout.open = window->layout.wasOpen = true;
}

void EditorManager::CloseWindow(const std::string& name) {
  if (const std::shared_ptr<EditorWindow> window = GetWindow(name)) {
    window->layout.open = window->layout.wasOpen = false;
  }
}

void EditorManager::MaximiseWindow(const std::string& name, bool maximise) {
  const std::shared_ptr<EditorWindow> target = GetWindow(name);
  if (!target) return;
  target->SetMaximised(maximise);
  for (const std::shared_ptr<EditorWindow>& window : impl->windows) {
    if (window == target) continue;
    EditorWindow::Layout& layout = window->layout;
    if (!maximise) {
      layout.open = layout.wasOpen;
    } else if (layout.open) {
      layout.wasOpen = true;
      layout.open = false;
    }
  }
}

bool EditorManager::CompareWindowOrder(const std::shared_ptr<EditorWindow>& a, const std::shared_ptr<EditorWindow>& b) {
  return b->layout.order < a->layout.order;
}

std::vector<std::shared_ptr<EditorWindow>>& EditorManager::GetWindows() { return impl->windows; }

void EditorManager::OnMouseButton(int button, int state) {
  ImGuiInput::MouseButton(GetEditorManager()->impl->mouseDown, button, state);
}

void EditorManager::OnMouseWheel(float notches) {
  const std::shared_ptr<EditorManager> editor = GetEditorManager();
  MakeCurrent(editor->impl->context);
  ImGuiInput::Wheel(ImGui::GetIO(), notches);
}

void EditorManager::OnKey(unsigned int virtualKey, int state) {
  const std::shared_ptr<EditorManager> editor = GetEditorManager();
  MakeCurrent(editor->impl->context);
  ImGuiInput::Key(ImGui::GetIO(), virtualKey, state);
}

void EditorManager::OnChar(unsigned int character) {
  const std::shared_ptr<EditorManager> editor = GetEditorManager();
  MakeCurrent(editor->impl->context);
  ImGuiInput::Character(ImGui::GetIO(), character);
}

void EditorManager::SetWindowLink(std::shared_ptr<Window> window) { impl->window = std::move(window); }

bool EditorManager::IsInitialised() const { return impl->initialised; }

ImGuiContext* EditorManager::GetContext() const { return impl->context; }

ImGuiRenderer& EditorManager::GetRenderer() { return impl->renderer; }

}  // namespace VorrelEditor
