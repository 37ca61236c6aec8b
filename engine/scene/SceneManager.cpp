/*
 * Runs the play-state machine that decides when a scene is loaded, played, paused, saved or left.
 * Requests record a state and an index; ApplyStateChange takes them up later, and its Edit and
 * Play cases call LoadScene, which swaps the objects of one scene for those of another. States
 * that pass through, such as Save, ChangeScene and Restart, ask for the state before them again,
 * so the machine returns there on the next call. NewScene and UnloadToDefault are different: they
 * clear the current scene as soon as they are called.
 */
#include "scene/SceneManager.h"

#include <cassert>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "assets/AssetManager.h"
#include "input/ControllerManager.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/PlayState.h"
#include "pathfinding/PathManager.h"
#include "platform/Window.h"
#include "scene/Scene.h"
#include "time/FrameRateController.h"
#include "utilities/Debug.h"
#include "window/Window.h"

namespace VorrelEngine {

namespace {

constexpr const char* SceneFolder = "Resources/Scene/";
// Loads in Edit keep only what the editor hides; loads while playing also keep what asked to
// survive scene changes.
constexpr int KeptInEdit = HideInEditor;
constexpr int KeptWhilePlaying = HideInEditor | DontDeleteOnLoad;

// "<index>Scene", or the first of "<index>Scene_2", "<index>Scene_3", ... with no file yet.
std::string FreeSceneName(std::int32_t index) {
  const std::string base = std::to_string(index) + "Scene";
  std::string candidate = base;
  std::error_code ec;
  // With "3Scene.json" and "3Scene_2.json" on disk, index 3 tries "3Scene", then "3Scene_2", and
  // returns "3Scene_3". The error-code form of exists does not throw; an error reads as "no such
  // file" and ends the search.
  for (int n = 2; std::filesystem::exists(SceneFolder + candidate + ".json", ec); ++n) {
    candidate = base + "_" + std::to_string(n);
  }
  return candidate;
}

}  // namespace

struct SceneManager::Impl {
  std::shared_ptr<Scene> defaultScene;
  std::map<std::uint64_t, std::shared_ptr<Scene>> scenes;
  std::shared_ptr<Scene> currentScene;
  std::int64_t previousIndex = -1;
  std::int64_t currentIndex = -1;
  std::int64_t requestedIndex = 0;
  SceneState previousState = SceneState::None;
  SceneState currentState = SceneState::None;
  // Differs from currentState from the start, so the first ApplyStateChange enters Edit although
  // nothing is pending. A request made before that call replaces it.
  SceneState requestedState = SceneState::Edit;
  bool requestPending = false;
};

SceneManager::SceneManager() : Manager("Scene Manager", true), impl(std::make_unique<Impl>()) {
  std::shared_ptr<AssetManager> assets = AssetManager::GetAssetManager();
  playing = false;
  playAfterLoad = false;
  impl->defaultScene = std::make_shared<Scene>(0, "Default");
  // Registered before the assets because AddScene keeps the first scene of an index: a scene file
  // claiming index 0 cannot displace "Default".
  AddScene(0, impl->defaultScene);
  for (const auto& entry : assets->GetScenes()) {
    if (entry.second) AddScene(entry.second->GetBuildIndex(), entry.second);
  }
  impl->currentScene = impl->defaultScene;
  // Only the wish is recorded here. If scene files exist but none has index 1, LoadScene falls
  // back to "Default".
  impl->requestedIndex = assets->GetScenes().empty() ? 0 : 1;
}

SceneManager::~SceneManager() = default;

std::shared_ptr<SceneManager> SceneManager::GetSceneManager() {
  // Runs once, for the engine's own manager, so one made by a script does not take over the
  // handler. The constructor must not call GetSceneManager, since that would re-enter this
  // initialisation.
  static std::shared_ptr<SceneManager> instance = [] {
    // From now on the window's destruction asks for the Quit state.
    WindowDestroyHandler = [] { GetSceneManager()->Quit(); };
    return std::make_shared<SceneManager>();
  }();
  assert(instance && "sm");
  return instance;
}

bool SceneManager::Initialise() { return true; }

bool SceneManager::Uninitialise() { return true; }

void SceneManager::Update() { ApplyStateChange(); }

bool SceneManager::ApplyStateChange() {
  if (impl->currentState == impl->requestedState) {
    // Asking for the state already in force is done; left pending it would drop every later
    // request but Quit.
    impl->requestPending = false;
    return true;
  }
  impl->previousState = impl->currentState;
  impl->currentState = impl->requestedState;
  // Cleared before the switch so that a case can queue its own follow-up, as Step does with Pause
  // and Stop with Edit; RequestState would drop it otherwise.
  impl->requestPending = false;
  const SceneState previous = impl->previousState;

  switch (impl->currentState) {
    case SceneState::Edit:
      AdvanceIndex();
      // Coming back from Save must leave the edited objects alone, and after Unload "Default" is
      // already in place. From any other state the scene is loaded anew.
      if (previous != SceneState::Save && previous != SceneState::Unload) LoadScene(impl->currentIndex);
      break;
    case SceneState::Play:
      if (previous == SceneState::None) AdvanceIndex();
      // Resuming from Pause goes on where the game stood.
      if (previous != SceneState::Pause) LoadScene(impl->currentIndex);
      playAfterLoad = true;
      playing = true;
      break;
    case SceneState::Pause:
      if (previous == SceneState::Play || previous == SceneState::Step) playing = false;
      else if (playing) RequestPrevious();
      break;
    case SceneState::Step:
      // One frame plays, then the machine pauses again.
      playing = true;
      RequestState(SceneState::Pause);
      break;
    case SceneState::Stop:
      playing = false;
      FrameRateController::GetFrameRateController()->SetTimeScale(1.0);
      // Edit then loads the scene again, which discards what play did to its objects. It takes
      // requestedIndex, so if the game moved from scene 1 to scene 2, editing goes on in scene 2.
      RequestState(SceneState::Edit);
      break;
    case SceneState::Save:
      SaveCurrentScene();
      break;
    case SceneState::ChangeScene: {
      RequestPrevious();
      AdvanceIndex();
      std::shared_ptr<Scene> next = GetSceneByIndex(static_cast<std::uint64_t>(impl->currentIndex));
      // Used for the log line only, with the same fallback as LoadScene. The load itself happens
      // when the state requested above is applied.
      if (impl->currentIndex < 0 || !next) next = impl->defaultScene;
      Debug::Log(System_Debug, "Scene Manager: Loading Scene - " + next->name);
      break;
    }
    case SceneState::Unload:
      UnloadToDefault();
      break;
    case SceneState::Quit:
      UnloadToDefault();
      Platform::RequestClose(Window::GetWindow()->GetHandle());
      return false;
    case SceneState::Restart:
      RequestPrevious();
      impl->previousIndex = impl->currentIndex;
      break;
    case SceneState::None:
      break;
  }
  return true;
}

void SceneManager::SaveCurrentScene() {
  std::shared_ptr<Scene> scene = impl->currentScene;
  // Read before Save runs, so the message below reports the mark as it stood when saving was asked
  // for.
  const bool maySave = scene->MaySave();
  const bool saved = scene->Save(SceneFolder);
  RequestPrevious();
  if (saved) {
    Debug::Log(System_Debug, "Scene Manager: Saving Scene - " + scene->name);
  } else if (!maySave) {
    Debug::Log(System_Error, "Scene Manager Error: Scene, " + scene->name +
                                 ", was not saved: only a scene read successfully and not yet played may be saved.");
  } else {
    Debug::Log(System_Error, "Scene Manager Error: Failure to save scene, " + scene->name);
  }
}

// Queues a return to the state before the current one. If scene 2 is asked for during Play,
// ChangeScene is applied first and queues Play, and applying Play then loads scene 2. A request
// already pending is left alone unless the previous state is Quit.
void SceneManager::RequestPrevious() {
  if (!impl->requestPending || impl->previousState == SceneState::Quit) {
    impl->requestedState = impl->previousState;
    impl->requestPending = true;
  }
}

void SceneManager::AdvanceIndex() {
  impl->previousIndex = impl->currentIndex;
  impl->currentIndex = impl->requestedIndex;
}

void SceneManager::Restart() { RequestState(SceneState::Restart); }

void SceneManager::Quit() {
  impl->requestedState = SceneState::Quit;
  impl->requestPending = true;
}

void SceneManager::LoadSceneByIndex(std::int32_t index) {
  impl->requestedIndex = index;
  RequestState(SceneState::ChangeScene);
}

void SceneManager::LoadSceneByName(const char* name) {
  if (name == nullptr) return;
  const auto& scenes = AssetManager::GetAssetManager()->GetScenes();
  auto found = scenes.find(name);
  if (found == scenes.end() || !found->second) return;
  LoadSceneByIndex(static_cast<std::int32_t>(found->second->GetBuildIndex()));
}

void SceneManager::RequestState(SceneState state) {
  if (impl->requestPending) return;
  impl->requestedState = state;
  impl->requestPending = true;
}

bool SceneManager::IsRequestPending() const { return impl->requestPending; }

void SceneManager::NewScene(std::int32_t index) {
  UnloadToDefault();
  const auto buildIndex = static_cast<std::uint64_t>(static_cast<std::int64_t>(index));
  auto scene = std::make_shared<Scene>(buildIndex, "Scene");
  impl->requestedIndex = index;
  RequestState(SceneState::ChangeScene);
  // The scene is empty now: writing it over an existing file would wipe that scene.
  AssetManager::GetAssetManager()->SaveAssetToFile(scene, FreeSceneName(index), SceneFolder);
  // Registering after the request is in time, since the index is looked up only when a later
  // ApplyStateChange runs.
  AddScene(buildIndex, scene);
  RequestState(SceneState::ChangeScene);
}

void SceneManager::LoadScene(std::int64_t index) {
  std::shared_ptr<Scene> found = index < 0 ? nullptr : GetSceneByIndex(static_cast<std::uint64_t>(index));
  if (!found) found = impl->defaultScene;

  ControllerManager::GetControllerManager()->Uninitialise();
  PathManager::GetPathManager()->Uninitialise();
  // Overrides what AdvanceIndex stored. Going from scene 1 to scene 2 in Edit advances twice, at
  // ChangeScene and again at Edit, which leaves both indices at 2; the outgoing scene's own index
  // brings the previous one back to 1.
  impl->previousIndex = static_cast<std::int32_t>(impl->currentScene->GetBuildIndex());

  if (impl->currentState == SceneState::Edit) {
    playAfterLoad = false;
    playing = false;
    impl->currentScene->ClearGameObjects(KeptInEdit);
  } else if (impl->currentState == SceneState::Play) {
    playAfterLoad = true;
    // Still playing while the old objects go, so their components get OnDestroy.
    impl->currentScene->ClearGameObjects(KeptWhilePlaying);
    playing = false;
  }

  // Made current before loading, and it stays current when Load fails: the failure is logged and
  // there is no fallback to "Default".
  impl->currentScene = found;
  if (found->Load()) {
    Debug::Log(System_Debug, "Scene Manager: Scene, " + found->name + ", successfully loaded.");
  } else {
    Debug::Log(System_Debug, "Scene Manager Error: Failure to load scene, " + found->name);
  }
  playing = playAfterLoad;

  if (playing) {
    // Static objects and templates aside, these reach inactive objects and disabled
    // components too.
    const std::vector<std::shared_ptr<GameObject>> loaded =
        GameObjectManager::GetGameObjectManager()->GetAllGameObjects(KeptWhilePlaying);
    // The list is a local copy holding shared pointers, so handlers may create or destroy objects
    // without disturbing the loop. Objects created by these handlers are not in it and get no
    // messages from here.
    for (const auto& object : loaded) {
      object->SendMessageToAll(&Message::Awake);
      object->SendMessageToAll(object->GetActiveInHierarchy() ? &Message::OnEnable : &Message::OnDisable);
    }
    // A second pass, so every listed object has had Awake and its enable or disable message before
    // the first Start runs.
    for (const auto& object : loaded) object->SendMessageToAll(&Message::Start);
  }
  PathManager::GetPathManager()->Initialise();
}

void SceneManager::UnloadToDefault() {
  // With "Default" already current nothing is cleared, so objects made in it stay.
  if (impl->currentScene->GetBuildIndex() == 0) return;
  PathManager::GetPathManager()->Uninitialise();
  impl->previousIndex = impl->currentIndex;
  impl->currentScene->ClearGameObjects(KeptInEdit);
  impl->currentScene = impl->defaultScene;
  impl->currentScene->Load();
  PathManager::GetPathManager()->Initialise();
}

void SceneManager::AddScene(std::uint64_t index, std::shared_ptr<Scene> scene) {
  impl->scenes.emplace(index, std::move(scene));
}

// Uses find rather than the index operator, which would insert an empty entry for an unknown
// index.
std::shared_ptr<Scene> SceneManager::GetSceneByIndex(std::uint64_t index) const {
  auto found = impl->scenes.find(index);
  return found == impl->scenes.end() ? nullptr : found->second;
}

std::shared_ptr<Scene> SceneManager::GetCurrentScene() const { return impl->currentScene; }

// The live map, so edits change lookups at once. Keys should match each scene's own build index:
// LoadScene finds scenes by key, but records the previous index from the scene itself.
std::map<std::uint64_t, std::shared_ptr<Scene>>& SceneManager::GetScenes() { return impl->scenes; }

std::uint64_t SceneManager::GetSceneCount() const { return impl->scenes.size(); }

SceneState SceneManager::GetCurrentState() const { return impl->currentState; }
SceneState SceneManager::GetPreviousState() const { return impl->previousState; }
SceneState SceneManager::GetRequestedState() const { return impl->requestedState; }
std::int64_t SceneManager::GetCurrentIndex() const { return impl->currentIndex; }
std::int64_t SceneManager::GetPreviousIndex() const { return impl->previousIndex; }
std::int64_t SceneManager::GetRequestedIndex() const { return impl->requestedIndex; }

}  // namespace VorrelEngine
