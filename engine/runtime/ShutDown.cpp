#include "assets/AssetManager.h"
#include "audio/AudioManager.h"
#include "collision/ColliderManager.h"
#include "graphics/GraphicsManager.h"
#include "input/InputManager.h"
#include "object/GameObjectManager.h"
#include "pathfinding/PathManager.h"
#include "physics/PhysicsManager.h"
#include "runtime/Application.h"
#include "runtime/ServiceHolders.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"
#include "time/FrameRateController.h"
#include "ui/UIManager.h"
#include "utilities/Debug.h"
#include "vorrelengine/SceneApi.h"
#include "window/Window.h"

namespace VorrelEngine {

void ShutDown() {
  // Scripts hear of the end while everything still stands.
  BroadcastIfPlaying(&Message::OnApplicationQuit);

  // Asset, physics, then the path manager.
  AssetManager::GetAssetManager()->Uninitialise();
  PhysicsManager::GetPhysicsManager()->Uninitialise();
  PathManager::GetPathManager()->Uninitialise();

  // Back to the empty "Default" scene.
  SceneManager::GetSceneManager()->UnloadToDefault();

  // Every game object, smallest id first, stripped of its components and removed.
  if (gameObjectManagerHolder) {
    gameObjectManagerHolder->DestroyAllExcept(0);
    gameObjectManagerHolder->FlushDestroyed();
    gameObjectManagerHolder.reset();
  }

  // Scripts go once nothing is left for their collectors to reach: every game object and asset
  // is released by now, and the services they call still stand.
  CloseLuaState();

  // Graphics, while the window still holds its context.
  GraphicsManager::GetGraphicsManager()->Uninitialise();

  // Input: controller motors off.
  if (inputManagerHolder) {
    inputManagerHolder->Uninitialise();
    inputManagerHolder.reset();
  }

  // Frame clock.
  frameRateControllerHolder.reset();

  // Audio.
  if (audioManagerHolder) {
    audioManagerHolder->Uninitialise();
    audioManagerHolder.reset();
  }

  // The window goes now, with graphics already gone from it, while the platform layer is
  // still whole; left to process exit it could outlive the platform's own state.
  Window::GetWindow()->Destroy();

  // Collider manager, then the UI manager.
  ColliderManager::GetColliderManager()->Uninitialise();
  UIManager::GetUIManager()->Uninitialise();

  // Exit lines, then the log files close.
  Debug::CloseLogFiles();
}

}  // namespace VorrelEngine
