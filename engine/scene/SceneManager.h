#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "scene/SceneState.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

class LuaBindManager;
class Scene;

// Registers every scene by build index, holds the current scene and runs the play-state
// machine. Requests only record the state (and index) asked for; ApplyStateChange takes up at
// most one at the very start of a frame, so scenes never load inside a broadcast. A request
// made in frame n is applied as ChangeScene at n + 1 and its scene loads at n + 2. While a
// request is pending every other request but Quit is dropped. It alone writes the play flags.
class SceneManager : public Manager {
public:
  // Registers "Default" under build index 0 and then every scene asset the asset manager
  // holds, in name order; an index already taken keeps its first scene. Clears both play
  // flags. The engine uses the singleton; scripts may make separate ones.
  SceneManager();
  ~SceneManager() override;

  static std::shared_ptr<SceneManager> GetSceneManager();

  bool Initialise() override;    // true; nothing to do
  bool Uninitialise() override;  // true; nothing to do
  // The frame loop's call: applies a pending change. False only when Quit was applied.
  bool ApplyStateChange();
  // The same through the manager interface, with the result dropped.
  void Update() override;

  // Requests.
  void Restart();
  // Replaces whatever is pending.
  void Quit();
  // The index is kept even when the state request is dropped, so the last index given before
  // the next frame is the one loaded.
  void LoadSceneByIndex(std::int32_t index);
  // By the scene asset's name; an unknown name changes nothing.
  void LoadSceneByName(const char* name);
  // The play controls' request: recorded unless a request is pending.
  void RequestState(SceneState state);
  bool IsRequestPending() const;

  // Unloads to "Default", writes a new empty scene "<index>Scene" into "Resources/Scene/"
  // (under the next free name when that file exists), registers it and changes to it.
  void NewScene(std::int32_t index);
  // Clears the objects of a scene other than "Default" (keeping those holding hide flag
  // 0x01) and makes "Default" current; the state and the play flags stay as they are.
  void UnloadToDefault();

  // The first registration of an index wins.
  void AddScene(std::uint64_t index, std::shared_ptr<Scene> scene);
  std::shared_ptr<Scene> GetSceneByIndex(std::uint64_t index) const;
  std::shared_ptr<Scene> GetCurrentScene() const;
  // Every registered scene by build index, ascending; the editor's scene window reorders it.
  std::map<std::uint64_t, std::shared_ptr<Scene>>& GetScenes();
  // "Default" included.
  std::uint64_t GetSceneCount() const;

  // The machine's state, for the editor's controls.
  SceneState GetCurrentState() const;
  SceneState GetPreviousState() const;
  SceneState GetRequestedState() const;
  std::int64_t GetCurrentIndex() const;
  std::int64_t GetPreviousIndex() const;
  std::int64_t GetRequestedIndex() const;

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

private:
  struct Impl;
  // Loads the scene registered under `index` ("Default" when there is none); only the Edit and
  // Play states load.
  void LoadScene(std::int64_t index);
  void RequestPrevious();
  void AdvanceIndex();
  void SaveCurrentScene();

  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
