#include <iostream>

#include "audio/AudioManager.h"
#include "graphics/GraphicsManager.h"
#include "input/InputManager.h"
#include "object/BroadcastToAllObjects.h"
#include "object/GameObjectManager.h"
#include "object/PlayState.h"
#include "pathfinding/PathManager.h"
#include "physics/PhysicsManager.h"
#include "platform/VirtualKeys.h"
#include "runtime/Application.h"
#include "runtime/ControllerBonusRefresh.h"
#include "runtime/ServiceHolders.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "time/FrameRateController.h"
#include "ui/UIManager.h"
#include "utilities/Debug.h"
#include "vorrelengine/InputApi.h"
#include "vorrelengine/SceneApi.h"
#include "window/Window.h"

namespace VorrelEngine {
namespace {

std::function<void()>& FrameTestStep() {
  static std::function<void()> step;
  return step;
}

}  // namespace

void SetFrameTestStep(std::function<void()> step) { FrameTestStep() = std::move(step); }

void MainLoop() {
  // Taken once for the whole run; the UI manager joins these when it comes.
  static std::shared_ptr<Window> window = Window::GetWindow();
  static std::shared_ptr<FrameRateController> clock = FrameRateController::GetFrameRateController();
  static std::shared_ptr<AudioManager> audio = AudioManager::GetAudioManager();
  static std::shared_ptr<PhysicsManager> physics = PhysicsManager::GetPhysicsManager();
  static std::shared_ptr<PathManager> paths = PathManager::GetPathManager();
  static std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
  static std::shared_ptr<SceneManager> scenes = SceneManager::GetSceneManager();

  window->PumpMessages();
  try {
    for (;;) {
      // A requested play-state change, loading a scene where the state asks for it; Quit
      // ends the loop before anything else of the frame runs.
      if (!scenes->ApplyStateChange()) break;

      // The frame is sure to run now, so its clock starts.
      clock->StartFrame();

      // Audio, physics, the path manager (in every play state), then input.
      audio->Update();
      physics->Update();
      paths->Update();
      if (inputManagerHolder) inputManagerHolder->Update();

      // Profiled under "Scene Manager". Once a frame has played, the scene is no longer as
      // its file holds it and may not be saved. The controllers are recounted at most once
      // in each playing frame, by the first component that asks after the flag is set.
      scenes->BeginProfile();
      if (playing) {
        std::shared_ptr<Scene> scene = scenes->GetCurrentScene();
        refreshControllerBonus = true;
        BroadcastToAllObjects(&Message::Update);
        scene->ClearMaySave();
      }
      scenes->EndProfile();

      UIManager::GetUIManager()->Update();

      // Animation and late updates.
      BroadcastIfPlaying(&Message::OnAnimatorMove);
      BroadcastIfPlaying(&Message::LateUpdate);

      // Render lists.
      graphics->Update();

      // Immediate-mode GUI callbacks.
      BroadcastIfPlaying(&Message::OnGUI);

      // Cameras, post-processing, composite, swap.
      graphics->Render();

      // Objects destroyed during the frame go now.
      if (gameObjectManagerHolder) gameObjectManagerHolder->FlushDestroyed();

      if (FrameTestStep()) FrameTestStep()();

      // Window and input messages, for the next frame's poll.
      window->PumpMessages();

      // Control must already have been down at the poll before, so pressing both in one
      // frame does nothing, and holding both toggles only once.
      if (IsKeyDown(Platform::VirtualKey::Control) && IsKeyTriggered(Platform::VirtualKey::Enter))
        window->ToggleFullScreen();

      // A debug line when controller 0 releases button 0.
      if (IsButtonReleased(0, 0)) Debug::Log(System_Debug, "ITS WORKING");

      // Pause callbacks.
      BroadcastIfPlaying(&Message::OnApplicationPause);

      // The frame's clock stops.
      clock->EndFrame();
    }
  } catch (...) {
    std::cout << "caught crash" << std::flush;
  }
}

}  // namespace VorrelEngine
