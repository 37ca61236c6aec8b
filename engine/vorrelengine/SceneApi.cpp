/*
 * Passes scene changes and play control on to the scene manager, which is looked up again for each
 * call. Pausing, resuming and stopping sound happens immediately, while the matching state change
 * is only requested. Four of the functions are also published as script globals.
 */
#include "vorrelengine/SceneApi.h"

#include "object/BroadcastToAllObjects.h"
#include "object/GameObjectManager.h"
#include "object/PlayState.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"
#include "vorrelengine/AudioApi.h"
#include "vorrelengine/ScriptGlobal.h"

namespace VorrelEngine {
namespace {

std::shared_ptr<SceneManager> Scenes() { return SceneManager::GetSceneManager(); }

}  // namespace

void LoadScene(std::int32_t buildIndex) { Scenes()->LoadSceneByIndex(buildIndex); }

void Quit() { Scenes()->Quit(); }

void Restart() { Scenes()->Restart(); }

std::shared_ptr<Scene> GetCurrentScene() { return Scenes()->GetCurrentScene(); }

void RequestPlay() { Scenes()->RequestState(SceneState::Play); }

void TogglePlayPause() {
  // The effect, music and voice groups; GLOBAL is left alone.
  if (playing) PauseAllSounds();
  else ResumeAllSounds();
  // The flag still has its old value here, since requests wait for the next frame. A second call
  // within the same frame therefore takes the same branch again instead of undoing the first.
  Scenes()->RequestState(playing ? SceneState::Pause : SceneState::Play);
}

void StepFrame() { Scenes()->RequestState(SceneState::Step); }

void StopPlay() {
  // Sound stops even if the request below is dropped because another is pending.
  StopAllSounds();
  Scenes()->RequestState(SceneState::Stop);
}

void SaveScene() { Scenes()->RequestState(SceneState::Save); }

std::uint64_t GetSceneCount() { return Scenes()->GetSceneCount(); }

void NewScene(std::int32_t buildIndex) { Scenes()->NewScene(buildIndex); }

std::shared_ptr<GameObject> CreateGameObjectByName(const std::string& name) {
  // Tested before the manager is fetched, so callers must be ready for a null object.
  if (!gameObjectManagerHolder) return nullptr;
  return GameObjectManager::GetGameObjectManager()->Instantiate(name);
}

void BroadcastIfPlaying(MessageEvent callback) {
  if (playing) BroadcastToAllObjects(callback);
}

namespace {

const ScriptGlobal kSceneApi[] = {
    {"LoadScene", PublishFunction<&LoadScene>},
    {"Quit", PublishFunction<&Quit>},
    {"Restart", PublishFunction<&Restart>},
    {"GetCurrentScene", PublishFunction<&GetCurrentScene>},
};

}  // namespace

ScriptGlobalTable SceneApiGlobals() { return kSceneApi; }

void RegisterSceneApi(const std::shared_ptr<LuaBindManager>& bind) { PublishScriptGlobals(*bind->GetState(), kSceneApi); }

}  // namespace VorrelEngine
