#include "vorrelengine/SceneApi.h"

#include "audio/AudioManager.h"
#include "object/GameObjectManager.h"
#include "runtime/BroadcastToAllObjects.h"
#include "runtime/ServiceHolders.h"
#include "scene/PlayState.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"
#include "vorrelengine/ScriptGlobal.h"

namespace VorrelEngine {
namespace {

// The groups play control pauses and stops; GLOBAL is left alone.
constexpr int kControlledGroups[] = {SFX, BGM, VOICE};

std::shared_ptr<SceneManager> Scenes() { return SceneManager::GetSceneManager(); }

}  // namespace

void LoadScene(std::int32_t buildIndex) { Scenes()->LoadSceneByIndex(buildIndex); }

void Quit() { Scenes()->Quit(); }

void Restart() { Scenes()->Restart(); }

std::shared_ptr<Scene> GetCurrentScene() { return Scenes()->GetCurrentScene(); }

void RequestPlay() { Scenes()->RequestState(SceneState::Play); }

void TogglePlayPause() {
  if (audioManagerHolder) {
    for (int type : kControlledGroups) audioManagerHolder->GetChannelGroup(type).SetPaused(playing);
  }
  Scenes()->RequestState(playing ? SceneState::Pause : SceneState::Play);
}

void StepFrame() { Scenes()->RequestState(SceneState::Step); }

void StopPlay() {
  if (audioManagerHolder) {
    for (int type : kControlledGroups) audioManagerHolder->GetChannelGroup(type).Stop();
  }
  Scenes()->RequestState(SceneState::Stop);
}

void SaveScene() { Scenes()->RequestState(SceneState::Save); }

std::uint64_t GetSceneCount() { return Scenes()->GetSceneCount(); }

void NewScene(std::int32_t buildIndex) { Scenes()->NewScene(buildIndex); }

std::shared_ptr<GameObject> CreateGameObjectByName(const std::string& name) {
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
