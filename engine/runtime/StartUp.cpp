#include "assets/AssetManager.h"
#include "audio/AudioManager.h"
#include "collision/ColliderManager.h"
#include "graphics/EditorHooks.h"
#include "graphics/GraphicsManager.h"
#include "input/InputManager.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "platform/Cursor.h"
#include "physics/PhysicsManager.h"
#include "platform/GLContext.h"
#include "runtime/Application.h"
#include "runtime/ServiceHolders.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"
#include "time/FrameRateController.h"
#include "ui/UIManager.h"
#include "utilities/Debug.h"
#include "window/Window.h"

namespace VorrelEngine {

bool StartUp() {
  // Log files and their first lines.
  Debug::OpenLogFiles("LogHistory");

  // The window, shown and maximised. Every later step needs it, so without one start-up
  // ends here.
  std::shared_ptr<Window> window = Window::GetWindow();
  if (!window->Create()) {
    Debug::Log(System_Error, "Window Error: Unable to create the window.");
    Debug::CloseLogFiles();
    return false;
  }

  // Frame clock.
  if (!frameRateControllerHolder) {
    frameRateControllerHolder = FrameRateController::GetFrameRateController();
    frameRateControllerHolder->SetFixedStep(0.02);
    frameRateControllerHolder->SetMinFrameTime(0.01);
    frameRateControllerHolder->SetMaxDeltaTime(0.25);
    frameRateControllerHolder->SetLimiterEnabled(true);
  }

  // Input (which sets up the four controllers); the game draws no system cursor.
  if (!inputManagerHolder) inputManagerHolder = InputManager::GetInputManager();
  Platform::ShowCursor(false);

  // Layers and tags.
  LayerTagManager::GetLayerTagManager()->Initialise();

  // Game objects.
  if (!gameObjectManagerHolder) gameObjectManagerHolder = GameObjectManager::GetGameObjectManager();

  // Graphics: the OpenGL context on the window, then vertical synchronisation off. Nothing
  // can draw without a context, so start-up ends here when there is none.
  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  if (!graphics->CreateContext(window)) {
    graphics->Uninitialise();
    window->Destroy();
    Debug::CloseLogFiles();
    return false;
  }
  Platform::SetSwapInterval(0);

  // Audio.
  if (!audioManagerHolder) {
    audioManagerHolder = AudioManager::GetAudioManager();
    audioManagerHolder->Initialise();
  }

  // Assets: the scan of the working directory loads everything; the first script asset
  // creates the Lua state.
  AssetManager::GetAssetManager()->Initialise();

  // Graphics' own resources, made from the loaded assets.
  graphics->Initialise();

  // Play, unless something asked for another state already; the first frame loads the
  // first scene.
  SceneManager::GetSceneManager()->RequestState(SceneState::Play);

  // Physics, then the collider manager.
  PhysicsManager::GetPhysicsManager()->Initialise();
  ColliderManager::GetColliderManager()->Initialise();

  // Full screen.
  window->ToggleFullScreen();

  // Pixels per world unit, which is also the view scale of an editor already in the slot.
  PixelsPerUnit = 256.0f;
  if (const std::shared_ptr<EditorHooks> editor = graphics->GetEditor()) editor->SetViewScale(PixelsPerUnit);

  // Lua bind manager, which creates the Lua state unless a script asset already did.
  LuaBindManager::GetLuaBindManager();

  UIManager::GetUIManager()->Initialise();
  return true;
}

}  // namespace VorrelEngine
