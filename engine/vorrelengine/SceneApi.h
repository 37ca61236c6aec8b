#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "message/Message.h"

namespace VorrelEngine {

class GameObject;
class LuaBindManager;
class Scene;
struct ScriptGlobalTable;

// Scene changes and play control. Nothing here changes the scene at once: each call records a
// request that the scene manager takes up at the start of the next frame, and a request made
// while another is pending is dropped (only Quit replaces it).

// Script globals.
// Keeps the index even when the change itself is dropped.
void LoadScene(std::int32_t buildIndex);
// Replaces whatever request is pending.
void Quit();
void Restart();
std::shared_ptr<Scene> GetCurrentScene();

// The editor's controls and the script-error path.
void RequestPlay();
// Pauses the effect, music and voice groups while playing, or resumes them otherwise, whether
// or not the request that follows is dropped: Pause while playing, else Play.
void TogglePlayPause();
void StepFrame();
// Stops the effect, music and voice groups, then requests Stop.
void StopPlay();
void SaveScene();
// "Default" included.
std::uint64_t GetSceneCount();
void NewScene(std::int32_t buildIndex);
// Empty while the game-object manager's holder is empty.
std::shared_ptr<GameObject> CreateGameObjectByName(const std::string& name);

// Broadcasts the event to every game object while the game plays; otherwise does nothing.
void BroadcastIfPlaying(MessageEvent callback);

// "LoadScene", "Quit", "Restart" and "GetCurrentScene", in their order; the first globals
// the registration sets.
ScriptGlobalTable SceneApiGlobals();
void RegisterSceneApi(const std::shared_ptr<LuaBindManager>& bind);

}  // namespace VorrelEngine
